#include "mission/game_files.h"

#include <algorithm>
#include <cstring>

#include "mission/mission.h"
#include "platform/dos.h"
#include "platform/text.h"

namespace {

// A game file held in memory; every read is checked against its length.
struct Bytes {
    std::string data;
    bool inside(int64_t offset, int64_t width) const {
        return offset >= 0 && width >= 0 && offset + width <= static_cast<int64_t>(data.size());
    }
    int byteAt(int64_t offset) const {
        if (offset < 0 || offset >= static_cast<int64_t>(data.size())) return 0;
        return static_cast<unsigned char>(data[static_cast<size_t>(offset)]);
    }
    // A plain little-endian 16-bit signed word; bytes past the end read as zero.
    int16_t word(int64_t offset) const {
        return static_cast<int16_t>(static_cast<uint16_t>(byteAt(offset) | (byteAt(offset + 1) << 8)));
    }
    // A one-byte field read through the word that begins at it: the byte after a 0x80
    // decides its sign (even +128, odd -128).
    int signedByte(int64_t offset) const {
        int w = word(offset);
        return w - 256 * static_cast<int>(text::RoundEven(w / 256.0));
    }
    std::string text(int64_t offset, int64_t width) const {
        std::string out;
        for (int64_t i = 0; i < width; ++i) out += static_cast<char>(byteAt(offset + i));
        return out;
    }
};

// Only the first `most` bytes: nothing past the fields the rules name is ever read.
bool Load(const std::string& name, Bytes& b, int64_t most) { return dos::ReadFile(name, b.data, most); }

// The records of the mission files, by their byte offsets.
struct FlightRecord {
    static constexpr int64_t kSize = 130;
    static constexpr int64_t kAircraftCount = 0;  // then the type of aircraft a at offset a
    static constexpr int64_t kWaypointCount = 17;
    static constexpr int64_t kWaypoints = 18;  // WaypointRecord w at kWaypoints + w * its size
};
struct WaypointRecord {
    static constexpr int64_t kSize = 12;
    static constexpr int64_t kMapX = 0, kMapY = 2, kAltitude = 4, kSpeed = 6, kAction = 9;
};
struct LoadoutRecord {
    static constexpr int64_t kSize = 23;  // store slots at the offsets of kStores and kTanks
};
// The squad file: the squadron's own fields, then pilot record k at k times its size.
struct SquadRecord {
    static constexpr int64_t kSquadronNumber = 0;
    static constexpr int64_t kTheatre = 3, kTheatreWidth = 15;
    static constexpr int64_t kLeaderRank = 60, kLeaderName = 61;
    static constexpr int64_t kNameWidth = 15;
};
struct PilotRecordLayout {
    static constexpr int64_t kSize = 66;
    // Offsets from k times the size; record 1's name is the leader's name.
    static constexpr int64_t kName = -5, kCallSign = 11, kStatus1 = 30, kStatus2 = 31;
};
// "SQDNAMES.STR": entry N, the 1-based file position of name N, at 2 N.
constexpr int64_t kNameEntrySize = 2;
constexpr int64_t kSquadronNameMax = 25;

// An aircraft before its stores are added, and one whose centerline slot holds 0xFF.
constexpr float kCleanDrag = 22.0f, kCleanFuel = 6950.0f;
constexpr int32_t kCleanWeight = 22113;
constexpr float kMarkedDrag = 154.0f;
constexpr int32_t kMarkedWeight = 24245;

struct StoreSlot {
    int offset, drag, weight;
};
const StoreSlot kStores[] = {
    {2, 15, 178},  {3, 15, 198},  {4, 18, 335},  {5, 23, 464},  {6, 23, 500},   {7, 29, 540},
    {8, 20, 531},  {9, 25, 985},  {10, 30, 1972}, {11, 15, 450}, {12, 20, 570}, {13, 25, 960},
    {14, 23, 2510}, {16, 23, 807}, {17, 20, 395}, {20, 18, 535},
};
struct TankSlot {
    int offset, drag, weight, fuel;
};
const TankSlot kTanks[] = {{21, 30, 1950, 2160}, {22, 38, 2405, 2664}};

struct Layout {
    int64_t flightCount, firstFlight, firstLoadout;
    int ownLoadouts;     // aircraft after these share the last one's record
    int maxInFlight;     // aircraft per flight the tables take
    bool readsTypes;
};
constexpr Layout kCampaignLayout{11290, 10254, 11298, 8, kMaxFlightAircraft, false};
constexpr Layout kRedFlagLayout{1040, 4, 1122, kMaxAircraft, kMaxRedFlagFlightAircraft, true};

// The flight count lies after the last flight record's tenth waypoint in both layouts, so a
// file that holds the count holds every flight record and waypoint that can be read.
constexpr int64_t EndOfFlights(const Layout& lay) {
    return lay.firstFlight + FlightRecord::kSize * (kMaxFlights - 1) + FlightRecord::kWaypoints +
           WaypointRecord::kSize * kMaxWaypoints;
}
static_assert(kCampaignLayout.flightCount >= EndOfFlights(kCampaignLayout));
static_assert(kRedFlagLayout.flightCount >= EndOfFlights(kRedFlagLayout));

int64_t FlightAt(const Layout& lay, int f) { return lay.firstFlight + FlightRecord::kSize * (f - 1); }

// The products stay exact: a count of 128 stores would overflow a 16-bit product.
void ReadLoadout(const Bytes& b, int64_t record, MissionData& m, int n) {
    m.DragFactor[n] = kCleanDrag;
    m.TakeoffWeight[n] = kCleanWeight;
    m.FuelCapacity[n] = kCleanFuel;
    for (const StoreSlot& s : kStores) {
        int c = b.signedByte(record + s.offset);
        m.DragFactor[n] += static_cast<float>(c * s.drag);
        m.TakeoffWeight[n] += c * s.weight;
    }
    for (const TankSlot& t : kTanks) {
        int c = b.signedByte(record + t.offset);
        if (c == -1) {
            m.DragFactor[n] = kMarkedDrag;
            m.TakeoffWeight[n] = kMarkedWeight;
            return;
        }
        m.DragFactor[n] += static_cast<float>(c * t.drag);
        m.TakeoffWeight[n] += c * t.weight;
        m.FuelCapacity[n] += static_cast<float>(c * t.fuel);
    }
}

}  // namespace

MissionKind KindBySize(int64_t size) {
    if (size == kCampaignFileSize) return MissionKind::Campaign;
    if (IsSquadMissionSize(size) || IsTemplateSize(size)) return MissionKind::RedFlag;
    return MissionKind::None;
}

bool ReadMissionBody(MissionKind kind, const std::string& fileName, std::string& why) {
    if (kind == MissionKind::None) {
        why = fileName + " is not a mission file";
        return false;
    }
    const Layout& lay = kind == MissionKind::Campaign ? kCampaignLayout : kRedFlagLayout;
    Bytes b;
    if (!Load(fileName, b, kCampaignFileSize)) {  // the largest mission file
        why = "I can't read " + fileName;
        return false;
    }
    auto tooShort = [&] {
        why = fileName + " is too short";
        return false;
    };

    // Every count is checked before anything is stored, so a refused file leaves the
    // Mission as the last analysis left it.
    if (!b.inside(lay.flightCount, 2)) return tooShort();
    int flights = b.word(lay.flightCount);
    if (flights < 0) {
        why = fileName + " holds a negative flight count";
        return false;
    }
    if (flights > kMaxFlights) {
        why = fileName + " holds more than 4 flights";
        return false;
    }
    int aircraftIn[kMaxFlights + 1] = {}, waypointsIn[kMaxFlights + 1] = {};
    int total = 0;
    for (int f = 1; f <= flights; ++f) {
        int64_t rec = FlightAt(lay, f);
        aircraftIn[f] = b.signedByte(rec + FlightRecord::kAircraftCount);
        waypointsIn[f] = b.signedByte(rec + FlightRecord::kWaypointCount);
        if (aircraftIn[f] < 0 || waypointsIn[f] < 0) {
            why = fileName + " holds a negative count";
            return false;
        }
        if (aircraftIn[f] > lay.maxInFlight) {
            why = fileName + " holds more than " + std::to_string(lay.maxInFlight) + " aircraft in a flight";
            return false;
        }
        if (waypointsIn[f] > kMaxWaypoints) {
            why = fileName + " holds more than 10 waypoints in a flight";
            return false;
        }
        total += aircraftIn[f];
    }
    if (total > kMaxAircraft) {
        why = fileName + " holds more than 15 aircraft";
        return false;
    }
    int loadouts = total < lay.ownLoadouts ? total : lay.ownLoadouts;
    // The last slot is read through the word that begins at it: one byte past the record.
    if (loadouts > 0 && !b.inside(lay.firstLoadout, LoadoutRecord::kSize * loadouts + 1)) return tooShort();

    MissionData& m = Mission;
    m.FlightCount = static_cast<int16_t>(flights);
    for (int f = 1; f <= flights; ++f) m.WaypointCount[f] = static_cast<int16_t>(waypointsIn[f]);
    m.AircraftTotal = 0;
    for (int f = 1; f <= flights; ++f) {
        m.AircraftCount[f] = static_cast<int16_t>(aircraftIn[f]);
        m.AircraftTotal = static_cast<int16_t>(m.AircraftTotal + aircraftIn[f]);
    }
    if (lay.readsTypes) {
        m.F16Count = 0;
        for (int f = 1; f <= flights; ++f) {
            int64_t rec = FlightAt(lay, f);
            for (int a = 1; a <= aircraftIn[f]; ++a) {
                m.AircraftType[f][a] = static_cast<int16_t>(b.signedByte(rec + FlightRecord::kAircraftCount + a));
                if (m.AircraftType[f][a] == 3) ++m.F16Count;
            }
        }
    }
    for (int n = 1; n <= total; ++n) {
        int record = n < lay.ownLoadouts ? n : lay.ownLoadouts;
        ReadLoadout(b, lay.firstLoadout + LoadoutRecord::kSize * (record - 1), m, n);
    }
    for (int f = 1; f <= flights; ++f) {
        // Aircraft 1's route is what the timing report and the knee board read, also for a
        // flight that lists no aircraft: never an earlier mission's.
        for (auto& route : m.Route[f])
            for (Waypoint& p : route) p = Waypoint{};
        int64_t rec = FlightAt(lay, f);
        for (int a = 1; a <= aircraftIn[f]; ++a) {
            for (int w = 0; w < waypointsIn[f]; ++w) {
                int64_t wp = rec + FlightRecord::kWaypoints + WaypointRecord::kSize * w;
                Waypoint& p = m.Route[f][a][w];
                p.MapX = b.word(wp + WaypointRecord::kMapX);
                p.MapY = b.word(wp + WaypointRecord::kMapY);
                p.Altitude = static_cast<int32_t>(b.word(wp + WaypointRecord::kAltitude)) * 100;
                p.Speed = b.word(wp + WaypointRecord::kSpeed);
                p.ActionCode = static_cast<int16_t>(b.signedByte(wp + WaypointRecord::kAction));
                p.ActionName = ActionNameOf(p.ActionCode);
            }
        }
    }
    why.clear();
    return true;
}

std::string CompanionFileName(const std::string& missionFile, const std::string& extension) {
    size_t start = missionFile.find_first_not_of(' ');
    if (start == std::string::npos) return extension;
    // Never the dot: "M0001.CAM" has the squad file "M0001.SQU", not "M0001..SQU".
    const size_t dot = missionFile.find('.', start);
    const size_t length = dot == std::string::npos ? 6 : std::min<size_t>(6, dot - start);
    return missionFile.substr(start, length) + extension;
}

namespace {
// Lower case with the first character in upper case.
std::string Capitalised(const std::string& s) {
    if (s.empty()) return s;
    std::string out = text::Lower(s);
    out[0] = text::Upper(out.substr(0, 1))[0];
    return out;
}
}  // namespace

bool ReadSquadFile(const std::string& squadFile, SquadInfo& info) {
    Bytes b;
    if (!Load(squadFile, b, SquadRecord::kLeaderName + SquadRecord::kNameWidth)) return false;
    // A short squad file reads as if padded with zero bytes, as DOS reads past the end.
    info.squadronNumber = b.signedByte(SquadRecord::kSquadronNumber);
    info.theatre = b.text(SquadRecord::kTheatre, SquadRecord::kTheatreWidth);
    info.rankCode = b.signedByte(SquadRecord::kLeaderRank);
    std::string raw = b.text(SquadRecord::kLeaderName, SquadRecord::kNameWidth);
    size_t zero = raw.find('\0');
    info.leaderName = zero == std::string::npos ? std::string() : Capitalised(raw.substr(0, zero + 1));
    return true;
}

std::string RankText(int rankCode) {
    static const char* const kRanks[] = {"Lt. ", "Capt. ", "Maj. ", "Lt. Col. ", "Col. "};
    if (rankCode < 0 || rankCode > 4) return "";
    return kRanks[rankCode];
}

bool ReadSquadronName(int squadronNumber, std::string& name) {
    name.clear();
    Bytes b;
    // Entries N and N + 1, then the name they point at: an entry is a signed word, at most
    // 32,767, so one read of that much and a name holds both.
    const int64_t entry = kNameEntrySize * static_cast<int64_t>(squadronNumber < 0 ? 0 : squadronNumber);
    if (!Load("SQDNAMES.STR", b, std::max<int64_t>(entry + 2 * kNameEntrySize, 32767 + kSquadronNameMax))) return false;
    if (squadronNumber < 0) return true;
    if (!b.inside(entry, 2 * kNameEntrySize)) return true;
    int64_t start = b.word(entry), end = b.word(entry + kNameEntrySize);
    int64_t length = end - start;
    if (length <= 0 || start < 1) return true;
    if (length > kSquadronNameMax) length = kSquadronNameMax;
    int64_t offset = start - 1;
    int64_t size = static_cast<int64_t>(b.data.size());
    if (offset >= size) return true;
    if (offset + length > size) length = size - offset;
    name = b.data.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
    return true;
}

std::vector<PilotRecord> ReadPilotRecords(const std::string& squadFile, int maxRecords) {
    std::vector<PilotRecord> out;
    Bytes b;
    using R = PilotRecordLayout;
    // The last status value is read through the word that begins at it.
    if (maxRecords < 0 || !Load(squadFile, b, R::kSize * static_cast<int64_t>(maxRecords) + R::kStatus2 + 2)) return out;
    auto beforeZero = [&](int64_t offset, bool& ended) {
        std::string raw = b.text(offset, SquadRecord::kNameWidth);
        size_t zero = raw.find('\0');
        ended = zero != std::string::npos;
        return ended ? raw.substr(0, zero) : std::string();
    };
    for (int k = 1; k <= maxRecords; ++k) {
        int64_t base = R::kSize * static_cast<int64_t>(k);
        if (!b.inside(base + R::kStatus2, 1)) break;
        PilotRecord p;
        bool ended = false;
        p.name = Capitalised(beforeZero(base + R::kName, ended));
        p.callSign = beforeZero(base + R::kCallSign, ended);
        // The status values keep the sign of their word: the byte, or 0 or less.
        p.status1 = b.word(base + R::kStatus1) % 256;
        p.status2 = b.word(base + R::kStatus2) % 256;
        out.push_back(p);
    }
    return out;
}

bool ReadFirstTextLine(const std::string& fileName, std::string& line) {
    line.clear();
    std::string bytes;
    if (!dos::ReadFile(fileName, bytes, kMissionTextMax)) return false;
    size_t cr = bytes.find('\r');
    line = cr == std::string::npos ? bytes : bytes.substr(0, cr);
    return true;
}
