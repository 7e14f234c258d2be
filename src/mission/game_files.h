// Readers of the game's files: mission bodies, squad files, the squadron name table and the
// campaign's mission text. The game's files are only ever read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class MissionKind { None, Campaign, RedFlag };

// The sizes that make a mission file usable.
constexpr int64_t kCampaignFileSize = 11828;      // "SQUAD?.CAM"
constexpr int64_t kSquadMissionFileSize = 1506;   // a Red Flag squad mission, "*.FLA"
constexpr int64_t kTemplateFileSize = 1504;       // a Red Flag template, "*.?FM"
constexpr int64_t kShortRedFlagSize = 1496;       // either Red Flag file
inline bool IsSquadMissionSize(int64_t size) { return size == kSquadMissionFileSize || size == kShortRedFlagSize; }
inline bool IsTemplateSize(int64_t size) { return size == kTemplateFileSize || size == kShortRedFlagSize; }

// The kind of a mission file by its size: a campaign, a Red Flag file of either kind, or none.
MissionKind KindBySize(int64_t size);

// Fills the Mission from a mission file (bare name in the current directory). False, with a
// one-line reason naming the file in `why` ("SQUAD1.CAM holds more than 4 flights"), when the
// file cannot be read, is too short for a field it must read, or holds a count the tables
// cannot take (negative, more than 4 flights, 15 aircraft, 10 waypoints in a flight, 9
// aircraft in a campaign flight or 8 in a Red Flag flight); the Mission is then left as it was.
bool ReadMissionBody(MissionKind kind, const std::string& fileName, std::string& why);

// At most the first six characters of a mission file's name before its dot (leading blanks
// removed) followed by an extension such as ".SQU" or ".MTV".
std::string CompanionFileName(const std::string& missionFile, const std::string& extension);

struct SquadInfo {
    int squadronNumber = 0;  // negative: the file is not usable
    std::string theatre;     // the fifteen bytes from offset 3 (compare their first four)
    int rankCode = -1;
    std::string leaderName;  // lower case, capital first, ending with its zero byte; empty if none
};
// False when the squad file cannot be read; a short one reads as if padded with zero bytes.
bool ReadSquadFile(const std::string& squadFile, SquadInfo& info);
// "Lt. ", "Capt. ", "Maj. ", "Lt. Col. ", "Col. " or "".
std::string RankText(int rankCode);
// Squadron name N from "SQDNAMES.STR" (at most 25 bytes). False when the file is missing;
// entries outside the file or of negative length give an empty name.
bool ReadSquadronName(int squadronNumber, std::string& name);

// Pilot records of a squad file (record 1 is the leader), at most `maxRecords`.
struct PilotRecord {
    std::string name;      // before the first zero byte, lower case with a capital first; empty if no zero byte
    std::string callSign;  // before the first zero byte, as it stands
    int status1 = 0, status2 = 0;
};
std::vector<PilotRecord> ReadPilotRecords(const std::string& squadFile, int maxRecords);

// The mission text rules cut at most 15 pieces of at most 70 characters from the first line.
constexpr int64_t kMissionTextMax = 15 * 70;
// The first line of a text file, up to the first carriage return (line feeds stay in it), and
// of that no more than kMissionTextMax characters. False when the file is missing.
bool ReadFirstTextLine(const std::string& fileName, std::string& line);
