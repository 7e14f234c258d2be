// Writes the game's files (campaign, Red Flag squad mission, template, squad file, squadron
// name table, mission text) from a plain description. Every position is written as a literal
// offset here, on its own, so that fixtures do not depend on the program's readers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gamefile {

struct WaypointDesc {
    int x = 0, y = 0;
    int altitude = 0;  // hundreds of feet, as the file holds it
    int speed = 0;     // miles per hour
    int action = 0;    // waypoint action code (written as one byte)
};

struct FlightDesc {
    std::vector<int> types;  // one entry per aircraft: its type code (3 = F-16)
    std::vector<WaypointDesc> waypoints;
};

// One aircraft's stores: slot[offset] is the byte written at that offset of its 23-byte
// record (2..20 weapons, 21 centerline tank, 22 wing tanks; 0xFF is written for -1).
struct LoadoutDesc {
    int slot[23] = {};
};

struct MissionDesc {
    std::vector<FlightDesc> flights;
    std::vector<LoadoutDesc> loadouts;  // in running aircraft order; campaigns keep 8
    // Raw bytes written last, at absolute file offsets (to build odd or broken files).
    std::vector<std::pair<int, int>> pokes;
    int size = 0;  // 0: the usual size of the kind
};

// Campaign file, 11828 bytes unless size says otherwise.
std::string CampaignBytes(const MissionDesc& m);
// Red Flag squad mission (1506 bytes by default) or template (1504); both lay the mission out
// the same way.
std::string RedFlagBytes(const MissionDesc& m, bool squadMission);

struct PilotDesc {
    std::string name, callSign;
    int status1 = 0, status2 = 0;
};

struct SquadDesc {
    int squadron = 0;       // byte at offset 0
    std::string theatre;    // up to 15 bytes at offset 3 ("Korea", "Japan", ...)
    int rank = 0;           // byte at offset 60
    std::string leader;     // up to 15 bytes at offset 61; a zero byte follows when shorter
    int leaderStatus1 = 80, leaderStatus2 = 0;
    std::string leaderCallSign;
    std::vector<PilotDesc> pilots;  // records 2, 3, ...
    std::vector<std::pair<int, int>> pokes;
};
std::string SquadBytes(const SquadDesc& s);

// "SQDNAMES.STR": a table of 16-bit 1-based start positions (entry k for squadron k, one
// more entry for the end), then the names one after the other.
std::string SquadronNamesBytes(const std::vector<std::string>& names);

// A text file of CR LF lines (the campaign's ".MTV").
std::string TextFileBytes(const std::vector<std::string>& lines);

// A game file whose content the program never reads (a backup copies it): `size` made-up
// bytes, byte k being (k + the sum of the name's characters) modulo 256.
std::string MadeUpBytes(const std::string& name, int size);

// Writes bytes to a path; false when it cannot.
bool WriteBytes(const std::string& path, const std::string& bytes);

// Reads a plain text description and writes the files it names into outDir. Returns the
// number of files written, or -1 with a message in `error`.
int WriteFromDescription(const std::string& description, const std::string& outDir, std::string& error);

}  // namespace gamefile
