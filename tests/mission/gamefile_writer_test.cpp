// The plain description read by tp-gamefile writes the same bytes as the writer's records.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_dir.h"
#include "lib/gamefile_writer.h"

namespace {

// Binary mode keeps CR LF pairs as they are on every platform. A file that cannot be opened gives
// an empty string, so a missing file fails the comparison with its expected bytes.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class Description : public GameDirTest {};

TEST_F(Description, WritesEveryKindOfFile) {
    // Each number after "flight" is the type of one aircraft, and "*2" repeats a loadout. After
    // "name" just one blank is dropped, so the bare "name " gives an empty name and " Juvats"
    // keeps its second blank.
    const char* text =
        "# a comment\n"
        "campaign SQUAD1.CAM\n"
        "flight 3 3\n"
        "wp 1 2 3 4 9\n"
        "wp -5 6 350 450 20\n"
        "loadout 2=2 21=1 *2\n"
        "squad-mission A.FLA size 1496\n"
        "flight 3 7\n"
        "wp 7 8 9 10 11\n"
        "poke 1040 5\n"
        "template M.KFM\n"
        "squad SQUAD1.SQU\n"
        "number 3\n"
        "theatre Japan\n"
        "rank 4\n"
        "leader SMITH Ace\n"
        "pilot Jones Bat 70 0\n"
        "names SQDNAMES.STR\n"
        "name Black Knights\n"
        "name \n"
        "name  Juvats\n"
        "text SQUAD1.MTV\n"
        "line First line\n"
        "data OCCUPY.MAP size 3\n";
    std::string error;
    // The result is the number of files written, one for each of the seven lines that name a file.
    ASSERT_EQ(gamefile::WriteFromDescription(text, dir_, error), 7) << error;

    gamefile::MissionDesc cam;
    gamefile::FlightDesc f;
    f.types = {3, 3};
    f.waypoints = {{1, 2, 3, 4, 9}, {-5, 6, 350, 450, 20}};
    cam.flights = {f};
    gamefile::LoadoutDesc l;
    l.slot[2] = 2;
    l.slot[21] = 1;
    cam.loadouts = {l, l};
    EXPECT_EQ(Slurp(dir_ + "/SQUAD1.CAM"), gamefile::CampaignBytes(cam));

    gamefile::MissionDesc fla;
    f.types = {3, 7};
    f.waypoints = {{7, 8, 9, 10, 11}};
    fla.flights = {f};
    fla.pokes = {{1040, 5}};
    fla.size = 1496;
    EXPECT_EQ(Slurp(dir_ + "/A.FLA"), gamefile::RedFlagBytes(fla, true));
    EXPECT_EQ(Slurp(dir_ + "/M.KFM").size(), 1504u);

    gamefile::SquadDesc s;
    s.squadron = 3;
    s.theatre = "Japan";
    s.rank = 4;
    s.leader = "SMITH";
    s.leaderCallSign = "Ace";
    s.pilots = {{"Jones", "Bat", 70, 0}};
    EXPECT_EQ(Slurp(dir_ + "/SQUAD1.SQU"), gamefile::SquadBytes(s));
    EXPECT_EQ(Slurp(dir_ + "/SQDNAMES.STR"), gamefile::SquadronNamesBytes({"Black Knights", "", " Juvats"}));
    EXPECT_EQ(Slurp(dir_ + "/SQUAD1.MTV"), "First line\r\n");
    // The characters of OCCUPY.MAP add up to 735, which is 223 modulo 256.
    EXPECT_EQ(Slurp(dir_ + "/OCCUPY.MAP"), "\xDF\xE0\xE1");
}

// Literal positions, written out by hand for one small campaign.
TEST_F(Description, CampaignPositions) {
    gamefile::MissionDesc m;
    gamefile::FlightDesc f;
    f.types = {3};
    f.waypoints = {{0x1234, -2, 350, 450, 13}};
    m.flights = {f, f};
    gamefile::LoadoutDesc l;
    l.slot[22] = 0xFF;
    m.loadouts = {l};
    std::string b = gamefile::CampaignBytes(m);
    ASSERT_EQ(b.size(), 11828u);
    // The cast matters where char is signed: 0xFE would otherwise compare as -2.
    auto at = [&](int o) { return static_cast<unsigned char>(b[static_cast<size_t>(o)]); };
    EXPECT_EQ(at(11290), 2);
    EXPECT_EQ(at(10254), 1);
    EXPECT_EQ(at(10254 + 17), 1);
    // Words are stored low byte first: 0x1234 as 34 12, and the map Y of -2, which is 0xFFFE, as
    // FE FF.
    EXPECT_EQ(at(10254 + 18), 0x34);
    EXPECT_EQ(at(10254 + 19), 0x12);
    EXPECT_EQ(at(10254 + 20), 0xFE);
    EXPECT_EQ(at(10254 + 21), 0xFF);
    EXPECT_EQ(at(10254 + 22), 94);  // 350 = 0x015E
    EXPECT_EQ(at(10254 + 23), 1);
    EXPECT_EQ(at(10254 + 27), 13);
    // The second flight's record begins 130 bytes after the first.
    EXPECT_EQ(at(10384), 1);
    EXPECT_EQ(at(11298 + 22), 0xFF);
}

TEST_F(Description, ErrorsNameTheLine) {
    std::string error;
    // An error returns -1 in place of the number of files, and lines are counted from 1.
    EXPECT_EQ(gamefile::WriteFromDescription("campaign X.CAM\nwp 1 2 3 4 5\n", dir_, error), -1);
    EXPECT_EQ(error, "line 2: wp before any flight");
    EXPECT_EQ(gamefile::WriteFromDescription("squad S.SQU\nbogus 1\n", dir_, error), -1);
    EXPECT_EQ(error, "line 2: unknown word bogus");
    // Slot 23 is refused with the same message as a malformed line; slot 22 is accepted in the
    // campaign above.
    EXPECT_EQ(gamefile::WriteFromDescription("campaign X.CAM\nloadout 23=1\n", dir_, error), -1);
    EXPECT_EQ(error, "line 2: expected: loadout SLOT=COUNT ... [*N]");
    EXPECT_EQ(gamefile::WriteFromDescription("data OCCUPY.MAP\n", dir_, error), -1);
    EXPECT_EQ(error, "line 1: expected: data NAME size N");
}

}  // namespace
