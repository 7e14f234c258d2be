// Reports of missions read from game files written with literal offsets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "analysis/fuel_reports.h"
#include "lib/gamefile_writer.h"
#include "mission/game_files.h"
#include "report_fixture.h"

namespace {

class GameFileReports : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tp_analysis_XXXXXX";
        dir_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        ResetForReports();
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
};

// One clean F-16 flying 100 miles (5200 map units) at 450 mph and 8000 ft (80 hundreds).
gamefile::MissionDesc OneCleanF16() {
    gamefile::MissionDesc m;
    gamefile::FlightDesc flight;
    flight.types = {3};
    flight.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 1}};
    m.flights = {flight};
    m.loadouts.resize(8);
    return m;
}

}  // namespace

TEST_F(GameFileReports, CampaignSummaryOfACleanF16) {
    ASSERT_TRUE(gamefile::WriteBytes("SQUAD1.CAM", gamefile::CampaignBytes(OneCleanF16())));
    std::string why;
    ASSERT_TRUE(ReadMissionBody(MissionKind::Campaign, "SQUAD1.CAM", why)) << why;
    std::vector<std::string> expected = {
        "There is 1 Flight on this Mission.",
        "The HiFi/Complex flight model was used for this report.",
        Times("─", 76),
        "Flight 1 consists of 1 F-16.",
        "F-16 # 1   Weight: 22113   Drag Factor: 22   Total Distance: 100 ",
        "Fuel Loaded   :" + Times("▒", 27) + " 6950 ",
        "Fuel Required :" + Times("▓", 7) + " 1708 ",
        "",
        "",
    };
    EXPECT_EQ(BuildCampaignSummaryReport(), expected);
}

TEST_F(GameFileReports, RedFlagDetailedOfACleanF16) {
    ASSERT_TRUE(gamefile::WriteBytes("STRIKE.FLA", gamefile::RedFlagBytes(OneCleanF16(), true)));
    std::string why;
    ASSERT_TRUE(ReadMissionBody(MissionKind::RedFlag, "STRIKE.FLA", why)) << why;
    std::vector<std::string> expected = {
        "There is 1 Flight on this Mission.",
        "The HiFi/Complex flight model was used for this report.",
        "There is 1 aircraft;  1 of these is an F-16.",
        Times("─", 76),
        "Flight 1 consists of 1 aircraft.",
        "",
        "Aircraft # 1 is an F-16.",
        "  Weight: 22113   Drag Factor: 22 ",
        "     - To Waypoint 1 : 100 miles. Avg. altitude: 8000      Speed: 450 ",
        "       Fuel Required : 1708 lbs.     Fuel Total: 1708 lbs.",
        "Total Distance: 100    Fuel Req'd: 1708    Fuel Loaded: 6950 ",
        "Fuel Loaded   :" + Times("▒", 27) + " 6950 ",
        "Fuel Required :" + Times("▓", 7) + " 1708 ",
        "This plane has plenty of fuel for its flight.",
        "",
    };
    EXPECT_EQ(BuildRedFlagDetailedReport(), expected);
}
