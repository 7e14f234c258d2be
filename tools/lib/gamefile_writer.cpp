/*
 * Builds binary game files from a line-based text description. The description is read one line at
 * a time into a single pending file; the next heading word, or the end of the text, makes that
 * file complete, turns it into bytes and writes it to the output directory. The mission and squad
 * builders fill a zeroed buffer at fixed offsets and apply the pokes last, so a poke can override
 * anything set before it. An error stops the run with a message, and files written before it stay
 * on disk.
 */
#include "lib/gamefile_writer.h"

#include <fstream>
#include <sstream>

namespace gamefile {

namespace {

// Offsets outside the buffer are ignored, so a file given a smaller size simply loses what lies
// beyond its end. Only the low eight bits are kept: -1 is stored as 255.
void PutByte(std::string& b, int offset, int value) {
    if (offset >= 0 && offset < static_cast<int>(b.size())) b[offset] = static_cast<char>(value & 0xFF);
}
// The low byte comes first: 11828, hex 2E34, is stored as 34 2E.
void PutWord(std::string& b, int offset, int value) {
    PutByte(b, offset, value & 0xFF);
    PutByte(b, offset + 1, (value >> 8) & 0xFF);
}
// Longer text is cut at the width and shorter text leaves the rest of the field as it was, zero in
// a new buffer. No end mark is written, so a text of full width has none.
void PutText(std::string& b, int offset, const std::string& s, int width) {
    for (int i = 0; i < width && i < static_cast<int>(s.size()); ++i) PutByte(b, offset + i, s[i]);
}

// One 130-byte flight record: count at 0, types at 1.., waypoint count at 17, waypoints of
// 12 bytes from 18 (x, y, altitude, speed as words at 0, 2, 4, 6; action byte at 9).
void PutFlight(std::string& b, int record, const FlightDesc& f) {
    PutByte(b, record + 0, static_cast<int>(f.types.size()));
    // Sixteen types fill bytes 1 to 16; one more would run into the waypoint count at 17.
    for (size_t a = 0; a < f.types.size() && a < 16; ++a) PutByte(b, record + 1 + static_cast<int>(a), f.types[a]);
    PutByte(b, record + 17, static_cast<int>(f.waypoints.size()));
    for (size_t w = 0; w < f.waypoints.size(); ++w) {
        // The third waypoint, w = 2, starts at record + 42. Bytes 8, 10 and 11 of a waypoint are
        // not written.
        int p = record + 18 + 12 * static_cast<int>(w);
        const WaypointDesc& wp = f.waypoints[w];
        PutWord(b, p + 0, wp.x);
        PutWord(b, p + 2, wp.y);
        PutWord(b, p + 4, wp.altitude);
        PutWord(b, p + 6, wp.speed);
        PutByte(b, p + 9, wp.action);
    }
}

void PutLoadout(std::string& b, int record, const LoadoutDesc& l) {
    // The slot number is also the byte's offset in the 23-byte record, so bytes 0 and 1 are never
    // set here. A slot of 0 leaves its byte untouched.
    for (int s = 2; s <= 22; ++s)
        if (l.slot[s] != 0) PutByte(b, record + s, l.slot[s]);
}

void Poke(std::string& b, const std::vector<std::pair<int, int>>& pokes) {
    for (const auto& [offset, value] : pokes) PutByte(b, offset, value);
}

}  // namespace

std::string CampaignBytes(const MissionDesc& m) {
    // A size of 0 or less means the usual length.
    std::string b(static_cast<size_t>(m.size > 0 ? m.size : 11828), '\0');
    PutWord(b, 11290, static_cast<int>(m.flights.size()));
    // Flight records start 1036 bytes before the word with their count, here as in RedFlagBytes:
    // 11290 - 10254 and 1040 - 4.
    for (size_t f = 0; f < m.flights.size(); ++f) PutFlight(b, 10254 + 130 * static_cast<int>(f), m.flights[f]);
    // Eight loadouts of 23 bytes end at 11482, within the usual length; further ones are dropped.
    for (size_t n = 0; n < m.loadouts.size() && n < 8; ++n)
        PutLoadout(b, 11298 + 23 * static_cast<int>(n), m.loadouts[n]);
    Poke(b, m.pokes);
    return b;
}

std::string RedFlagBytes(const MissionDesc& m, bool squadMission) {
    // The kind of mission changes only the usual length, by two bytes; the layout is the same.
    std::string b(static_cast<size_t>(m.size > 0 ? m.size : (squadMission ? 1506 : 1504)), '\0');
    PutWord(b, 1040, static_cast<int>(m.flights.size()));
    for (size_t f = 0; f < m.flights.size(); ++f) PutFlight(b, 4 + 130 * static_cast<int>(f), m.flights[f]);
    // Fifteen loadouts end at 1467, within both usual lengths.
    for (size_t n = 0; n < m.loadouts.size() && n < 15; ++n)
        PutLoadout(b, 1122 + 23 * static_cast<int>(n), m.loadouts[n]);
    Poke(b, m.pokes);
    return b;
}

// Pilot record k (1 the leader): name at 66k - 5, call sign at 66k + 11, status bytes at
// 66k + 30 and 66k + 31.
std::string SquadBytes(const SquadDesc& s) {
    int records = 1 + static_cast<int>(s.pilots.size());
    // Record k reaches up to byte 66k + 31, so one more block of 66 than there are records holds
    // them all. With three pilots there are 4 records and 330 bytes, and the last status byte is
    // at 295.
    std::string b(static_cast<size_t>(66 * (records + 1)), '\0');
    PutByte(b, 0, s.squadron);
    PutText(b, 3, s.theatre, 15);
    PutByte(b, 60, s.rank);
    // The leader's places are those of the pilots' formulas with k = 1: 61, 77, 96 and 97.
    PutText(b, 61, s.leader, 15);
    PutText(b, 77, s.leaderCallSign, 15);
    PutByte(b, 96, s.leaderStatus1);
    PutByte(b, 97, s.leaderStatus2);
    for (size_t i = 0; i < s.pilots.size(); ++i) {
        // The first pilot of the list is record 2, with the name at 127, the call sign at 143 and
        // the status bytes at 162 and 163.
        int k = 2 + static_cast<int>(i);
        PutText(b, 66 * k - 5, s.pilots[i].name, 15);
        PutText(b, 66 * k + 11, s.pilots[i].callSign, 15);
        PutByte(b, 66 * k + 30, s.pilots[i].status1);
        PutByte(b, 66 * k + 31, s.pilots[i].status2);
    }
    Poke(b, s.pokes);
    return b;
}

std::string SquadronNamesBytes(const std::vector<std::string>& names) {
    // A table of words comes first, one for each name and one for the end, then the names with
    // nothing between them. The length of a name is the next position less its own: AB and CDE
    // give 7, 9 and 12.
    int entries = static_cast<int>(names.size()) + 1;
    std::string b(static_cast<size_t>(2 * entries), '\0');
    int position = 2 * entries + 1;  // 1-based position of the first name
    for (size_t k = 0; k < names.size(); ++k) {
        PutWord(b, 2 * static_cast<int>(k), position);
        position += static_cast<int>(names[k].size());
    }
    // The end position lets the last name's length be found like the others.
    PutWord(b, 2 * static_cast<int>(names.size()), position);
    for (const std::string& n : names) b += n;
    return b;
}

std::string TextFileBytes(const std::vector<std::string>& lines) {
    std::string b;
    // The last line gets its line end too, and no lines give an empty file.
    for (const std::string& l : lines) b += l + "\r\n";
    return b;
}

std::string MadeUpBytes(const std::string& name, int size) {
    unsigned sum = 0;
    // The content depends on name and size alone, so repeated runs give the same bytes. They count
    // up from the sum of the name's characters and wrap after 255: for AB they start at 131.
    for (unsigned char c : name) sum += c;
    std::string b(static_cast<size_t>(size > 0 ? size : 0), '\0');
    for (size_t k = 0; k < b.size(); ++k) b[k] = static_cast<char>((k + sum) % 256);
    return b;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as they are, line ends included. The directory must exist
    // already, since opening a file does not create it; a failed open also ends in false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

namespace {

enum class Kind { None, Campaign, SquadMission, Template, Squad, Names, Text, Data };

// The file being collected. Which members count depends on the kind; a data file uses only its
// name and the size held in the mission.
struct Pending {
    Kind kind = Kind::None;
    std::string name;
    MissionDesc mission;
    SquadDesc squad;
    std::vector<std::string> lines;
};

std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    // Only the one blank after the word is dropped, so a text line can be indented by further
    // blanks.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    return rest;
}

bool ParseInt(const std::string& s, int& v) {
    try {
        size_t used = 0;
        // Base 0 accepts hex and octal as well: 0x10 is 16 and 010 is 8. The whole text must be a
        // number, so 12a is refused, though v has then already been changed.
        v = std::stoi(s, &used, 0);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

// Returns the number of files written, or -1 with the reason in error.
int WriteFromDescription(const std::string& description, const std::string& outDir, std::string& error) {
    std::istringstream all(description);
    std::string line;
    int lineNo = 0, written = 0;
    Pending cur;
    // Returns -1 itself, so a caller can report and leave in one statement.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return -1;
    };
    auto flush = [&]() -> bool {
        std::string bytes;
        switch (cur.kind) {
        // Before the first heading there is nothing to write, which is no error.
        case Kind::None: return true;
        case Kind::Campaign: bytes = CampaignBytes(cur.mission); break;
        case Kind::SquadMission: bytes = RedFlagBytes(cur.mission, true); break;
        case Kind::Template: bytes = RedFlagBytes(cur.mission, false); break;
        case Kind::Squad: bytes = SquadBytes(cur.squad); break;
        case Kind::Names: bytes = SquadronNamesBytes(cur.lines); break;
        case Kind::Text: bytes = TextFileBytes(cur.lines); break;
        case Kind::Data: bytes = MadeUpBytes(cur.name, cur.mission.size); break;
        }
        if (!WriteBytes(outDir + "/" + cur.name, bytes)) {
            error = "cannot write " + outDir + "/" + cur.name;
            return false;
        }
        ++written;
        // Starting afresh keeps flights, lines or a size from carrying over into the next file.
        cur = Pending{};
        return true;
    };
    bool isMission = false;
    while (std::getline(all, line)) {
        ++lineNo;
        // A description with CR LF line ends leaves the CR on each line, where it would end up in
        // names and text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word[0] == '#') continue;
        if (word == "campaign" || word == "squad-mission" || word == "template" || word == "squad" ||
            word == "names" || word == "text" || word == "data") {
            // This must come before the name is read, since it writes the previous file under its
            // own name and then clears the name.
            if (!flush()) return -1;
            in >> cur.name;
            if (cur.name.empty()) return fail("a file name is needed after " + word);
            cur.kind = word == "campaign"        ? Kind::Campaign
                       : word == "squad-mission" ? Kind::SquadMission
                       : word == "template"      ? Kind::Template
                       : word == "squad"         ? Kind::Squad
                       : word == "names"         ? Kind::Names
                       : word == "text"          ? Kind::Text
                                                 : Kind::Data;
            isMission = cur.kind == Kind::Campaign || cur.kind == Kind::SquadMission || cur.kind == Kind::Template;
            std::string opt, value;
            if (in >> opt >> value) {
                if (opt != "size" || !ParseInt(value, cur.mission.size)) return fail("expected: size N");
            }
            // Made-up data has no usual length to fall back on, so its size must be given.
            if (cur.kind == Kind::Data && cur.mission.size < 1) return fail("expected: data NAME size N");
            continue;
        }
        std::vector<int> nums;
        std::vector<std::string> tokens;
        if (isMission) {
            if (word == "flight") {
                // Later wp lines belong to this flight until the next flight line. A flight line
                // without types is accepted.
                cur.mission.flights.emplace_back();
                std::string t;
                while (in >> t) {
                    int v;
                    if (!ParseInt(t, v)) return fail("bad aircraft type " + t);
                    cur.mission.flights.back().types.push_back(v);
                }
            } else if (word == "wp") {
                if (cur.mission.flights.empty()) return fail("wp before any flight");
                WaypointDesc w;
                if (!(in >> w.x >> w.y >> w.altitude >> w.speed >> w.action)) return fail("expected: wp X Y ALT SPEED ACTION");
                cur.mission.flights.back().waypoints.push_back(w);
            } else if (word == "loadout") {
                LoadoutDesc l;
                int repeat = 1;
                std::string t;
                while (in >> t) {
                    int slot, count;
                    size_t eq = t.find('=');
                    // The repeat count may stand anywhere on the line: 2=4 3=1 *3 adds three equal
                    // loadouts.
                    if (t[0] == '*' && ParseInt(t.substr(1), repeat)) continue;
                    if (eq == std::string::npos || !ParseInt(t.substr(0, eq), slot) ||
                        !ParseInt(t.substr(eq + 1), count) || slot < 2 || slot > 22)
                        return fail("expected: loadout SLOT=COUNT ... [*N]");
                    // The slot was checked to be 2 to 22 above. A slot given twice keeps its last
                    // count.
                    l.slot[slot] = count;
                }
                for (int i = 0; i < repeat; ++i) cur.mission.loadouts.push_back(l);
            } else if (word == "poke") {
                int offset, value;
                if (!(in >> offset >> value)) return fail("expected: poke OFFSET BYTE");
                cur.mission.pokes.push_back({offset, value});
            } else {
                return fail("unknown word " + word);
            }
        } else if (cur.kind == Kind::Squad) {
            SquadDesc& s = cur.squad;
            if (word == "number") in >> s.squadron;
            else if (word == "theatre") in >> s.theatre;
            else if (word == "rank") in >> s.rank;
            else if (word == "leader") in >> s.leader >> s.leaderCallSign;
            else if (word == "pilot") {
                PilotDesc p;
                if (!(in >> p.name >> p.callSign >> p.status1 >> p.status2)) return fail("expected: pilot NAME CALLSIGN S1 S2");
                s.pilots.push_back(p);
            } else if (word == "poke") {
                int offset, value;
                if (!(in >> offset >> value)) return fail("expected: poke OFFSET BYTE");
                s.pokes.push_back({offset, value});
            } else {
                return fail("unknown word " + word);
            }
        } else if ((cur.kind == Kind::Names && word == "name") || (cur.kind == Kind::Text && word == "line")) {
            // The rest of the line is taken whole, so names and text lines may contain blanks,
            // unlike the squad's single-word names.
            cur.lines.push_back(Rest(in));
        } else {
            // Also reached by a word before the first heading, and by any further line under a
            // data file.
            return fail("unknown word " + word);
        }
    }
    // No heading follows the last file, so it is written here.
    if (!flush()) return -1;
    return written;
}

}  // namespace gamefile
