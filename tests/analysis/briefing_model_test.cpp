// The knee board card's figures. Every leg is worked out by hand from the fuel model's steps:
// a clean F-16 at 22113 lb, 450 mph and 8000 ft burns 1708 lb on 100 miles (5200 map units),
// and then, at 20405 lb, 1561 lb on the next 100 miles.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/briefing_model.h"
#include "report_fixture.h"

namespace {

constexpr int kTakeoff = 9, kNothing = 0, kCap = 1, kBomb = 4, kLand = 5, kLoiter = 7, kEscort = 8, kSead = 11;

class BriefingModel : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }

    // One flight of clean F-16s at 22113 lb, one per fuel load, on `points`.
    void Flight(const std::vector<FixturePoint>& points, const std::vector<float>& fuel, int32_t weight = 22113,
                float drag = 22.0f) {
        Mission.FlightCount = 1;
        Mission.AircraftTotal = static_cast<int16_t>(fuel.size());
        SetRoute(1, static_cast<int>(fuel.size()), points);
        for (size_t i = 0; i < fuel.size(); ++i) SetAircraft(static_cast<int>(i + 1), weight, drag, fuel[i]);
    }
    CardFlight Card(const std::vector<KneeBoardPilot>* pilots = nullptr, bool campaign = true, int f = 1) {
        return ComputeCardFlight(Mission, ReadFuelSettings(), campaign, f, pilots);
    }
};

const std::vector<FixturePoint> kOneLeg = {{0, 0, 8000, 0, kTakeoff}, {5200, 0, 8000, 450, kLand}};
// 1708 then 1561 lb: 3269 in all; home direct from waypoint 1 is the second leg itself.
const std::vector<FixturePoint> kTwoLegs = {{0, 0, 8000, 0, kTakeoff}, {5200, 0, 8000, 450, kBomb}, {5200, 5200, 8000, 450, kLand}};

// Nine legs of an F-16 at 26000 lb with drag 52, each leg and each way home by the model:
//   leg to   1     2     3     4     5     6     7     8      9
//   fuel     2178  1435  1021  834   870   1047  1261  1504   1465
//   total    2178  3613  4634  5468  6338  7385  8646  10150  11615
//   home     1904  2974  2823  3809  4665  4002  3076  1465
// (home from 1: 100 mi at 350 mph and 4000 ft from 23822 lb; from 8 the last leg itself.)
const std::vector<FixturePoint> kNineLegs = {
    {0, 0, 0, 0, kTakeoff},          {5200, 0, 8000, 450, kNothing},   {10400, 0, 20000, 500, kCap},
    {10400, 5200, 25000, 550, kBomb}, {15600, 5200, 25000, 500, kSead}, {15600, 10400, 20000, 480, kCap},
    {10400, 10400, 12000, 450, kLoiter}, {5200, 10400, 8000, 420, kEscort}, {2600, 5200, 4000, 400, kNothing},
    {0, 0, 0, 350, kLand},
};
const int64_t kNineTotal[] = {2178, 3613, 4634, 5468, 6338, 7385, 8646, 10150};
const int64_t kNineHome[] = {1904, 2974, 2823, 3809, 4665, 4002, 3076, 1465};

}  // namespace

// The headline names the worst band of the flight in its own words; "to spare" only for
// plenty and enough. Margins over the 1708 lb leg.
TEST_F(BriefingModel, HeadlineFollowsTheWorstBand) {
    struct Case {
        std::vector<int> margins;
        FuelBand worst;
        const char* headline;
    } cases[] = {
        {{2501}, FuelBand::Plenty, "The F-16 lands with fuel to spare"},
        {{3000, 1001}, FuelBand::Enough, "Every F-16 lands with fuel to spare"},
        {{3000, 1000}, FuelBand::EnoughUnlessNeglected, "F-16 #2 lands with 1000 lb: enough unless grossly neglected"},
        {{324}, FuelBand::QuiteClose, "F-16 #1 lands with 324 lb: quite close"},
        {{500, 324, 400}, FuelBand::QuiteClose, "F-16s #1, #2 and #3 land with 500, 324 and 400 lb: quite close"},
        {{201, 200, 200}, FuelBand::DangerouslyClose, "F-16s #2 and #3 land with 200 lb each: dangerously close"},
        {{0}, FuelBand::DangerouslyClose, "F-16 #1 lands with 0 lb: dangerously close"},
        {{-1}, FuelBand::NotEnough, "F-16 #1 runs dry on the leg to waypoint 1, 1 lb short on reaching it"},
        {{3000, -5}, FuelBand::NotEnough, "F-16 #2 runs dry on the leg to waypoint 1, 5 lb short on reaching it"},
    };
    for (const Case& c : cases) {
        std::vector<float> fuel;
        for (int m : c.margins) fuel.push_back(static_cast<float>(1708 + m));
        Flight(kOneLeg, fuel);
        CardFlight card = Card();
        FuelBand worst = FuelBand::Plenty;
        for (const CardPlane& p : card.f16s) worst = std::max(worst, p.band);
        EXPECT_EQ(worst, c.worst) << c.headline;
        EXPECT_EQ(card.headline, c.headline);
    }
}

// Exactly 0 lb left is no dry point: the plane lands, in the band dangerously close.
TEST_F(BriefingModel, LandingWithNothingLeftIsNotDry) {
    Flight(kOneLeg, {1708.0f});
    CardFlight card = Card();
    ASSERT_EQ(card.f16s.size(), 1u);
    EXPECT_EQ(card.f16s[0].band, FuelBand::DangerouslyClose);
    EXPECT_EQ(card.f16s[0].dry.waypoint, 0);
    EXPECT_EQ(card.verdicts[0].text, "F-16 #1: lands with 0 lb (needs 1708 lb, carries 1708).");
    Flight(kOneLeg, {1707.0f});
    EXPECT_EQ(Card().f16s[0].dry.waypoint, 1);
}

// Planes short of fuel: "each" only for more than one, and planes dry on different legs named
// apart, the earlier leg first. 3000 lb leave 1292 at waypoint 1 and 269 short at 2, dry 1292 /
// 1561 of the second leg's 100 miles (83); 1000 lb are 708 short at waypoint 1, dry after 1000 /
// 1708 of the first leg (59 miles).
TEST_F(BriefingModel, SeveralShortF16s) {
    struct Case {
        std::vector<float> fuel;
        const char* headline;
    } cases[] = {
        {{3000, 3000}, "F-16s #1 and #2 run dry on the leg to waypoint 2, 269 lb short each on reaching it"},
        {{3000, 5000}, "F-16 #1 runs dry on the leg to waypoint 2, 269 lb short on reaching it"},
        {{3000, 3100}, "F-16s #1 and #2 run dry on the leg to waypoint 2, 269 and 169 lb short on reaching it"},
        {{3000, 1000},
         "F-16 #2 runs dry on the leg to waypoint 1, 708 lb short on reaching it; "
         "F-16 #1 runs dry on the leg to waypoint 2, 269 lb short on reaching it"},
    };
    for (const Case& c : cases) {
        Flight(kTwoLegs, c.fuel);
        EXPECT_EQ(Card().headline, c.headline);
    }
    Flight(kTwoLegs, {3000, 3000});
    CardFlight card = Card();
    ASSERT_EQ(card.verdicts.size(), 1u);
    EXPECT_EQ(card.verdicts[0].text,
              "F-16s #1 and #2: run dry on the leg to waypoint 2, about 83 mi after waypoint 1; 269 lb short each on "
              "reaching waypoint 2 (needs 3269 lb, carries 3000).");
    Flight(kTwoLegs, {1000, 3000});
    card = Card();
    ASSERT_EQ(card.verdicts.size(), 2u);
    EXPECT_EQ(card.verdicts[0].text,
              "F-16 #1: runs dry on the leg to waypoint 1, about 59 mi after the start; 708 lb short on reaching "
              "waypoint 1, 2269 lb by the route's end (needs 3269 lb, carries 1000).");
    EXPECT_EQ(card.f16s[0].shortOnReaching, 708);
    EXPECT_EQ(card.f16s[1].shortOnReaching, 269);
}

// A flight without legs has no route to judge (its band stays plenty); a route whose last
// waypoint is no landing says where it ends, never "lands", and has no turn-back point.
TEST_F(BriefingModel, NoLegsAndNoLanding) {
    Flight({{0, 0, 8000, 0, kTakeoff}}, {6950});
    CardFlight card = Card();
    EXPECT_EQ(card.headline, "This flight has no legs: no route to judge");
    EXPECT_EQ(card.verdicts[0].text, "F-16 #1: no legs to fly (carries 6950).");
    EXPECT_EQ(card.f16s[0].band, FuelBand::Plenty);
    EXPECT_EQ(card.turnBack, "");
    EXPECT_FALSE(card.lastTurnBack);

    const std::vector<FixturePoint> toCap = {{0, 0, 8000, 0, kTakeoff}, {5200, 0, 8000, 450, kCap}};
    struct Case {
        std::vector<float> fuel;
        const char* headline;
    } cases[] = {
        {{3708}, "The F-16 ends at waypoint 1 (CAP) with 2000 lb to spare"},
        {{4708, 3708}, "Every F-16 ends at waypoint 1 (CAP) with 2000 lb or more to spare"},
        {{2032}, "F-16 #1 ends at waypoint 1 (CAP) with 324 lb: quite close"},
        {{2032, 2032}, "F-16s #1 and #2 end at waypoint 1 (CAP) with 324 lb each: quite close"},
    };
    for (const Case& c : cases) {
        Flight(toCap, c.fuel);
        card = Card();
        EXPECT_EQ(card.headline, c.headline);
        EXPECT_FALSE(card.landing);
        EXPECT_EQ(card.turnBack, "No landing waypoint: no turn-back point");
        EXPECT_FALSE(card.lastTurnBack);
        EXPECT_TRUE(card.f16s[0].home.empty());
    }
    Flight(toCap, {3708});
    EXPECT_EQ(Card().verdicts[0].text, "F-16 #1: ends at waypoint 1 (CAP) with 2000 lb (needs 1708 lb, carries 3708).");
}

// Home direct from each waypoint but the last, and the spare it leaves.
TEST_F(BriefingModel, HomeFromHere) {
    Flight(kTwoLegs, {6950});
    CardFlight card = Card();
    ASSERT_EQ(card.f16s[0].home.size(), 1u);
    EXPECT_EQ(card.f16s[0].home[0].waypoint, 1);
    EXPECT_EQ(card.f16s[0].home[0].fuelHome, 1561);
    EXPECT_EQ(card.f16s[0].home[0].spareHome, 6950 - 1708 - 1561);

    Flight(kNineLegs, {14438}, 26000, 52.0f);
    card = Card();
    ASSERT_EQ(card.f16s[0].home.size(), 8u);
    for (int w = 1; w <= 8; ++w) {
        const HomeFigure& h = card.f16s[0].home[w - 1];
        EXPECT_EQ(h.waypoint, w);
        EXPECT_EQ(h.fuelHome, kNineHome[w - 1]) << "waypoint " << w;
        EXPECT_EQ(h.spareHome, 14438 - kNineTotal[w - 1] - kNineHome[w - 1]) << "waypoint " << w;
    }
}

// The last waypoint from which a plane, and every plane of the flight, can still fly home
// direct: a spare of exactly 0 still can. Fuel on arrival plus home (4082, 6587, 7457, 9277,
// 11003, 11387, 11722, 11615) against the load.
TEST_F(BriefingModel, LastTurnBack) {
    struct Case {
        std::vector<float> fuel;
        std::vector<std::optional<int>> planes;
        std::optional<int> flight;
        const char* line;
    } cases[] = {
        {{14438}, {8}, 8, "Turn back no later than waypoint 8"},
        {{11615}, {8}, 8, "Turn back no later than waypoint 8"},
        {{14438, 11000}, {8, 4}, 4, "Turn back no later than waypoint 4"},
        {{14438, 11000, 4000}, {8, 4, std::nullopt}, std::nullopt, "No waypoint from which every F-16 can fly home direct"},
        {{4082}, {1}, 1, "Turn back no later than waypoint 1"},
        {{4081}, {std::nullopt}, std::nullopt, "No waypoint from which the F-16 can fly home direct"},
    };
    for (const Case& c : cases) {
        Flight(kNineLegs, c.fuel, 26000, 52.0f);
        CardFlight card = Card();
        ASSERT_EQ(card.f16s.size(), c.planes.size());
        for (size_t i = 0; i < c.planes.size(); ++i) EXPECT_EQ(card.f16s[i].lastTurnBack, c.planes[i]) << c.line;
        EXPECT_EQ(card.lastTurnBack, c.flight) << c.line;
        EXPECT_EQ(card.turnBack, c.line);
    }
}

// Dry on the first leg: 2000 of its 2178 lb, 92 of 100 miles; on the last: 850 lb left at
// waypoint 8 of the 1465 the last leg burns, 65 of its 112 miles.
TEST_F(BriefingModel, DryOnTheFirstAndTheLastLeg) {
    struct Case {
        float fuel;
        int waypoint;
        int64_t miles, shortOnReaching;
    } cases[] = {{2000, 1, 92, 178}, {11000, 9, 65, 615}};
    for (const Case& c : cases) {
        Flight(kNineLegs, {c.fuel}, 26000, 52.0f);
        const CardPlane p = Card().f16s[0];
        EXPECT_EQ(p.dry.waypoint, c.waypoint) << c.fuel;
        EXPECT_EQ(p.dry.miles, c.miles) << c.fuel;
        EXPECT_EQ(p.shortOnReaching, c.shortOnReaching) << c.fuel;
    }
    Flight(kNineLegs, {11000}, 26000, 52.0f);
    EXPECT_EQ(Card().verdicts[0].text,
              "F-16 #1: runs dry on the leg to waypoint 9, about 65 mi after waypoint 8; 615 lb short on reaching "
              "waypoint 9 (needs 11615 lb, carries 11000).");
}

// The load in words from the fuel carried, and where external fuel, burnt first, is gone:
// 2160 lb within the first leg's 2178 (99 of 100 mi), 5328 lb 694 lb into the fourth leg's
// 834 (83 mi), 7488 lb 103 lb into the seventh leg's 1261 (8 mi).
TEST_F(BriefingModel, TanksAndWhereTheyRunEmpty) {
    struct Case {
        float fuel;
        TankLoad load;
        const char* words;
        int waypoint;
        int64_t miles;
    } cases[] = {
        {6950, TankLoad::Internal, "internal fuel only", 0, 0},
        {9110, TankLoad::Centerline, "one external tank (centerline)", 1, 99},
        {12278, TankLoad::Wings, "two external tanks (underwing pair)", 4, 83},
        {14438, TankLoad::Full, "three external tanks (underwing pair and centerline)", 7, 8},
        {10000, TankLoad::Other, "10000 lb of fuel", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadOf(static_cast<int64_t>(c.fuel)), c.load) << c.words;
        EXPECT_EQ(LoadWords(static_cast<int64_t>(c.fuel)), c.words);
        Flight(kNineLegs, {c.fuel}, 26000, 52.0f);
        const CardPlane p = Card().f16s[0];
        EXPECT_EQ(p.tanksEmpty.waypoint, c.waypoint) << c.words;
        EXPECT_EQ(p.tanksEmpty.miles, c.miles) << c.words;
    }
    Flight(kNineLegs, {12278}, 26000, 52.0f);
    EXPECT_EQ(Card().verdicts[0].load, "Load: two external tanks (underwing pair); tanks empty 83 mi after WP 3");
    // The tanks not yet empty when the route ends: 2160 lb against a 1708 lb route.
    Flight(kOneLeg, {9110});
    EXPECT_EQ(Card().verdicts[0].load, "Load: one external tank (centerline); the tanks still hold fuel at the last waypoint");
}

// The first attack waypoint and its time on target (100 miles at 450 mph: 800 s); none on a
// route of take-off and landing only. The nine legs' first attack is the BOMB of waypoint 3,
// not the CAP before it.
TEST_F(BriefingModel, TimeOnTarget) {
    Flight(kTwoLegs, {6950});
    CardFlight card = Card();
    EXPECT_EQ(card.target, 1);
    EXPECT_EQ(card.timeOnTarget, 800);
    Flight(kOneLeg, {6950});
    EXPECT_FALSE(Card().target);
    Flight(kNineLegs, {14438}, 26000, 52.0f);
    EXPECT_EQ(Card().target, 3);
    for (int code = 0; code <= 13; ++code)
        EXPECT_EQ(IsAttack(code), code == 2 || code == 3 || code == 4 || code == 6 || code == 10 || code == 11 || code == 12)
            << code;
}

TEST(CardTimes, MinutesHoursAndTheClock) {
    struct Case {
        int64_t seconds;
        const char* text;
    } times[] = {{0, "0:00"}, {59, "0:59"}, {3599, "59:59"}, {3600, "1:00:00"}, {5400, "1:30:00"}, {36061, "10:01:01"}};
    for (const Case& c : times) EXPECT_EQ(CardTime(c.seconds), c.text) << c.seconds;
    // --start 23:30: arrivals past midnight start the clock again.
    struct Clock {
        int start;
        int64_t seconds;
        const char* text;
    } clocks[] = {{23 * 60 + 30, 0, "23:30"}, {23 * 60 + 30, 29 * 60 + 59, "23:59"}, {23 * 60 + 30, 30 * 60, "00:00"},
                  {23 * 60 + 30, 45 * 60, "00:15"}, {0, 59, "00:00"}, {9 * 60 + 5, 3600, "10:05"}};
    for (const Clock& c : clocks) EXPECT_EQ(ClockTime(c.start, c.seconds), c.text) << c.seconds;
    EXPECT_EQ(SingleBlanks("The  Juvats   led by"), "The Juvats led by");
}

// The pilots belong to the aircraft as the knee board sheet gives them: pilot j to the j-th
// aircraft of the mission. Flight 1's aircraft 1 is no F-16, so its F-16 (aircraft 2) takes the
// second pilot and flight 2's F-16 the third.
TEST_F(BriefingModel, PilotsByTheMissionsAircraft) {
    Mission.FlightCount = 2;
    Mission.AircraftTotal = 3;
    SetRoute(1, 2, kOneLeg);
    SetRoute(2, 1, kOneLeg);
    Mission.AircraftType[1][1] = 7;
    Mission.AircraftType[1][2] = 3;
    Mission.AircraftType[2][1] = 3;
    for (int n = 1; n <= 3; ++n) SetAircraft(n, 22113, 22.0f, 6950);
    const std::vector<KneeBoardPilot> pilots = {{"KOWALSKI", "Hammer"}, {"REYES", "Dagger"}, {"BRANDT", "Tex"}};
    CardFlight one = Card(&pilots, false, 1), two = Card(&pilots, false, 2);
    ASSERT_EQ(one.f16s.size(), 1u);
    EXPECT_EQ(one.f16s[0].aircraft, 2);
    EXPECT_EQ(one.f16s[0].pilot.name, "REYES");
    EXPECT_EQ(one.f16s[0].pilot.callSign, "Dagger");
    EXPECT_EQ(two.f16s[0].pilot.name, "BRANDT");
    EXPECT_EQ(one.verdicts[0].text, "F-16 #2 Dagger (REYES): lands with 5242 lb (needs 1708 lb, carries 6950).");
    // Flight 1 has an F-16, so no flight of this mission is an aggressor.
    EXPECT_TRUE(AggressorLines(Mission, false).empty());
    Mission.AircraftType[1][2] = 7;
    const std::vector<std::string> aggressors = AggressorLines(Mission, false);
    ASSERT_EQ(aggressors.size(), 1u);
    EXPECT_EQ(aggressors[0], "Flight 1 (2 aircraft, no F-16): WP 1 13:20");
}

namespace {

std::vector<std::pair<std::string, bool>> Heads(const std::vector<PageBlock>& blocks) {
    std::vector<std::pair<std::string, bool>> heads;
    for (const PageBlock& b : blocks) heads.push_back({b.lines.empty() ? std::string() : b.lines.front(), b.withNext});
    return heads;
}

bool Starts(const std::string& line, const char* with) { return line.rfind(with, 0) == 0; }

}  // namespace

// The briefing's report pages break only between blocks: a flight's heading stays with what
// follows it, and in the timing report a flight's totals with its last leg.
TEST_F(BriefingModel, ReportBlocksKeepHeadingsAndTotals) {
    Mission.FlightCount = 2;
    SetRoute(1, 1, {{0, 0, 0, 0, kTakeoff}, {1300, 0, 0, 450, kCap}, {3900, 0, 0, 450, kLand}});
    SetRoute(2, 1, {{0, 0, 0, 0, kTakeoff}, {3120, 0, 0, 360, kBomb}});
    Mission.AircraftTotal = 2;
    SetAircraft(1, 22113, 22.0f, 6950);
    SetAircraft(2, 22113, 22.0f, 6950);
    std::vector<std::pair<std::string, bool>> timing;
    bool byFlight = false;
    for (const auto& h : Heads(ReportBlocks(BuildTimingReport(Mission), true))) {
        if (Starts(h.first, "Flight 1 consists")) byFlight = true;
        if (byFlight) timing.push_back({h.first.substr(0, 20), h.second});
    }
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Flight 1 consists of", true}, {"Start:          Acti", true}, {"To Waypoint 1 : 25 m", false},
        {"To Waypoint 2 : 50 m", true}, {"Total Time for this ", false}, {"Flight 2 consists of", true},
        {"Start:          Acti", true}, {"To Waypoint 1 : 60 m", true}, {"Total Time for this ", false},
    };
    EXPECT_EQ(timing, expected);

    // The fuel reports: a flight's heading (with the rule above it) goes with its first plane.
    int headings = 0;
    for (const PageBlock& b : ReportBlocks(BuildCampaignDetailedReport(Mission, ReadFuelSettings(), ""), false)) {
        for (const std::string& l : b.lines)
            if (Starts(l, "Flight ") && l.find(" consists of ") != std::string::npos) {
                EXPECT_TRUE(b.withNext) << l;
                ++headings;
            }
        if (Starts(b.lines.front(), "Flight:")) {
            EXPECT_FALSE(b.withNext) << b.lines.front();
        }
    }
    EXPECT_GE(headings, 2);
}

// The route and time line pages spell each action as its name; a knee board line longer than
// the printer's 80 columns wraps at a blank, its indent kept, where the printer runs it on.
TEST(BriefingTexts, ActionKeyAndWrappedSheetLines) {
    EXPECT_EQ(ActionKey(),
              "A ANTISHIP, B BOMB, C CAS, D S & D, E ESCORT, H SEADSHIP, I INTERCEPT, L LAND, N NOTHING, O LOITER, "
              "P CAP, S SEAD, T TAKEOFF or the start, ? other");
    const std::string line = "     The Juvats led by Maj. Kowalski of the Wild Weasels are fighting in Korea tonight again.";
    ASSERT_GT(line.size(), 80u);
    const std::vector<std::string> expected = {"     The Juvats led by Maj. Kowalski of the Wild Weasels are fighting in Korea",
                                               "     tonight again."};
    EXPECT_EQ(WrappedAtBlanks(line, 80), expected);
    EXPECT_EQ(WrappedAtBlanks(std::string(80, 'x'), 80), std::vector<std::string>{std::string(80, 'x')});
    EXPECT_EQ(WrappedAtBlanks(std::string(85, 'x'), 80),
              (std::vector<std::string>{std::string(80, 'x'), std::string(5, 'x')}));
}
