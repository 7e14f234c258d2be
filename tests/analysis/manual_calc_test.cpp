// The manual calculator's arithmetic over its 62 field texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/manual_calc.h"
#include "shell/reset_all.h"
#include "state/state.h"

// The report of the example route: the defaults and a WAYPOINT 1 distance of 100.
std::vector<std::string> ExpectedExampleReport() {
    // WAYPOINT 2 to 8 have no distance, so their fuel and total columns stay blank while altitude
    // and speed are still printed. Computed texts bring their own leading blank, which is why two
    // blanks stand before 1874 in the total's sentence.
    return {
        "",
        "          F-16 WEIGHT AT TAKEOFF:  22113         DRAG FACTOR:  22",
        "",
        "         ALT    SPEED   DISTANCE   FUEL/LEG   DISTANCE TOTAL  FUEL TOTAL",
        "TAKEOFF: 0       250      XXXX      XXXXXX       XXXXXX        XXXXXX",
        "WYPT 1:   8000    450      100       1874         100           1874",
        "WYPT 2:  8000    450                                           ",
        "WYPT 3:  8000    450                                           ",
        "WYPT 4:  8000    450                                           ",
        "WYPT 5:  8000    450                                           ",
        "WYPT 6:  8000    450                                           ",
        "WYPT 7:  8000    450                                           ",
        "WYPT 8:  0       300                                           ",
        "                                   ",
        "     THE TOTAL FUEL REQUIRED IS  1874 POUNDS.  THIS AMOUNT OF FUEL",
        "     WILL BE PROVIDED BY THE FOLLOWING MINIMUM TANK/TANK COMBINATION.",
        "     X INTERNAL     CENTERLINE     WING     OUT OF RANGE",
        "     THE ABOVE TANK/COMBINATION PROVIDES 6950 POUNDS OF FUEL.",
    };
}

namespace {

// Field numbers of WAYPOINT k's altitude, speed, distance, fuel per leg, distance total, fuel total.
int Alt(int k) { return 9 + 6 * (k - 1); }
// Each row takes six consecutive fields from 9 on: row 1 is 9 to 14 and row 8 is 51 to 56. The
// tests below also use the landing row's numbers directly, 51 for its altitude and 56 for its fuel
// total. After the rows come the overall total in 57, the tank marks in 58 to 61 and the fuel
// provided in 62.
int Spd(int k) { return Alt(k) + 1; }
int Dist(int k) { return Alt(k) + 2; }
int Leg(int k) { return Alt(k) + 3; }
int DistTotal(int k) { return Alt(k) + 4; }
int FuelTotal(int k) { return Alt(k) + 5; }

class ManualCalc : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests switch the global Settings to another flight model, and ReadFuelSettings is
        // called again for each pass, so the settings must be back at their defaults before the
        // next test.
        ResetAll();
        ManualDefaults(form);
    }
    // The user types `text` into field n and leaves it.
    void Type(int n, const std::string& s) {
        // The text goes in raw, and ManualCompute then replaces it with the limited value and
        // computes the rows it reaches. The field number tells it what was edited: 0 asks for the
        // whole form.
        form.Fields[n] = s;
        ManualCompute(form, n, ReadFuelSettings());
    }
    // This gives a reference, so a test can fill several fields without starting a pass. A value
    // that must outlive a later pass has to be copied out first.
    std::string& F(int n) { return form.Fields[n]; }
    ManualFieldsState form;
};

TEST_F(ManualCalc, DefaultsShowTheFormOfAFirstVisit) {
    EXPECT_EQ(F(1), "22113");
    EXPECT_EQ(F(2), "22");
    EXPECT_EQ(F(3), "0");
    EXPECT_EQ(F(4), "250");
    EXPECT_EQ(F(5), "XXXX");
    for (int n = 6; n <= 8; ++n) EXPECT_EQ(F(n), "XXXXXX");
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(F(Alt(k)), "8000");
        EXPECT_EQ(F(Spd(k)), "450");
        EXPECT_EQ(F(Dist(k)), "");
    }
    EXPECT_EQ(F(51), "0");
    EXPECT_EQ(F(52), "300");
    // The total, the tank marks and the fuel provided are empty texts, not zeros, until a row has
    // been computed.
    for (int n = 57; n <= 62; ++n) EXPECT_EQ(F(n), "");
}

TEST_F(ManualCalc, OneLegOfTheExampleRoute) {
    Type(Dist(1), "100");
    EXPECT_EQ(F(Leg(1)), " 1874");
    EXPECT_EQ(F(DistTotal(1)), " 100");
    EXPECT_EQ(F(FuelTotal(1)), " 1874");
    EXPECT_EQ(F(57), " 1874");
    EXPECT_EQ(F(58), "X");
    EXPECT_EQ(F(59), "");
    EXPECT_EQ(F(60), "");
    EXPECT_EQ(F(61), "");
    EXPECT_EQ(F(62), " 6950");
    EXPECT_EQ(F(Leg(2)), "");  // WAYPOINT 2 has no distance yet
    EXPECT_EQ(ManualReportLines(form), ExpectedExampleReport());
}

TEST_F(ManualCalc, TypedValuesAreLimited) {
    struct Case {
        int field;
        std::string typed, shown;
    };
    // The cases imply these ranges: waypoint altitude 100 to 70000, take-off altitude 0 to 70000,
    // speed 160 to 1200, distance 0 to 225, weight 22113 to 40000, drag 22 to 600. Altitudes go to
    // whole hundreds with halves to even, so 8050 becomes 8000 and 50 becomes 0. Text that is no
    // number ends at the lower limit, and huge numbers at the upper one. Weight and drag are
    // written back without a leading blank.
    const std::vector<Case> cases = {
        {Alt(1), "8050", " 8000"},    {Alt(1), "99", " 100"},         {Alt(1), "0", " 100"},
        {Alt(1), "75000", " 70000"},  {Alt(1), "-500", " 100"},       {Alt(1), "ABC", " 100"},
        {3, "50", " 0"},              {3, "-700", " 0"},              {3, "99999", " 70000"},
        {Spd(1), "100", " 160"},      {Spd(1), "1500", " 1200"},      {Spd(1), "-9", " 160"},
        {Dist(1), "300", " 225"},     {Dist(1), "-40", " 0"},
        {Dist(1), "99999999999999999999", " 225"},
        {1, "50000", "40000"},        {1, "10000", "22113"},          {1, "XXXX", "22113"},
        {1, "99999999999999999999", "40000"},
        {2, "5", "22"},               {2, "900", "600"},              {2, "99999", "600"},
        {2, "-3", "22"},              {2, "600", "600"},              {2, "601", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " '" + c.typed + "'");
        // Each case starts from a fresh form, so that a value limited in one case cannot change
        // the next. The distance of 100 completes row 1, and the distance cases then overwrite it.
        ManualDefaults(form);
        F(Dist(1)) = "100";
        Type(c.field, c.typed);
        EXPECT_EQ(F(c.field), c.shown);
        // Whatever was typed, the leg is computed and its fuel is never negative.
        ASSERT_FALSE(F(Leg(1)).empty());
        // A positive result has a blank in this place, so a minus sign can only stand first. The
        // check for an empty text comes before it, since an empty text would pass here unnoticed.
        EXPECT_NE(F(Leg(1))[0], '-');
    }
}

TEST_F(ManualCalc, NegativeDistanceBurnsNoFuel) {
    Type(Dist(1), "-40");
    // A distance of 0 still counts as a complete row: it gives a total of 0 and marks the internal
    // tank, whereas an empty distance leaves all of these empty.
    EXPECT_EQ(F(Leg(1)), " 0");
    EXPECT_EQ(F(FuelTotal(1)), " 0");
    EXPECT_EQ(F(57), " 0");
    EXPECT_EQ(F(58), "X");
}

TEST_F(ManualCalc, ARecomputePassRunsEveryCompleteRow) {
    for (int k = 1; k <= 4; ++k) F(Dist(k)) = "100";
    ManualCompute(form, 0, ReadFuelSettings());
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(F(FuelTotal(k)).empty()) << k;
    EXPECT_EQ(F(Leg(1)), " 1874");
    EXPECT_EQ(F(DistTotal(4)), " 400");
    EXPECT_EQ(F(Leg(5)), "");
    // Row 5 has no distance, so the pass ends there and the overall total is that of the last
    // computed row.
    EXPECT_EQ(F(57), F(FuelTotal(4)));
}

TEST_F(ManualCalc, EmptyingADistanceEmptiesTheRowsBehindIt) {
    for (int k = 1; k <= 8; ++k) F(Dist(k)) = "100";
    ManualCompute(form, 0, ReadFuelSettings());
    ASSERT_EQ(F(57), F(FuelTotal(8)));
    ASSERT_FALSE(F(56).empty());
    // Rows 4 to 8 still hold their distances, but their totals build on row 3, so they must be
    // emptied too. The overall total falls back to row 2.
    Type(Dist(3), "");
    for (int k = 3; k <= 8; ++k) {
        EXPECT_EQ(F(Leg(k)), "") << k;
        EXPECT_EQ(F(DistTotal(k)), "") << k;
        EXPECT_EQ(F(FuelTotal(k)), "") << k;
    }
    EXPECT_FALSE(F(FuelTotal(2)).empty());
    EXPECT_EQ(F(57), F(FuelTotal(2)));
}

TEST_F(ManualCalc, EditingALaterRowLeavesTheRowsAboveAlone) {
    for (int k = 1; k <= 3; ++k) F(Dist(k)) = "100";
    ManualCompute(form, 0, ReadFuelSettings());
    std::string row2Before = F(Leg(2));
    // The rows the pass reaches show the new model; the rows above keep theirs.
    Settings.FlightModel = {1, "Moderate"};
    // The speed is the one already there, so the new flight model alone can change row 2. Row 3's
    // distance total of 300 shows that the pass still adds to the untouched totals of row 1.
    Type(Spd(2), "450");
    EXPECT_EQ(F(Leg(1)), " 1874");
    EXPECT_EQ(F(FuelTotal(1)), " 1874");
    EXPECT_NE(F(Leg(2)), row2Before);
    EXPECT_EQ(F(DistTotal(3)), " 300");
}

TEST_F(ManualCalc, RecomputeAfterAModelChangeReachesAllEightRows) {
    for (int k = 1; k <= 8; ++k) F(Dist(k)) = "100";
    ManualCompute(form, 0, ReadFuelSettings());
    std::string landingLeg = F(Leg(8));
    Settings.FlightModel = {1, "Moderate"};
    ManualCompute(form, 0, ReadFuelSettings());
    EXPECT_EQ(F(Leg(1)), " 1630");  // 1874 x 0.8695652, rounded
    EXPECT_NE(F(Leg(8)), landingLeg);
    EXPECT_EQ(F(DistTotal(8)), " 800");
    EXPECT_EQ(F(57), F(56));
}

TEST_F(ManualCalc, TheLandingTakesTheTakeoffAltitude) {
    for (int k = 1; k <= 8; ++k) F(Dist(k)) = "100";
    ManualCompute(form, 0, ReadFuelSettings());
    EXPECT_EQ(F(51), " 100");  // take-off at 0, and a waypoint flies at least at 100
    // The pass starts before the user types the new take-off altitude.
    ManualPassState pass;
    // The start and the steps are called separately here because Type would store the new altitude
    // before the pass begins.
    ManualStartPass(form, pass);
    F(3) = "5000";
    ManualRunSteps(form, pass, 3, ReadFuelSettings());
    EXPECT_EQ(F(3), " 5000");
    EXPECT_EQ(F(51), " 5000");
    EXPECT_EQ(F(57), F(56));
}

TEST_F(ManualCalc, TankMarksFollowTheTotal) {
    struct Case {
        std::string total, landing;
        const char* marks;  // INTERNAL, CENTERLINE, WING, OUT OF RANGE
        std::string provided;
    };
    // The limits are sums of tank contents: 6950 internal, 2160 more with the centerline tank
    // (9110), 5328 more with the wing tanks (12278), and 14438 with both. Each limit itself still
    // fits, and one pound more moves to the next combination. Beyond 14438 only OUT OF RANGE is
    // marked and no amount is provided. An empty total marks nothing.
    const std::vector<Case> cases = {
        {" 6950", "", "X   ", " 6950"},   {" 6951", "", "XX  ", " 9110"},
        {" 9110", "", "XX  ", " 9110"},   {" 9111", "", "X X ", " 12278"},
        {" 12278", "", "X X ", " 12278"}, {" 12279", "", "XXX ", " 14438"},
        {" 14438", "", "XXX ", " 14438"}, {" 14439", "", "   X", ""},
        {" 9111", " 9111", "X X ", " 12278"}, {" 14439", " 14439", "   X", ""},
        // All eight rows computed: WAYPOINT 8's total is the total, on each edge.
        {" 6950", " 6950", "X   ", " 6950"},   {" 9110", " 9110", "XX  ", " 9110"},
        {" 12278", " 12278", "X X ", " 12278"}, {" 14438", " 14438", "XXX ", " 14438"},
        {"", "", "    ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("total '" + c.total + "' landing '" + c.landing + "'");
        ManualDefaults(form);
        // All eight distances are filled so that no row counts as missing its input when the total
        // is chosen.
        for (int k = 1; k <= 8; ++k) F(Dist(k)) = "10";
        F(56) = c.landing;
        F(57) = c.total;
        ManualCompute(form, 57, ReadFuelSettings());  // no input row: straight to the tank step
        for (int i = 0; i < 4; ++i) EXPECT_EQ(F(58 + i), c.marks[i] == 'X' ? "X" : "") << i;
        EXPECT_EQ(F(62), c.provided);
    }
}

TEST_F(ManualCalc, ClearingLeavesWeightAndDragEmptyAndComputesNothing) {
    Type(Dist(1), "100");
    ManualClearAll(form);
    EXPECT_EQ(F(1), "");
    EXPECT_EQ(F(2), "");
    EXPECT_EQ(F(3), "0");
    EXPECT_EQ(F(4), "250");
    EXPECT_EQ(F(5), "XXXX");
    EXPECT_EQ(F(8), "XXXXXX");
    EXPECT_EQ(F(Alt(1)), "");
    F(Alt(1)) = "8000";
    F(Spd(1)) = "450";
    // Row 1 is now complete, but weight and drag are still empty, so nothing is computed. The
    // empty weight also stays empty and is not raised to 22113, unlike the typed text XXXX in the
    // limits test.
    Type(Dist(1), "100");
    EXPECT_EQ(F(Leg(1)), "");
    EXPECT_EQ(F(57), "");
    for (int n = 58; n <= 62; ++n) EXPECT_EQ(F(n), "") << n;
    EXPECT_EQ(F(1), "");
}

TEST_F(ManualCalc, AWholeTextStaysWhenWiderThanItsField) {
    F(Dist(1)) = "100";
    Type(Alt(1), "75000");
    std::vector<std::string> lines = ManualReportLines(form);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[5].substr(0, 15), "WYPT 1:   70000");
}

}  // namespace
