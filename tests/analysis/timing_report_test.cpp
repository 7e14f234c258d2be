#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/timing_report.h"
#include "report_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kRule = Times("─", 76);

class TimingReport : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
};

// Miles as map units along MapX.
int16_t Miles(int miles) { return static_cast<int16_t>(miles * 52); }

// The lines between the arrival groups' heading rule and the empty line before the next rule.
Lines ArrivalSection(const Lines& report) {
    auto head = std::find(report.begin(), report.end(), "                            Waypoint Arrival Groups");
    auto tail = std::find(report.begin(), report.end(), "                          Waypoint Timing by Flight");
    if (head == report.end() || tail == report.end()) return {};
    return Lines(head + 2, tail - 2);
}

// The time line's three lines for flight f (action, route, waypoint numbers).
Lines TimeLineOf(const Lines& report, int f) {
    std::string route = "Flight: " + std::to_string(f) + " " + text::Cp437("├");
    auto it = std::find_if(report.begin(), report.end(), [&](const std::string& l) { return l.rfind(route, 0) == 0; });
    if (it == report.begin() || it == report.end()) return {};
    return Lines(it - 1, it + 2);
}

// Flight 1 flies 25 and 50 miles at 450 (200 and 400 s), flight 2 60 miles at 360 (600 s).
void FirstExample() {
    Mission.FlightCount = 2;
    Mission.MissionDescription = "The Blue Eagles led by Capt. Ace Kuwait";
    SetRoute(1, 2, {{0, 0, 0, 0, 9}, {Miles(25), 0, 0, 450, 1}, {Miles(75), 0, 0, 450, 5}});
    SetRoute(2, 1, {{0, 0, 0, 0, 9}, {Miles(60), 0, 0, 360, 4}});
}

}  // namespace

TEST_F(TimingReport, WholeReportOfTwoFlights) {
    FirstExample();
    // M = 600, s = 10, E = 60: flight 1 at positions 30 and 70, flight 2 at 70 (columns 31, 71).
    Lines expected = {
        "There are 2 Flights on this Mission.",
        "The Blue Eagles led by Capt. Ace Kuwait",
        kRule,
        "                              Mission TimeLine ",
        kRule,
        "",
        " Key:   A=Antiship  B=Bomb  C=Cas  D=s&D  E=Escort  H=seadsHip  I=Intercept",
        "        L=Land  N=Nothing  O=lOiter  P=caP  S=Sead  T=Takeoff/start",
        "",
        "  Time:   " + text::Cp437("┬") + " 0.0 min." + Blanks(39) + "  10.0 min." + text::Cp437("┬"),
        "",
        "Action:   T" + Blanks(19) + "P" + Blanks(39) + "L",
        "Flight: 1 " + text::Cp437("├") + Times("─", 19) + text::Cp437("┼") + Times("─", 39) + text::Cp437("┤"),
        "  Wypt:   0" + Blanks(19) + "1" + Blanks(39) + "2",
        "",
        "Action:   T" + Blanks(59) + "B",
        "Flight: 2 " + text::Cp437("├") + Times("─", 59) + text::Cp437("┤"),
        "  Wypt:   0" + Blanks(59) + "1",
        Blanks(10) + text::Cp437("│") + Blanks(59) + text::Cp437("│"),
        "  Time:   " + text::Cp437("┴") + " 0.0 min." + Blanks(39) + "  10.0 min." + text::Cp437("┴"),
        "",
        kRule,
        "                            Waypoint Arrival Groups",
        kRule,
        " Event 1 - 0 m. 0 s.   : Flight 1 -- Waypoint 0  Assigned Action: TAKEOFF",
        " Event 2 - 0 m. 0 s.   : Flight 2 -- Waypoint 0  Assigned Action: TAKEOFF",
        "",
        " Event 3 - 3 m. 20 s.  : Flight 1 -- Waypoint 1  Assigned Action: CAP",
        "",
        " Event 4 - 10 m. 0 s.  : Flight 1 -- Waypoint 2  Assigned Action: LAND",
        " Event 5 - 10 m. 0 s.  : Flight 2 -- Waypoint 1  Assigned Action: BOMB",
        "",
        kRule,
        "                          Waypoint Timing by Flight",
        kRule,
        "Flight 1 consists of 2 aircraft.  There are 2 Waypoints.",
        "",
        "Start:          Action: TAKEOFF",
        "",
        "To Waypoint 1 : 25 miles.  Speed: 450   Action: CAP",
        "                Time Between Waypoints:    3 min.  20 secs.",
        "                Total Time to this point:  3 min.  20 secs.",
        "",
        "To Waypoint 2 : 50 miles.  Speed: 450   Action: LAND",
        "                Time Between Waypoints:    6 min.  40 secs.",
        "                Total Time to this point:  10 min.  0 secs.",
        "",
        "",
        "Total Time for this Flight: 10 min.  0 secs.",
        "Total Distance for this Flight: 75 nmi.",
        kRule,
        "Flight 2 consists of 1 aircraft.  There are 1 Waypoints.",
        "",
        "Start:          Action: TAKEOFF",
        "",
        "To Waypoint 1 : 60 miles.  Speed: 360   Action: BOMB",
        "                Time Between Waypoints:    10 min.  0 secs.",
        "                Total Time to this point:  10 min.  0 secs.",
        "",
        "",
        "Total Time for this Flight: 10 min.  0 secs.",
        "Total Distance for this Flight: 60 nmi.",
        kRule,
    };
    EXPECT_EQ(BuildTimingReport(Mission), expected);
}

TEST_F(TimingReport, ArrivalGroupsBreakOnRepeatedFlightsAndPauses) {
    // Flight 1 arrives at 0, 60 and 200 s; flight 2 at 0 and 100 s.
    Mission.FlightCount = 2;
    SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(5), 0, 0, 300, 1}, {Miles(12), 0, 0, 180, 5}});
    SetRoute(2, 1, {{0, 0, 0, 0, 9}, {Miles(5), 0, 0, 180, 4}});
    Lines expected = {
        " Event 1 - 0 m. 0 s.   : Flight 1 -- Waypoint 0  Assigned Action: TAKEOFF",
        " Event 2 - 0 m. 0 s.   : Flight 2 -- Waypoint 0  Assigned Action: TAKEOFF",
        "",
        " Event 3 - 1 m. 0 s.   : Flight 1 -- Waypoint 1  Assigned Action: CAP",
        " Event 4 - 1 m. 40 s.  : Flight 2 -- Waypoint 1  Assigned Action: BOMB",
        "",
        " Event 5 - 3 m. 20 s.  : Flight 1 -- Waypoint 2  Assigned Action: LAND",
    };
    EXPECT_EQ(ArrivalSection(BuildTimingReport(Mission)), expected);
}

// Flight 3's arrival 50 s after flight 2's, 80 s into the group flight 1 began at 30 s, opens
// a group of its own; 49 s after, it joins the group.
TEST_F(TimingReport, APauseOfFiftySecondsStartsAGroup) {
    const struct {
        int16_t speed3;  // flight 3 flies 11 miles at 360 mph (110 s) or 1 mile at 33 mph (109 s)
        int miles3;
        Lines lines;
    } cases[] = {
        {360, 11, {"", " Event 6 - 1 m. 50 s.  : Flight 3 -- Waypoint 1  Assigned Action: CAP"}},
        {33, 1, {" Event 6 - 1 m. 49 s.  : Flight 3 -- Waypoint 1  Assigned Action: CAP"}},
    };
    for (const auto& c : cases) {
        ResetAll();
        Mission.FlightCount = 3;
        SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(3), 0, 0, 360, 1}});  // 30 s
        SetRoute(2, 1, {{0, 0, 0, 0, 9}, {Miles(6), 0, 0, 360, 1}});  // 60 s
        SetRoute(3, 1, {{0, 0, 0, 0, 9}, {Miles(c.miles3), 0, 0, c.speed3, 1}});
        Lines expected = {
            " Event 1 - 0 m. 0 s.   : Flight 1 -- Waypoint 0  Assigned Action: TAKEOFF",
            " Event 2 - 0 m. 0 s.   : Flight 2 -- Waypoint 0  Assigned Action: TAKEOFF",
            " Event 3 - 0 m. 0 s.   : Flight 3 -- Waypoint 0  Assigned Action: TAKEOFF",
            "",
            " Event 4 - 0 m. 30 s.  : Flight 1 -- Waypoint 1  Assigned Action: CAP",
            " Event 5 - 1 m. 0 s.   : Flight 2 -- Waypoint 1  Assigned Action: CAP",
        };
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(ArrivalSection(BuildTimingReport(Mission)), expected) << c.miles3;
    }
}

// The scale's columns: s = round(M / 65) + 1 seconds each, the end E = round(M / s) columns on.
TEST_F(TimingReport, ScaleOfTheTimeLine) {
    const struct {
        int miles;  // one leg at 450 mph
        int64_t endColumn;
        const char* minutes;
    } cases[] = {
        {75, 60, "  10.0"},   // 600 s: s = 10
        {250, 62, "  33.3"},  // 2000 s: s = round(30.8) + 1 = 32 (66 columns would give 31), E = 62.5 to even
    };
    for (const auto& c : cases) {
        ResetAll();
        Mission.FlightCount = 1;
        SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(c.miles), 0, 0, 450, 1}});
        Lines report = BuildTimingReport(Mission);
        const int e = static_cast<int>(c.endColumn);
        EXPECT_EQ(report[9], "  Time:   " + text::Cp437("┬") + " 0.0 min." + Blanks(e - 21) + c.minutes + " min." +
                                 text::Cp437("┬")) << c.miles;
        EXPECT_EQ(TimeLineOf(report, 1),
                  (Lines{"Action:   T" + Blanks(e - 1) + "P",
                         "Flight: 1 " + text::Cp437("├") + Times("─", e - 1) + text::Cp437("┤"),
                         "  Wypt:   0" + Blanks(e - 1) + "1"}))
            << c.miles;
    }
}

// Two marks on one position: below 65 the second moves on to the next position, from 65 on
// it moves one back; the next mark's filler shows where it went (M = 600 s, s = 10).
TEST_F(TimingReport, MarksThatMeetMoveOnBelowColumn65AndBackFromIt) {
    const struct {
        int16_t x1;        // waypoint 1 at 540 s (60 miles at 400 mph, position 64) or at
        int16_t speed1;    // 550 s (55 miles at 360 mph, position 65); waypoint 2 on the
        int16_t x3;        // same spot, waypoint 3 at 600 s (position 70)
        int16_t speed3;
        std::string action;
    } cases[] = {
        {Miles(60), 400, Miles(65), 300, "Action:   T" + Blanks(53) + "PL" + Blanks(4) + "O"},  // 64, 65, 70
        {Miles(55), 360, Miles(60), 360, "Action:   T" + Blanks(54) + "PL" + Blanks(5) + "O"},  // 65, 64, 70
    };
    for (const auto& c : cases) {
        ResetAll();
        Mission.FlightCount = 1;
        SetRoute(1, 1, {{0, 0, 0, 0, 9}, {c.x1, 0, 0, c.speed1, 1}, {c.x1, 0, 0, 450, 5}, {c.x3, 0, 0, c.speed3, 7}});
        EXPECT_EQ(TimeLineOf(BuildTimingReport(Mission), 1)[0], c.action) << c.x1;
    }
}

TEST_F(TimingReport, EventsFromTenOnLoseTheLeadingBlank) {
    Mission.FlightCount = 2;
    std::vector<FixturePoint> route = {{0, 0, 0, 0, 9}};
    for (int w = 1; w <= 4; ++w) route.push_back({Miles(10 * w), 0, 0, 360, 1});
    SetRoute(1, 1, route);
    SetRoute(2, 1, route);
    Lines groups = ArrivalSection(BuildTimingReport(Mission));
    auto starting = [&](const std::string& prefix) {
        return std::count_if(groups.begin(), groups.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(starting(" Event 9 - 6 m. 40 s.  : Flight 1 -- Waypoint 4"), 1);
    EXPECT_EQ(starting("Event 10 - 6 m. 40 s.  : Flight 2 -- Waypoint 4"), 1);
}

TEST_F(TimingReport, MarksThatMeetAreDrawnSideBySide) {
    Mission.FlightCount = 2;
    // Flight 1: a leg of no length at the start. Waypoint 1 keeps position 10 (it is compared
    // with 0) and is drawn right after the start; waypoint 2 at 70 gets the filler of positions
    // 11 to 69.
    SetRoute(1, 1, {{0, 0, 0, 0, 9}, {0, 0, 0, 450, 1}, {Miles(75), 0, 0, 450, 5}});
    // Flight 2: 600 s, then a leg of no length at the end (position 70 becomes 69).
    SetRoute(2, 1, {{0, 0, 0, 0, 9}, {Miles(75), 0, 0, 450, 1}, {Miles(75), 0, 0, 450, 5}});
    Lines report = BuildTimingReport(Mission);
    EXPECT_EQ(TimeLineOf(report, 1),
              (Lines{"Action:   TP" + Blanks(59) + "L",
                     "Flight: 1 " + text::Cp437("├┼") + Times("─", 59) + text::Cp437("┤"),
                     "  Wypt:   01" + Blanks(59) + "2"}));
    EXPECT_EQ(TimeLineOf(report, 2),
              (Lines{"Action:   T" + Blanks(59) + "PL",
                     "Flight: 2 " + text::Cp437("├") + Times("─", 59) + text::Cp437("┼┤"),
                     "  Wypt:   0" + Blanks(59) + "12"}));
}

TEST_F(TimingReport, ShortFlightsEndInShadeUpToTheMissionEnd) {
    FirstExample();
    SetRoute(2, 1, {{0, 0, 0, 0, 9}, {Miles(25), 0, 0, 450, 4}});  // ends at 200 s, position 30
    Mission.FlightCount = 3;
    SetRoute(3, 1, {{0, 0, 0, 0, 9}});  // never leaves
    Lines report = BuildTimingReport(Mission);
    EXPECT_EQ(TimeLineOf(report, 2)[1],
              "Flight: 2 " + text::Cp437("├") + Times("─", 19) + text::Cp437("┤") + Times("▒", 39) + text::Cp437("▓"));
    EXPECT_EQ(TimeLineOf(report, 3),
              (Lines{"Action:   T", "Flight: 3 " + text::Cp437("├") + Times("▒", 59) + text::Cp437("▓"), "  Wypt:   0"}));
}

TEST_F(TimingReport, ScaleOfShortAndEmptyMissions) {
    // 1 mile at 360 mph: 10 s, s = 1, E = 10; the end value wraps below the lead text with its
    // mark still in column 21, above the flight's end.
    Mission.FlightCount = 1;
    SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(1), 0, 0, 360, 5}});
    Lines report = BuildTimingReport(Mission);
    ASSERT_GT(report.size(), 20u);
    EXPECT_EQ(report[9], "  Time:   " + text::Cp437("┬") + " 0.0 min.");
    EXPECT_EQ(report[10], Blanks(9) + "   0.2 min." + text::Cp437("┬"));
    EXPECT_EQ(report[13], "Flight: 1 " + text::Cp437("├") + Times("─", 9) + text::Cp437("┤"));
    EXPECT_EQ(report[15], Blanks(10) + text::Cp437("│") + Blanks(9) + text::Cp437("│"));

    // No legs at all: M = 0, E = 0; the scale is its lead text alone.
    ResetAll();
    Mission.FlightCount = 1;
    SetRoute(1, 1, {{0, 0, 0, 0, 9}});
    report = BuildTimingReport(Mission);
    Lines expectedStart = {
        "  Time:   " + text::Cp437("┬") + " 0.0 min.", "", "Action:   T", "Flight: 1 " + text::Cp437("├"), "  Wypt:   0",
        Blanks(10) + text::Cp437("│"), "  Time:   " + text::Cp437("┴") + " 0.0 min.",
    };
    EXPECT_EQ(Lines(report.begin() + 9, report.begin() + 16), expectedStart);
    EXPECT_EQ(ArrivalSection(report), (Lines{" Event 1 - 0 m. 0 s.   : Flight 1 -- Waypoint 0  Assigned Action: TAKEOFF"}));
}

TEST_F(TimingReport, ScaleMinutesRoundHalfToEven) {
    // 27 s is 0.45 min: 0.4. One flight, one leg of 3 miles at 400 mph (27 s).
    Mission.FlightCount = 1;
    SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(3), 0, 0, 400, 5}});
    Lines report = BuildTimingReport(Mission);
    EXPECT_EQ(report[9], "  Time:   " + text::Cp437("┬") + " 0.0 min." + Blanks(6) + "   0.4 min." + text::Cp437("┬"));
}

TEST_F(TimingReport, LegAtNoSpeedTakesNoTime) {
    Mission.FlightCount = 1;
    SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(25), 0, 0, 450, 1}, {Miles(50), 0, 0, 0, 7}, {Miles(75), 0, 0, -450, 5}});
    Lines report = BuildTimingReport(Mission);
    const Lines legs = {
        "To Waypoint 2 : 25 miles.  Speed: 0   Action: LOITER",
        "                Time Between Waypoints:    0 min.  0 secs.",
        "                Total Time to this point:  3 min.  20 secs.",
        "",
        "To Waypoint 3 : 25 miles.  Speed:-450   Action: LAND",
        "                Time Between Waypoints:    0 min.  0 secs.",
        "                Total Time to this point:  3 min.  20 secs.",
    };
    auto it = std::find(report.begin(), report.end(), legs[0]);
    ASSERT_NE(it, report.end());
    EXPECT_EQ(Lines(it, it + 7), legs);
}

TEST_F(TimingReport, LegTimesRoundExactHalvesToEven) {
    // distance x 3600 / speed: 1 mile at 480 is 7.5 s, 3 miles 22.5 s, 5 miles 37.5 s.
    const struct {
        int miles;
        int64_t seconds;
    } cases[] = {{1, 8}, {3, 22}, {5, 38}, {7, 52}};
    for (const auto& c : cases) {
        ResetAll();
        Mission.FlightCount = 1;
        SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(c.miles), 0, 0, 480, 5}});
        std::vector<LegTiming> legs = ComputeFlightTiming(Mission, 1);
        ASSERT_EQ(legs.size(), 1u);
        EXPECT_EQ(legs[0].legTime, c.seconds) << c.miles;
    }
}

TEST_F(TimingReport, FlightWithoutWaypointsShowsNoStaleStart) {
    // An earlier mission left a start action in the tables; this one's flight 2 has no waypoints.
    SetRoute(2, 1, {{0, 0, 0, 0, 9}});
    Mission.FlightCount = 2;
    SetRoute(1, 1, {{0, 0, 0, 0, 9}, {Miles(25), 0, 0, 450, 1}});
    Mission.AircraftCount[2] = 1;
    Mission.WaypointCount[2] = 0;
    Lines report = BuildTimingReport(Mission);
    auto flight2 = std::find(report.begin(), report.end(),
                             "Flight 2 consists of 1 aircraft.  There are-1 Waypoints.");
    ASSERT_NE(flight2, report.end());
    ASSERT_LT(flight2 + 2, report.end());
    EXPECT_EQ(*(flight2 + 2), "Start:          Action: ");
}
