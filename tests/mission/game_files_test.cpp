/*
 * Checks the readers of mission, squadron and pilot files against files made on the spot. A test
 * describes its content in a MissionDesc or SquadDesc, the gamefile writers turn that into bytes,
 * Put stores them in the test's directory, and the reader under test opens them by name. Pokes
 * overwrite single bytes at given file offsets to set up odd counts and signs. Mission bodies are
 * decoded into the global Mission, so a second read in the same test starts from what the first
 * one left, and several tests depend on that. Flights and aircraft are numbered from 1 there,
 * waypoints from 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <string>
#include <vector>

#include "game_dir.h"
#include "lib/gamefile_writer.h"
#include "mission/game_files.h"
#include "mission/mission.h"

using gamefile::FlightDesc;
using gamefile::LoadoutDesc;
using gamefile::MissionDesc;
using gamefile::WaypointDesc;

namespace {

// Each pair is a slot number and the byte stored there. Counts are raw bytes, so 0xFE stands for
// -2 and 0xFF is the special mark tried in the loadout test.
LoadoutDesc Load(std::vector<std::pair<int, int>> slots) {
    LoadoutDesc l;
    for (auto [s, c] : slots) l.slot[s] = c;
    return l;
}

// All aircraft get the same type; 3 is the type that the Red Flag reader counts as an F-16.
FlightDesc Flight(int aircraft, int waypoints, int type = 3) {
    FlightDesc f;
    f.types.assign(static_cast<size_t>(aircraft), type);
    // Each waypoint's numbers follow from its index, so a misplaced read shows up: waypoint 8 has
    // speed 408, waypoint 9 has map X 900. The order is X, Y, altitude in hundreds, speed, action.
    for (int w = 0; w < waypoints; ++w) f.waypoints.push_back({100 * w, 50 * w, 10 * w, 400 + w, 0});
    return f;
}

// Writes a description out and reads it back in one step, for both mission kinds. The fixed names
// SQUAD1.CAM and TEST.FLA matter, because the refusal texts compared below begin with them.
class GameFiles : public GameDirTest {
protected:
    bool ReadCampaign(const MissionDesc& m) {
        Put("SQUAD1.CAM", gamefile::CampaignBytes(m));
        return ReadMissionBody(MissionKind::Campaign, "SQUAD1.CAM", why_);
    }
    bool ReadRedFlag(const MissionDesc& m) {
        Put("TEST.FLA", gamefile::RedFlagBytes(m, true));
        return ReadMissionBody(MissionKind::RedFlag, "TEST.FLA", why_);
    }
    // Receives the reader's reason for a refusal; the success checks print it when they fail.
    std::string why_;
};

// The size must match exactly: 1505 and 11827 lie one byte from real sizes and still give None.
TEST(KindBySize, SizesOfEachKind) {
    EXPECT_EQ(KindBySize(11828), MissionKind::Campaign);
    for (int s : {1496, 1504, 1506}) EXPECT_EQ(KindBySize(s), MissionKind::RedFlag) << s;
    for (int s : {0, 1500, 1505, 11827, -1}) EXPECT_EQ(KindBySize(s), MissionKind::None) << s;
}

// The one-byte fields are read through the word that begins at them.
TEST_F(GameFiles, SignedByteFieldsDecodeByTheFollowingByte) {
    // Only 0x80 depends on its neighbour. These values fit word - 256 * (word / 256 rounded,
    // halves to even): 0x0080 is 128/256 = 0.5, rounded to 0, leaving 128; 0x0180 is 384/256 =
    // 1.5, rounded to 2, leaving 384 - 512 = -128. Other low bytes come out as ordinary signed
    // bytes, as 0x81 gives -127.
    struct Case {
        int byte, next, value;
    } cases[] = {{0x00, 0x00, 0}, {0x7F, 0x01, 127}, {0x80, 0x00, 128}, {0x80, 0x02, 128},
                 {0x80, 0x01, -128}, {0x80, 0xFF, -128}, {0x81, 0x00, -127}, {0xFF, 0x00, -1}};
    for (const Case& c : cases) {
        gamefile::SquadDesc s;
        // The squadron number is the first byte of the squad file, so offsets 0 and 1 hold the
        // byte and the one that completes its word.
        s.pokes = {{0, c.byte}, {1, c.next}};
        Put("CASE.SQU", gamefile::SquadBytes(s));
        SquadInfo info;
        ASSERT_TRUE(ReadSquadFile("CASE.SQU", info));
        EXPECT_EQ(info.squadronNumber, c.value) << std::hex << c.byte << " " << c.next;
    }
}

// Every result starts from the bare aircraft: drag 22, 22113 lb, 6950 lb of fuel. Slot 21 adds 30
// drag, 1950 lb and 2160 fuel; the pair in slot 22 adds 76, 4810 and 5328, so three tanks give
// 128, 28873 and 14438. A count of 0xFF sets drag to 154 and weight to 24245 whatever else is
// loaded, and fuel keeps what was added before it: slot 21 with 0xFF leaves 6950 although slot 22
// holds two tanks.
TEST_F(GameFiles, LoadoutsGiveDragWeightAndFuel) {
    struct Case {
        const char* what;
        LoadoutDesc load;
        float drag;
        int weight;
        float fuel;
    } cases[] = {
        {"clean", Load({}), 22, 22113, 6950},
        {"three tanks", Load({{21, 1}, {22, 2}}), 128, 28873, 14438},
        {"centerline", Load({{21, 1}}), 52, 24063, 9110},
        {"wing pair", Load({{22, 2}}), 98, 26923, 12278},
        {"0xFF centerline, other slots", Load({{2, 4}, {10, 2}, {21, 0xFF}, {22, 2}}), 154, 24245, 6950},
        {"0xFF wing after centerline", Load({{21, 1}, {22, 0xFF}}), 154, 24245, 9110},
        {"every weapon slot once",
         Load({{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1},
               {12, 1}, {13, 1}, {14, 1}, {16, 1}, {17, 1}, {20, 1}}),
         22 + 342, 22113 + 11930, 6950},
        {"unused bytes ignored", Load({{15, 5}, {18, 5}, {19, 5}}), 22, 22113, 6950},
        {"negative count subtracts", Load({{2, 0xFE}}), -8, 21757, 6950},
        {"four 2000 lb stores", Load({{10, 4}}), 142, 30001, 6950},
    };
    // A single aircraft makes the loadout's results land at running number 1.
    for (const Case& c : cases) {
        MissionDesc m;
        m.flights = {Flight(1, 2)};
        m.loadouts = {c.load};
        ASSERT_TRUE(ReadCampaign(m)) << c.what << ": " << why_;
        EXPECT_FLOAT_EQ(Mission.DragFactor[1], c.drag) << c.what;
        EXPECT_EQ(Mission.TakeoffWeight[1], c.weight) << c.what;
        EXPECT_FLOAT_EQ(Mission.FuelCapacity[1], c.fuel) << c.what;
    }
}

// Ten aircraft share eight loadout records here, so numbers 9 and 10 must fall back on record 8
// instead of reading past it. With eight of slot 2 at 15 drag and 178 lb each, both get 22 + 120 =
// 142 and 22113 + 1424 = 23537.
TEST_F(GameFiles, CampaignAircraftNineAndTenUseTheEighthLoadout) {
    MissionDesc m;
    m.flights = {Flight(5, 2), Flight(5, 2)};
    for (int n = 1; n <= 8; ++n) m.loadouts.push_back(Load({{2, n}}));
    ASSERT_TRUE(ReadCampaign(m)) << why_;
    EXPECT_EQ(Mission.AircraftTotal, 10);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Mission.TakeoffWeight[n], 22113 + 178 * n) << n;
    for (int n : {9, 10}) {
        EXPECT_FLOAT_EQ(Mission.DragFactor[n], 22 + 15 * 8) << n;
        EXPECT_EQ(Mission.TakeoffWeight[n], 22113 + 178 * 8) << n;
    }
}

// Unlike a campaign, a Red Flag file has a loadout of its own for each of the 15 aircraft. The
// F-16 count of 6 is the two of type 3 in the mixed flight plus the four of the second; types 7
// and 5 are not counted.
TEST_F(GameFiles, RedFlagReadsTypesAndFifteenOwnLoadouts) {
    MissionDesc m;
    FlightDesc mixed = Flight(3, 2);
    mixed.types = {3, 7, 3};
    m.flights = {mixed, Flight(4, 2, 3), Flight(8, 1, 5)};
    for (int n = 1; n <= 15; ++n) m.loadouts.push_back(Load({{3, n}}));
    ASSERT_TRUE(ReadRedFlag(m)) << why_;
    EXPECT_EQ(Mission.AircraftTotal, 15);
    EXPECT_EQ(Mission.F16Count, 6);
    EXPECT_EQ(Mission.AircraftType[1][2], 7);
    EXPECT_EQ(Mission.AircraftType[3][8], 5);
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(Mission.TakeoffWeight[n], 22113 + 198 * n) << n;
}

TEST_F(GameFiles, CampaignLeavesTypesAndF16CountAlone) {
    // Values the file does not contain, so any write by the campaign reader would show: its two
    // aircraft are of type 3.
    Mission.F16Count = 7;
    Mission.AircraftType[1][1] = 9;
    MissionDesc m;
    m.flights = {Flight(2, 2, 3)};
    ASSERT_TRUE(ReadCampaign(m)) << why_;
    EXPECT_EQ(Mission.F16Count, 7);
    EXPECT_EQ(Mission.AircraftType[1][1], 9);
}

// Aircraft are numbered through all flights, so flight 2's first aircraft is number 3 and takes
// the third loadout. Each aircraft of a flight gets its own copy of the flight's route.
TEST_F(GameFiles, RunningIndexAndRoutesFollowTheFlights) {
    MissionDesc m;
    FlightDesc f1 = Flight(2, 3), f2 = Flight(4, 4);
    f2.waypoints = {{1000, -2000, 0, 0, 9}, {3000, 4000, 350, 480, 13}, {-5, 7, 500, 520, 20},
                    {8, 9, 1, 300, 0xFF}};
    m.flights = {f1, f2};
    for (int n = 1; n <= 6; ++n) m.loadouts.push_back(Load({{2, n}}));
    ASSERT_TRUE(ReadCampaign(m)) << why_;
    EXPECT_EQ(Mission.FlightCount, 2);
    EXPECT_EQ(Mission.AircraftCount[1], 2);
    EXPECT_EQ(Mission.AircraftCount[2], 4);
    EXPECT_EQ(Mission.WaypointCount[1], 3);
    EXPECT_EQ(Mission.WaypointCount[2], 4);
    EXPECT_EQ(Mission.AircraftTotal, 6);
    // n = 3..6 belong to flight 2, each with its own record
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Mission.TakeoffWeight[n], 22113 + 178 * n) << n;
    for (int a = 1; a <= 4; ++a) {
        const Waypoint* r = Mission.Route[2][a];
        EXPECT_EQ(r[0].MapX, 1000);
        EXPECT_EQ(r[0].MapY, -2000);
        // The first waypoint is named TAKEOFF whatever its action code, here 9.
        EXPECT_EQ(r[0].ActionName, "TAKEOFF");
        // Altitudes are stored in hundreds of feet: 350 becomes 35000.
        EXPECT_EQ(r[1].Altitude, 35000);
        EXPECT_EQ(r[1].Speed, 480);
        EXPECT_EQ(r[1].ActionCode, 13);
        EXPECT_EQ(r[1].ActionName, "13");
        EXPECT_EQ(r[2].Altitude, 50000);
        EXPECT_EQ(r[2].MapX, -5);
        // Codes above 13 share one name, and so does 0xFF, although that byte is decoded as -1.
        EXPECT_EQ(r[2].ActionName, ">13");
        EXPECT_EQ(r[3].ActionCode, -1);
        EXPECT_EQ(r[3].ActionName, ">13");
    }
    for (int a = 1; a <= 2; ++a) EXPECT_EQ(Mission.Route[1][a][2].Speed, 402);
    EXPECT_EQ(Mission.Route[1][3][0].Speed, 0) << "beyond the flight's aircraft nothing is written";
}

// Reading a file does not clear the tables beyond its own flights, even when the kind changes from
// campaign to Red Flag. Code that walks Mission must therefore stop at FlightCount: flight 3 still
// looks complete here.
TEST_F(GameFiles, SecondAnalysisWithFewerFlightsKeepsTheFirstsExtraEntries) {
    MissionDesc big;
    big.flights = {Flight(2, 3), Flight(2, 3), Flight(1, 5)};
    big.flights[2].waypoints[4].speed = 777;
    ASSERT_TRUE(ReadCampaign(big)) << why_;
    MissionDesc small;
    small.flights = {Flight(1, 2)};
    ASSERT_TRUE(ReadRedFlag(small)) << why_;
    EXPECT_EQ(Mission.FlightCount, 1);
    EXPECT_EQ(Mission.AircraftTotal, 1);
    EXPECT_EQ(Mission.AircraftCount[3], 1);
    EXPECT_EQ(Mission.WaypointCount[3], 5);
    EXPECT_EQ(Mission.Route[3][1][4].Speed, 777);
}

// The counterpart of the test above: a flight that the file does contain has its old routes
// cleared even when it has no aircraft. Its waypoint count is still 3, so without the clearing the
// stale speed of 777 would pass for part of this mission.
TEST_F(GameFiles, AFlightWithoutAircraftKeepsNoEarlierRoute) {
    MissionDesc big;
    big.flights = {Flight(2, 3)};
    big.flights[0].waypoints[1].speed = 777;
    ASSERT_TRUE(ReadCampaign(big)) << why_;
    MissionDesc empty;
    empty.flights = {Flight(0, 3)};
    ASSERT_TRUE(ReadCampaign(empty)) << why_;
    EXPECT_EQ(Mission.AircraftCount[1], 0);
    EXPECT_EQ(Mission.WaypointCount[1], 3);
    EXPECT_EQ(Mission.Route[1][1][1].Speed, 0);
    EXPECT_EQ(Mission.Route[1][2][1].Speed, 0);
}

// Nine aircraft in a flight, ten waypoints and 15 aircraft in all are the largest accepted values,
// and a mission without flights is valid too. The six aircraft of the second flight bring the
// total to exactly 15.
TEST_F(GameFiles, LimitsOfTheTablesAreAccepted) {
    MissionDesc campaign;
    campaign.flights = {Flight(9, 10), Flight(6, 0)};
    ASSERT_TRUE(ReadCampaign(campaign)) << why_;
    EXPECT_EQ(Mission.AircraftTotal, 15);
    EXPECT_EQ(Mission.Route[1][9][8].Speed, 408);
    // the tenth waypoint lies past the record's room for nine, in the next flight's record
    EXPECT_EQ(Mission.Route[1][9][9].MapX, 900);
    // The tenth waypoint's speed word falls on two type bytes of 3 each, giving 0x0303 = 771.
    EXPECT_EQ(Mission.Route[1][9][9].Speed, 0x0303) << "flight 2's first two type bytes";
    MissionDesc none;
    ASSERT_TRUE(ReadRedFlag(none)) << why_;
    EXPECT_EQ(Mission.FlightCount, 0);
    EXPECT_EQ(Mission.AircraftTotal, 0);
}

// A refused file leaves the Mission as the earlier analysis left it.
TEST_F(GameFiles, BadCountsAreRefusedNamingTheFile) {
    // The flight count is a word at 1040 in a Red Flag file and at 11290 in a campaign file, hence
    // two 0xFF bytes for -1. Sixteen aircraft are spread as four flights of four, so that each
    // flight is within its own limit and only the total is too high. The waypoint count of 0x80
    // needs 0x01 behind it to be negative; before an even byte it would read as 128.
    struct Case {
        const char* what;
        bool campaign;
        std::vector<FlightDesc> flights;
        std::vector<std::pair<int, int>> pokes;
        const char* reason;
    } cases[] = {
        {"five flights", false, {Flight(1, 2)}, {{1040, 5}}, "TEST.FLA holds more than 4 flights"},
        {"negative flights", true, {Flight(1, 2)}, {{11290, 0xFF}, {11291, 0xFF}}, "SQUAD1.CAM holds a negative flight count"},
        {"ten in a campaign flight", true, {Flight(10, 2)}, {}, "SQUAD1.CAM holds more than 9 aircraft in a flight"},
        {"nine in a Red Flag flight", false, {Flight(9, 2)}, {}, "TEST.FLA holds more than 8 aircraft in a flight"},
        {"sixteen aircraft", false, {Flight(4, 2), Flight(4, 2), Flight(4, 2), Flight(4, 2)}, {}, "TEST.FLA holds more than 15 aircraft"},
        {"eleven waypoints", true, {Flight(1, 2)}, {{10254 + 17, 11}}, "SQUAD1.CAM holds more than 10 waypoints in a flight"},
        {"negative aircraft", false, {Flight(1, 2), Flight(1, 2)}, {{4 + 130, 0xFF}}, "TEST.FLA holds a negative count"},
        {"negative waypoints", true, {Flight(1, 2)}, {{10254 + 17, 0x80}, {10254 + 18, 0x01}}, "SQUAD1.CAM holds a negative count"},
    };
    for (const Case& c : cases) {
        MissionDesc good;
        good.flights = {Flight(2, 3)};
        // A good file is read first in each round, so the checks below can tell an untouched
        // Mission from a cleared or half-filled one.
        ASSERT_TRUE(ReadCampaign(good)) << why_;
        MissionDesc m;
        m.flights = c.flights;
        m.pokes = c.pokes;
        EXPECT_FALSE(c.campaign ? ReadCampaign(m) : ReadRedFlag(m)) << c.what;
        EXPECT_EQ(why_, c.reason) << c.what;
        EXPECT_EQ(Mission.FlightCount, 1) << c.what;
        EXPECT_EQ(Mission.AircraftTotal, 2) << c.what;
        EXPECT_EQ(Mission.WaypointCount[1], 3) << c.what;
    }
}

// Counts are not enough to accept a file: the loadouts must lie inside it as well. Neither
// truncated file may leave a flight count behind, though in SQUAD2.CAM the count itself could be
// read.
TEST_F(GameFiles, ShortOrMissingFilesAreRefused) {
    MissionDesc m;
    m.flights = {Flight(2, 3)};
    m.size = 1000;  // ends before the flight count at 1040
    Put("SHORT.FLA", gamefile::RedFlagBytes(m, true));
    EXPECT_FALSE(ReadMissionBody(MissionKind::RedFlag, "SHORT.FLA", why_));
    EXPECT_EQ(why_, "SHORT.FLA is too short");
    m.size = 11300;  // flight count inside, loadouts beyond the end
    Put("SQUAD2.CAM", gamefile::CampaignBytes(m));
    EXPECT_FALSE(ReadMissionBody(MissionKind::Campaign, "SQUAD2.CAM", why_));
    EXPECT_EQ(why_, "SQUAD2.CAM is too short");
    EXPECT_FALSE(ReadMissionBody(MissionKind::Campaign, "NOFILE.CAM", why_));
    EXPECT_NE(why_.find("NOFILE.CAM"), std::string::npos);
    EXPECT_FALSE(ReadMissionBody(MissionKind::None, "SHORT.FLA", why_));
    EXPECT_EQ(Mission.FlightCount, 0);
}

// The file is stored in lower case and asked for in capitals, which matters on a file system that
// tells them apart.
TEST_F(GameFiles, BareNamesAreFoundInAnyCase) {
    MissionDesc m;
    m.flights = {Flight(1, 2)};
    Put("squad3.cam", gamefile::CampaignBytes(m));
    EXPECT_TRUE(ReadMissionBody(MissionKind::Campaign, "SQUAD3.CAM", why_)) << why_;
}

// Leading blanks are dropped before the six characters are counted, and a name without a dot is
// cut in the same way: ABCDEFGH gives ABCDEF.SQU. An empty name leaves the bare extension.
TEST(CompanionFileName, AtMostSixCharactersBeforeTheDotThenTheExtension) {
    struct Case {
        const char* file;
        const char* ext;
        const char* want;
    } cases[] = {{"SQUAD1.CAM", ".SQU", "SQUAD1.SQU"}, {"SQUAD1.CAM", ".MTV", "SQUAD1.MTV"},
                 {"AB.FLA", ".SQU", "AB.SQU"},        {"M0001.CAM", ".SQU", "M0001.SQU"},
                 {"ABC.FLA", ".MTV", "ABC.MTV"},      {"  REDFL1.FLA", ".SQU", "REDFL1.SQU"},
                 {" M0001.CAM", ".MTV", "M0001.MTV"}, {"MISSION1.KFM", ".SQU", "MISSIO.SQU"},
                 {"ABCDEFGH", ".SQU", "ABCDEF.SQU"},  {"ABC", ".SQU", "ABC.SQU"},
                 {"", ".SQU", ".SQU"}};
    for (const Case& c : cases) EXPECT_EQ(CompanionFileName(c.file, c.ext), c.want) << c.file;
}

// The texts carry their trailing blank; a code outside 0 to 4 gives an empty text.
TEST(RankText, CodesAndOthers) {
    const char* want[] = {"Lt. ", "Capt. ", "Maj. ", "Lt. Col. ", "Col. "};
    for (int r = 0; r <= 4; ++r) EXPECT_EQ(RankText(r), want[r]);
    for (int r : {-1, 5, 128}) EXPECT_EQ(RankText(r), "");
}

TEST_F(GameFiles, SquadFileDescription) {
    gamefile::SquadDesc s;
    s.squadron = 4;
    s.theatre = "Japan";
    s.rank = 3;
    s.leader = "mACdONALD";
    Put("SQUAD1.SQU", gamefile::SquadBytes(s));
    SquadInfo info;
    ASSERT_TRUE(ReadSquadFile("SQUAD1.SQU", info));
    EXPECT_EQ(info.squadronNumber, 4);
    // The theatre keeps its full fifteen characters, zero bytes included, so the expected string
    // needs an explicit length.
    EXPECT_EQ(info.theatre, std::string("Japan\0\0\0\0\0\0\0\0\0\0", 15));
    EXPECT_EQ(info.rankCode, 3);
    // The name is put into capital-then-small letters and ends with its zero byte, which counts as
    // a tenth character. Callers that compare or print it have to allow for that.
    EXPECT_EQ(info.leaderName, std::string("Macdonald\0", 10));

    // Without a zero byte in the field there is no end to the name, and the result is empty
    // instead of fifteen letters.
    s.leader = "ABCDEFGHIJKLMNO";  // fifteen bytes, no zero byte
    Put("SQUAD2.SQU", gamefile::SquadBytes(s));
    ASSERT_TRUE(ReadSquadFile("SQUAD2.SQU", info));
    EXPECT_EQ(info.leaderName, "");

    Put("EMPTY.SQU", "");
    ASSERT_TRUE(ReadSquadFile("EMPTY.SQU", info)) << "a short squad file reads as zero bytes";
    EXPECT_EQ(info.squadronNumber, 0);
    // The first zero byte ends the name at once, so the result is one character long, not empty.
    EXPECT_EQ(info.leaderName, std::string("\0", 1));
    EXPECT_FALSE(ReadSquadFile("NONE.SQU", info));
}

// Positions count from 0, and names are cut at 25 characters. A position without a name, negative
// ones included, still succeeds with an empty text.
TEST_F(GameFiles, SquadronNamesByPosition) {
    Put("SQDNAMES.STR", gamefile::SquadronNamesBytes({"Black Knights", "", "Juvats",
                                                       "A name that is longer than twenty-five"}));
    struct Case {
        int n;
        std::string want;
    } cases[] = {{0, "Black Knights"}, {1, ""}, {2, "Juvats"}, {3, "A name that is longer tha"},
                 {4, ""}, {5, ""}, {400, ""}, {-1, ""}};
    for (const Case& c : cases) {
        // Preset so that an empty result proves the reader assigned it.
        std::string name = "x";
        ASSERT_TRUE(ReadSquadronName(c.n, name));
        EXPECT_EQ(name, c.want) << c.n;
    }
}

// A name runs from its own start position to the next entry's. Entry 2 starts at 14, which is
// offset 13, the "b"; its end at 100 lies beyond the 18-byte file, so "bcdef" remains. Entry 1
// would run from 16 back to 14, which gives an empty name.
TEST_F(GameFiles, SquadronNameEntriesOutsideTheFileGiveEmptyNames) {
    // six start positions (1-based), then "abcdef" at offsets 12..17
    const int starts[] = {0, 16, 14, 100, 110, 0};
    std::string b;
    // Two bytes for each entry, low byte first.
    for (int s : starts) b += {static_cast<char>(s & 0xFF), static_cast<char>(s >> 8)};
    b += "abcdef";
    Put("SQDNAMES.STR", b);
    struct Case {
        int n;
        const char* want;
        const char* why;
    } cases[] = {{0, "", "starts before the file"}, {1, "", "negative length"},
                 {2, "bcdef", "runs past the end: cut there"}, {3, "", "starts past the end"},
                 {4, "", "negative length"}, {5, "", "end entry is text, start 0"},
                 {9, "", "entry beyond the file"}};
    for (const Case& c : cases) {
        std::string name = "x";
        ASSERT_TRUE(ReadSquadronName(c.n, name));
        EXPECT_EQ(name, c.want) << c.n << ": " << c.why;
    }
}

// A missing table is a failure, unlike a missing entry in a table that exists.
TEST_F(GameFiles, MissingSquadronNameTable) {
    std::string name;
    EXPECT_FALSE(ReadSquadronName(0, name));
}

// The leader comes first, followed by the pilots, in records of 66 bytes. Names are recased and
// lose their zero byte here, unlike SquadInfo's leader name, while call signs stay as stored.
TEST_F(GameFiles, PilotRecords) {
    gamefile::SquadDesc s;
    s.leader = "KOWALSKI";
    s.leaderCallSign = "Hammer";
    s.leaderStatus1 = 90;
    s.pilots = {{"reyes", "DaGGer", 69, 1}, {"NOZEROBYTEHERE!", "Moose", 0xC8, 0}};
    s.pokes = {{66 * 3 + 31, 0x85}};  // record 3: the second status is the high byte of the first's word
    Put("SQUAD1.SQU", gamefile::SquadBytes(s));
    std::vector<PilotRecord> p = ReadPilotRecords("SQUAD1.SQU", 20);
    ASSERT_EQ(p.size(), 3u) << "records stop at the end of the file";
    EXPECT_EQ(p[0].name, "Kowalski");
    EXPECT_EQ(p[0].callSign, "Hammer");
    EXPECT_EQ(p[0].status1, 90);
    EXPECT_EQ(p[1].name, "Reyes");
    EXPECT_EQ(p[1].callSign, "DaGGer");
    EXPECT_EQ(p[1].status1, 69);
    EXPECT_EQ(p[1].status2, 1);
    EXPECT_EQ(p[2].name, "") << "no zero byte in its fifteen";
    EXPECT_EQ(p[2].callSign, "Moose");
    // With a zero high byte 0xC8 would be 200; the second status of 0x85 makes the word negative,
    // and -31288 + 122 * 256 leaves -56.
    EXPECT_EQ(p[2].status1, -56) << "word 0x85C8 is -31288, modulo 256 with its sign";
    EXPECT_EQ(p[2].status2, 0x85);
}

// The last record asked for keeps the sign its status word gives, though the word's high byte
// lies past the status itself.
TEST_F(GameFiles, TheLastPilotRecordKeepsItsStatusSign) {
    gamefile::SquadDesc s;
    s.leader = "KOWALSKI";
    s.pilots = {{"REYES", "Dagger", 69, 1}, {"BRANDT", "Tex", 80, 0x10}, {"LEE", "Ace", 70, 0}};
    s.pokes = {{66 * 3 + 32, 0x80}};  // record 3: its second status word is 0x8010
    Put("SQUAD1.SQU", gamefile::SquadBytes(s));
    // Asks for fewer records than the file holds, so that BRANDT's is the last one read. The byte
    // that decides the sign is at offset 32 of the record, one past the status; a read ending at
    // the status would give 16 instead of -240.
    std::vector<PilotRecord> p = ReadPilotRecords("SQUAD1.SQU", 3);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].status2, -240) << "word 0x8010 is -32752, modulo 256 with its sign";
}

TEST_F(GameFiles, FirstTextLineEndsAtACarriageReturnOnly) {
    // The length is given because the text contains a zero byte, where a plain literal would end.
    // A line feed or zero byte is part of the line, and a file without a carriage return is one
    // line.
    Put("SQUAD1.MTV", std::string("Strike\nthe bridge\0!\r\nsecond\r\n", 29));
    std::string line;
    ASSERT_TRUE(ReadFirstTextLine("SQUAD1.MTV", line));
    EXPECT_EQ(line, std::string("Strike\nthe bridge\0!", 19));
    Put("SQUAD2.MTV", "no end");
    ASSERT_TRUE(ReadFirstTextLine("SQUAD2.MTV", line));
    EXPECT_EQ(line, "no end");
    EXPECT_FALSE(ReadFirstTextLine("SQUAD3.MTV", line));
}

// A game file of 3 GB (sparse: no disk space) costs what a normal one does: the readers read
// only the bytes their rules name.
TEST_F(GameFiles, HugeFilesAreReadOnlyAsFarAsTheRulesGo) {
    // More than a signed 32-bit number can hold, so the size needs 64 bits.
    const int64_t huge = 3'000'000'000;
    auto grow = [&](const char* name) { std::filesystem::resize_file(dir_ + "/" + name, huge); };
    const auto start = std::chrono::steady_clock::now();

    Put("SQUAD1.MTV", "");  // no carriage return anywhere: the 15 pieces of 70 take 1050 characters
    grow("SQUAD1.MTV");
    std::string line;
    ASSERT_TRUE(ReadFirstTextLine("SQUAD1.MTV", line));
    // The line stops at 15 * 70 = 1050 characters even though no carriage return was found.
    EXPECT_EQ(line, std::string(1050, '\0'));

    Put("SQDNAMES.STR", gamefile::SquadronNamesBytes({"Black Knights", "Juvats"}));
    grow("SQDNAMES.STR");
    std::string name;
    ASSERT_TRUE(ReadSquadronName(1, name));
    EXPECT_EQ(name, "Juvats");

    gamefile::SquadDesc s;
    s.squadron = 1;
    s.theatre = "Korea";
    s.leader = "KOWALSKI";
    s.pilots = {{"REYES", "Dagger", 90, 0}};
    Put("SQUAD1.SQU", gamefile::SquadBytes(s));
    grow("SQUAD1.SQU");
    SquadInfo info;
    ASSERT_TRUE(ReadSquadFile("SQUAD1.SQU", info));
    EXPECT_EQ(info.leaderName, std::string("Kowalski\0", 9));
    std::vector<PilotRecord> p = ReadPilotRecords("SQUAD1.SQU", 30);
    // In the pilot test the file's end limits the list; here the zero bytes continue far enough
    // for all 30 records asked for.
    ASSERT_EQ(p.size(), 30u) << "the zero bytes after the file's records read as records";
    EXPECT_EQ(p[1].name, "Reyes");

    MissionDesc m;
    m.flights = {Flight(2, 3)};
    Put("SQUAD1.CAM", gamefile::CampaignBytes(m));
    grow("SQUAD1.CAM");
    // The body reader accepts the odd size: it needs the bytes it reads to be there, and telling
    // kinds by exact size is KindBySize's work.
    EXPECT_TRUE(ReadMissionBody(MissionKind::Campaign, "SQUAD1.CAM", why_)) << why_;
    EXPECT_EQ(Mission.AircraftTotal, 2);

    // One limit covers all the reads above; going through even one of these files in full could
    // exceed it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
