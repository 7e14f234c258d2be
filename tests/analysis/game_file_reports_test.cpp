// Reports of missions read from game files written with literal offsets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "analysis/fuel_reports.h"
#include "analysis/timing_report.h"
#include "lib/gamefile_writer.h"
#include "mission/game_files.h"
#include "report_fixture.h"

namespace {

using GameFileReports = GameDirTest;

// One clean F-16 flying 100 miles (5200 map units) at 450 mph and 8000 ft (80 hundreds).
gamefile::MissionDesc OneCleanF16() {
    // The single entry in types gives the flight one aircraft, and the reports show code 3 as an
    // F-16. Each waypoint is x, y, altitude in hundreds of feet, speed and action code. The first
    // one is the start, so its speed of 0 belongs to no leg. Codes 9 and 1 come back as TAKEOFF
    // and CAP in the timing report.
    gamefile::MissionDesc m;
    gamefile::FlightDesc flight;
    flight.types = {3};
    flight.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 1}};
    m.flights = {flight};
    // The eight entries stay at their default contents, which is what makes the aircraft clean:
    // the reports then show weight 22113 and drag factor 22.
    m.loadouts.resize(8);
    return m;
}

}  // namespace

TEST_F(GameFileReports, CampaignSummaryOfACleanF16) {
    // The description reaches the report only through the file: its bytes are written,
    // ReadMissionBody fills the global Mission from them, and the report is built from Mission. A
    // field written and read at different offsets would therefore show up as a wrong figure below.
    ASSERT_TRUE(gamefile::WriteBytes("SQUAD1.CAM", gamefile::CampaignBytes(OneCleanF16())));
    std::string why;
    // A failed read ends the test here, because a report built from a Mission that was not filled
    // would only add misleading differences. The text in why is printed with the failure.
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
    EXPECT_EQ(BuildCampaignSummaryReport(Mission, ReadFuelSettings()), expected);
}

TEST_F(GameFileReports, RedFlagDetailedOfACleanF16) {
    ASSERT_TRUE(gamefile::WriteBytes("STRIKE.FLA", gamefile::RedFlagBytes(OneCleanF16(), true)));
    std::string why;
    ASSERT_TRUE(ReadMissionBody(MissionKind::RedFlag, "STRIKE.FLA", why)) << why;
    // The stored altitude of 80 hundreds has to appear as 8000. With a single leg, the waypoint's
    // fuel, the running total and the fuel required for the whole flight are the same 1708, well
    // below the 6950 loaded.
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
    EXPECT_EQ(BuildRedFlagDetailedReport(Mission, ReadFuelSettings()), expected);
}

TEST_F(GameFileReports, TimingOfARedFlagCleanF16) {
    ASSERT_TRUE(gamefile::WriteBytes("STRIKE.FLA", gamefile::RedFlagBytes(OneCleanF16(), true)));
    std::string why;
    ASSERT_TRUE(ReadMissionBody(MissionKind::RedFlag, "STRIKE.FLA", why)) << why;
    // 100 miles at 450 mph: 800 s. s = round(800 / 65) + 1 = 13, E = round(800 / 13) = 62; the
    // waypoint sits at position 72 (column 73), under the scale's mark at E + 11.
    const std::string rule = Times("─", 76);
    // With E = 62 the scale's gap is E - 21 = 41 blanks and the flight's line has E - 1 = 61
    // fillers between its end marks. The 800 s appear as 13.3 min. on the scale and as 13 min. 20
    // secs. in the lists. The two arrivals lie far more than 50 s apart, so an empty line
    // separates them.
    std::vector<std::string> expected = {
        "There is 1 Flight on this Mission.",
        "",
        rule,
        "                              Mission TimeLine ",
        rule,
        "",
        " Key:   A=Antiship  B=Bomb  C=Cas  D=s&D  E=Escort  H=seadsHip  I=Intercept",
        "        L=Land  N=Nothing  O=lOiter  P=caP  S=Sead  T=Takeoff/start",
        "",
        "  Time:   " + Times("┬", 1) + " 0.0 min." + Blanks(41) + "  13.3 min." + Times("┬", 1),
        "",
        "Action:   T" + Blanks(61) + "P",
        "Flight: 1 " + Times("├", 1) + Times("─", 61) + Times("┤", 1),
        "  Wypt:   0" + Blanks(61) + "1",
        Blanks(10) + Times("│", 1) + Blanks(61) + Times("│", 1),
        "  Time:   " + Times("┴", 1) + " 0.0 min." + Blanks(41) + "  13.3 min." + Times("┴", 1),
        "",
        rule,
        "                            Waypoint Arrival Groups",
        rule,
        " Event 1 - 0 m. 0 s.   : Flight 1 -- Waypoint 0  Assigned Action: TAKEOFF",
        "",
        " Event 2 - 13 m. 20 s. : Flight 1 -- Waypoint 1  Assigned Action: CAP",
        "",
        rule,
        "                          Waypoint Timing by Flight",
        rule,
        "Flight 1 consists of 1 aircraft.  There are 1 Waypoints.",
        "",
        "Start:          Action: TAKEOFF",
        "",
        "To Waypoint 1 : 100 miles.  Speed: 450   Action: CAP",
        "                Time Between Waypoints:    13 min.  20 secs.",
        "                Total Time to this point:  13 min.  20 secs.",
        "",
        "",
        "Total Time for this Flight: 13 min.  20 secs.",
        "Total Distance for this Flight: 100 nmi.",
        rule,
    };
    EXPECT_EQ(BuildTimingReport(Mission), expected);
}
