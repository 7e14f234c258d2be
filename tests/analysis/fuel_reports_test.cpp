/*
 * Pins the wording of the fuel reports, blanks included, together with the figures behind them.
 * Most tests fill the shared Mission, pass it with freshly read fuel settings to a report builder
 * and compare the returned lines, either as a whole or at fixed indexes that hold only while the
 * lines above them keep their number. Changes to counts or settings come after the helper that
 * lays out the mission and before the builder call, so the builder sees them. The fuel bars,
 * verdicts, text cutting and route figures are also called directly, to reach their limits without
 * a mission around them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/fuel_model.h"
#include "analysis/fuel_reports.h"
#include "report_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Every leg here is flown at 450 mph and 8000 ft: a clean F-16 at 22113 lb burns 1708 lb on
// 100 miles, 7684 on 450 miles (5200 and 23400 map units).
const std::string kRule = Times("─", 76);

// The amount is passed with its surrounding blanks, as in " 6950 ", because a printed number keeps
// a blank in front (the place of a minus sign) and one behind; without them the whole-line
// comparisons fail.
std::string Loaded(int chars, const char* amount) { return "Fuel Loaded   :" + Times("▒", chars) + amount; }
std::string Required(int chars, const char* amount) { return "Fuel Required :" + Times("▓", chars) + amount; }

// The tests write to the global Mission and Settings, so each must start from a reset; otherwise
// the flight model or the counts of one test would leak into the next.
class FuelReports : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
};

// The leg runs along one axis, so its length is simply mapUnits / 52 miles: 5200 gives 100. Both
// ends lie at 8000 ft, which makes the average altitude 8000 as well. The helper does not reset
// anything itself, so a loop that also alters counts or routes has to call ResetAll first.
void OneLegCampaign(int16_t mapUnits, float fuel) {
    Mission.FlightCount = 1;
    Mission.AircraftTotal = 1;
    SetRoute(1, 1, {{0, 0, 8000, 0, 9}, {mapUnits, 0, 8000, 450, 1}});
    SetAircraft(1, 22113, 22.0f, fuel);
}

// Red Flag: flight 1 holds a non-F-16 (n = 1) and an F-16 (n = 2); flight 2 one F-16 (n = 3).
void TwoFlightRedFlag() {
    Mission.FlightCount = 2;
    Mission.AircraftTotal = 3;
    Mission.F16Count = 2;
    SetRoute(1, 2, {{0, 0, 8000, 0, 9}, {5200, 0, 8000, 450, 4}});
    SetRoute(2, 1, {{0, 0, 8000, 0, 9}, {23400, 0, 8000, 450, 4}});
    Mission.AircraftType[1][1] = 1;
    Mission.AircraftType[1][2] = 3;
    Mission.AircraftType[2][1] = 3;
    // The figures of n = 1 differ widely from those of the F-16s, so a report that took the wrong
    // running index would show 30000 lb or drag 400 in an F-16's lines.
    SetAircraft(1, 30000, 400.0f, 6950.0f);
    SetAircraft(2, 22113, 22.0f, 9110.0f);
    SetAircraft(3, 22113, 22.0f, 6950.0f);
}

}  // namespace

TEST_F(FuelReports, DetailedTellsTheWaypointCountLessOneEvenForNone) {
    // The heading gives the file's count less one in the number form; counts below 0 are
    // walked as no waypoints and told as none.
    const struct {
        // For a count of 0 the minus sign of -1 takes the place of the leading blank, hence
        // "are-1" without a gap. A count of -1 does not print -2 but 0, so the two cases have to
        // stay apart.
        int16_t count;
        const char* line;
    } cases[] = {{0, "There are-1 Waypoints."}, {1, "There are 0 Waypoints."}, {3, "There are 2 Waypoints."},
                 {-1, "There are 0 Waypoints."}};
    for (const auto& c : cases) {
        ResetAll();
        OneLegCampaign(5200, 6950.0f);
        // Three real points stand behind the count, so the count of 3 walks filled waypoints only.
        // The count is overwritten after SetRoute, because the other tests leave it to SetRoute to
        // set; in the opposite order the case's value could be lost.
        SetRoute(1, 1, {{0, 0, 8000, 0, 9}, {5200, 0, 8000, 450, 1}, {5200, 5200, 8000, 450, 5}});
        Mission.WaypointCount[1] = c.count;
        Lines report = BuildCampaignDetailedReport(Mission, ReadFuelSettings(), "");
        EXPECT_NE(std::find(report.begin(), report.end(), c.line), report.end()) << c.count;
    }
}

// With 5242 lb to spare the summary has nothing to say about the plane: no verdict follows the
// bars, only two blank lines.
TEST_F(FuelReports, CampaignSummaryOfOneCleanF16) {
    OneLegCampaign(5200, 6950.0f);
    Lines expected = {
        "There is 1 Flight on this Mission.",
        "The HiFi/Complex flight model was used for this report.",
        kRule,
        "Flight 1 consists of 1 F-16.",
        "F-16 # 1   Weight: 22113   Drag Factor: 22   Total Distance: 100 ",
        Loaded(27, " 6950 "),
        Required(7, " 1708 "),
        "",
        "",
    };
    EXPECT_EQ(BuildCampaignSummaryReport(Mission, ReadFuelSettings()), expected);
}

// Distance and fuel are summed over the legs: 100 + 100 miles and 1708 + 1561 = 3269 lb. The
// margin of 6950 - 3269 = 3681 lb then selects the "plenty" sentence. The squadron's line comes
// from the mission record, while the text under "The Mission is:" is the builder's third argument.
TEST_F(FuelReports, CampaignDetailedCarriesTheWeightFromLegToLeg) {
    Mission.FlightCount = 1;
    Mission.AircraftTotal = 1;
    Mission.MissionDescription = "The Blue Eagles led by Capt. Ace Kuwait";
    SetRoute(1, 1, {{0, 0, 8000, 0, 9}, {5200, 0, 8000, 450, 1}, {5200, 5200, 8000, 450, 5}});
    SetAircraft(1, 22113, 22.0f, 6950.0f);
    // The second leg starts at 22113 - 1708 = 20405 lb and burns 1561.
    Lines expected = {
        "There is 1 Flight on this Mission.",
        "The HiFi/Complex flight model was used for this report.",
        "The Blue Eagles led by Capt. Ace Kuwait",
        "",
        "The Mission is:",
        "Strike the bridge.",
        "",
        kRule,
        "Flight 1 consists of 1 F-16.",
        "There are 2 Waypoints.",
        "",
        "Flight: 1   F-16 #: 1   At Takeoff:  Weight: 22113 lbs. Drag Factor: 22 ",
        "",
        "     - To Waypoint 1 : 100 miles. Avg. altitude: 8000      Speed: 450 ",
        "       Fuel Required : 1708 lbs.     Fuel Total: 1708 lbs.",
        "     - To Waypoint 2 : 100 miles. Avg. altitude: 8000      Speed: 450 ",
        "       Fuel Required : 1561 lbs.     Fuel Total: 3269 lbs.",
        "",
        "The Total Distance for this Flight is 200 miles.",
        "The Total Fuel projected for this Flight is 3269 lbs.",
        "This F-16 is currently carrying 6950 lbs. of fuel.",
        Loaded(27, " 6950 "),
        Required(13, " 3269 "),
        "This plane has plenty of fuel for its flight.",
        Times("═", 76),
    };
    EXPECT_EQ(BuildCampaignDetailedReport(Mission, ReadFuelSettings(), "Strike the bridge."), expected);
}

// The number printed after "Aircraft #" starts again at 1 in each flight, but weight, drag and
// fuel are looked up by an index that runs through the whole mission. Flight 2's aircraft # 1 is
// therefore n = 3. If the index did not advance past the other type, flight 1's F-16 would show n
// = 1's 30000 lb. Flight 2 needs 7684 lb and carries 6950; as 7684 is within the 9110 lb of a
// centerline load, that tank is the one advised.
TEST_F(FuelReports, RedFlagSummarySkipsOtherTypesButKeepsTheirRunningIndex) {
    TwoFlightRedFlag();
    Lines expected = {
        "There are 2 Flights on this Mission.",
        "The HiFi/Complex flight model was used for this report.",
        "There are 3 aircraft;  2 of these are F-16s.",
        kRule,
        "Flight 1 consists of 2 aircraft.",
        "",
        "Aircraft # 2 is an F-16.",
        "  Weight: 22113   Drag Factor: 22   Total Distance: 100 ",
        Loaded(35, " 9110 "),
        Required(7, " 1708 "),
        "",
        kRule,
        "Flight 2 consists of 1 aircraft.",
        "",
        "Aircraft # 1 is an F-16.",
        "  Weight: 22113   Drag Factor: 22   Total Distance: 450 ",
        Loaded(27, " 6950 "),
        Required(29, " 7684 "),
        "                ***THIS PLANE DOES NOT HAVE ENOUGH FUEL!***",
        "An additional Fuel Tank (Centerline as a minimum) should be loaded.",
        "",
    };
    EXPECT_EQ(BuildRedFlagSummaryReport(Mission, ReadFuelSettings()), expected);
}

// The same mission as in the summary test, now with leg lines and the full verdict for each F-16.
// The box is 74 characters wide inside: 18 blanks, 37 of text and 19 blanks. Its first empty row
// alone carries three more blanks after the right border, and the comparison insists on them.
TEST_F(FuelReports, RedFlagDetailedWithLegLinesBoxAndAdvice) {
    TwoFlightRedFlag();
    Lines expected = {
        "There are 2 Flights on this Mission.",
        "The HiFi/Complex flight model was used for this report.",
        "There are 3 aircraft;  2 of these are F-16s.",
        kRule,
        "Flight 1 consists of 2 aircraft.",
        "",
        "Aircraft # 2 is an F-16.",
        "  Weight: 22113   Drag Factor: 22 ",
        "     - To Waypoint 1 : 100 miles. Avg. altitude: 8000      Speed: 450 ",
        "       Fuel Required : 1708 lbs.     Fuel Total: 1708 lbs.",
        "Total Distance: 100    Fuel Req'd: 1708    Fuel Loaded: 9110 ",
        Loaded(35, " 9110 "),
        Required(7, " 1708 "),
        "This plane has plenty of fuel for its flight.",
        "",
        kRule,
        "Flight 2 consists of 1 aircraft.",
        "",
        "Aircraft # 1 is an F-16.",
        "  Weight: 22113   Drag Factor: 22 ",
        "     - To Waypoint 1 : 450 miles. Avg. altitude: 8000      Speed: 450 ",
        "       Fuel Required : 7684 lbs.     Fuel Total: 7684 lbs.",
        "Total Distance: 450    Fuel Req'd: 7684    Fuel Loaded: 6950 ",
        Loaded(27, " 6950 "),
        Required(29, " 7684 "),
        "",
        text::Cp437("╔") + Times("═", 74) + text::Cp437("╗"),
        text::Cp437("║") + Blanks(74) + text::Cp437("║") + "   ",
        text::Cp437("║") + Blanks(18) + "THIS PLANE DOES NOT HAVE ENOUGH FUEL!" + Blanks(19) + text::Cp437("║"),
        text::Cp437("║") + Blanks(74) + text::Cp437("║"),
        text::Cp437("╚") + Times("═", 74) + text::Cp437("╝"),
        "",
        "An additional Fuel Tank (Centerline as a minimum) should be taken",
        "on this flight.  Once it's added, you should reanalyze the flight.",
        "",
    };
    EXPECT_EQ(BuildRedFlagDetailedReport(Mission, ReadFuelSettings()), expected);
}

TEST_F(FuelReports, SingularHeaderLinesAndZeroCounts) {
    OneLegCampaign(5200, 6950.0f);
    // The Red Flag reports select planes by type, so the type must be set here, which the campaign
    // tests do not need.
    Mission.AircraftType[1][1] = 3;
    Mission.F16Count = 1;
    Lines lines = BuildRedFlagSummaryReport(Mission, ReadFuelSettings());
    // An ASSERT ends the test at once, so the indexes below are never read from a report that is
    // too short.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "There is 1 Flight on this Mission.");
    EXPECT_EQ(lines[2], "There is 1 aircraft;  1 of these is an F-16.");

    Mission.F16Count = 0;
    // Without an F-16 the flight vanishes altogether: neither its rule nor its heading is printed,
    // and the report ends after the three header lines.
    Mission.AircraftType[1][1] = 1;
    lines = BuildRedFlagDetailedReport(Mission, ReadFuelSettings());
    EXPECT_EQ(lines, (Lines{"There is 1 Flight on this Mission.",
                            "The HiFi/Complex flight model was used for this report.",
                            "There is 1 aircraft;  0 of these are F-16s."}));
    // The header takes the total from its own field and does not count the planes: flight 1 still
    // holds one, yet the line says 0. Zero takes the plural form.
    Mission.AircraftTotal = 0;
    EXPECT_EQ(BuildRedFlagSummaryReport(Mission, ReadFuelSettings())[2], "There are 0 aircraft;  0 of these are F-16s.");
}

TEST_F(FuelReports, FlightModelNameAndItsFuel) {
    OneLegCampaign(5200, 6950.0f);
    // The setting changes two things: the name in the header and the fuel itself, 1485 lb instead
    // of 1708 on the same leg. ReadFuelSettings is called after the change, so that the new model
    // reaches the report.
    Settings.FlightModel = {1, "Moderate"};
    Lines lines = BuildCampaignSummaryReport(Mission, ReadFuelSettings());
    EXPECT_EQ(lines[1], "The Moderate flight model was used for this report.");
    EXPECT_EQ(lines[6], Required(6, " 1485 "));
}

// At 52 map units to the mile, 545 units are 10.48 miles and give 10. 546 are exactly 10.5, and
// the half goes to the even number, again 10. 547 are 10.52 and give 11. A rounding that takes
// halves up would fail on 546.
TEST_F(FuelReports, LegDistancesRoundTwice) {
    const struct {
        int16_t units;
        const char* line;
    } cases[] = {
        {520, "     - To Waypoint 1 : 10 miles.  Avg. altitude: 8000      Speed: 450 "},
        {545, "     - To Waypoint 1 : 10 miles.  Avg. altitude: 8000      Speed: 450 "},
        {546, "     - To Waypoint 1 : 10 miles.  Avg. altitude: 8000      Speed: 450 "},
        {547, "     - To Waypoint 1 : 11 miles.  Avg. altitude: 8000      Speed: 450 "},
    };
    for (const auto& c : cases) {
        ResetAll();
        OneLegCampaign(c.units, 6950.0f);
        // The first leg line is at index 13 only because the mission text "x" fills exactly one
        // line; a longer text would push it down.
        EXPECT_EQ(BuildCampaignDetailedReport(Mission, ReadFuelSettings(), "x")[13], c.line) << c.units;
    }
}

TEST_F(FuelReports, AverageAltitudeOfALegAndTheEmptyWeightFloorCarriedOn) {
    Mission.FlightCount = 1;
    Mission.AircraftTotal = 1;
    // Both legs are 50 miles at 300 mph with the same average altitude, so only the starting
    // weight could make their fuel differ.
    SetRoute(1, 1, {{0, 0, 0, 0, 9}, {2600, 0, 300, 300, 1}, {5200, 0, 0, 300, 5}});
    SetAircraft(1, 15000, 22.0f, 6950.0f);
    Lines lines = BuildCampaignDetailedReport(Mission, ReadFuelSettings(), "x");
    // (0 + 300) / 2 = 150; (300 + 0) / 2 = 150.
    EXPECT_EQ(lines[13], "     - To Waypoint 1 : 50 miles.  Avg. altitude: 150       Speed: 300 ");
    // 15000 lb is raised to 15162 for the first leg; the second starts at 15162 less its fuel,
    // which is below the floor again, so both legs burn what 15162 lb burns at 150 ft.
    EXPECT_EQ(lines[14].substr(0, 28), lines[16].substr(0, 28));
}

// The expected lengths fit one character plus one more for each full 267 lb: 14417 lb hold 53 full
// steps and give 54, while 14418 = 54 * 267 give 55. A total of 0 or less still gets one
// character. 15000 lb are more than the largest load of 14438, so the bar stops at 54 and ">"
// takes the 55th place.
TEST_F(FuelReports, FuelBarLengths) {
    const struct {
        float capacity;
        int64_t total;
        int loaded, required;
        const char* end;
    } cases[] = {
        {6950.0f, 100, 27, 1, " 100 "},       {9110.0f, 7000, 35, 27, " 7000 "},
        {12278.0f, 14417, 46, 54, " 14417 "}, {14438.0f, 14418, 55, 55, " 14418 "},
        {14438.0f, 14438, 55, 55, " 14438 "}, {14438.0f, 15000, 55, 54, "> 15000 "},
        {6950.0f, -20, 27, 1, "-20 "},
    };
    for (const auto& c : cases) {
        // The loaded bar ends with the capacity as a whole number in the printed form; the
        // required bar's ending is given by the case, since it may open with ">" or a minus sign.
        Lines expected = {"Fuel Loaded   :" + Times("▒", c.loaded) + text::Printed(text::RoundEven(c.capacity)),
                          "Fuel Required :" + Times("▓", c.required) + c.end};
        EXPECT_EQ(FuelBarLines(c.capacity, c.total), expected) << c.total;
    }
}

// Carried less required picks the band: 2501 lb is plenty, 2500 and 1110 are enough, 1000 is
// enough unless neglected, 500 is quite close, 200 and 0 are dangerously close. Below 0 the advice
// follows from the fuel required against the tank loads: up to 9110 lb the centerline, up to 12278
// the underwing pair, up to 14438 both, and beyond that no load will do.
TEST(FuelVerdicts, FullVerdictOfEachBand) {
    const Lines box = {
        text::Cp437("╔") + Times("═", 74) + text::Cp437("╗"),
        text::Cp437("║") + Blanks(74) + text::Cp437("║") + "   ",
        text::Cp437("║") + Blanks(18) + "THIS PLANE DOES NOT HAVE ENOUGH FUEL!" + Blanks(19) + text::Cp437("║"),
        text::Cp437("║") + Blanks(74) + text::Cp437("║"),
        text::Cp437("╚") + Times("═", 74) + text::Cp437("╝"),
    };
    // Puts together the block for a plane that is short: a blank line, the box, another blank line
    // and then the advice. With no advice the block ends on the second blank.
    auto notEnough = [&](const Lines& advice) {
        Lines l = {""};
        l.insert(l.end(), box.begin(), box.end());
        l.push_back("");
        l.insert(l.end(), advice.begin(), advice.end());
        return l;
    };
    const Lines dangerous = {"", "        THIS PLANE IS DANGEROUSLY CLOSE TO ITS PREDICTED FUEL USAGE.",
                             "                             PROTECT IT WELL! ", ""};
    const struct {
        float carried;
        int64_t required;
        Lines lines;
    } cases[] = {
        {9110.0f, 6609, {"This plane has plenty of fuel for its flight."}},
        {9110.0f, 6610, {"This plane has enough fuel for its flight."}},
        {9110.0f, 8000, {"This plane has enough fuel for its flight."}},
        {9110.0f, 8110, {"As long as the flight plan is not grossly neglected, this plane should", "have enough fuel."}},
        {9110.0f, 8610, {"", "           This plane is quite close to its predicted fuel usage..", ""}},
        {9110.0f, 8910, dangerous},
        {9110.0f, 9110, dangerous},
        {6950.0f, 7500,
         notEnough({"An additional Fuel Tank (Centerline as a minimum) should be taken",
                    "on this flight.  Once it's added, you should reanalyze the flight."})},
        {9110.0f, 9111,
         notEnough({"Additional Fuel Tanks (Underwing Pair as a minimum) should be taken",
                    "on this flight.  Once they're added, you should reanalyze the flight."})},
        {12278.0f, 14438,
         notEnough({"Full Additional Fuel Tanks (Underwing Pair and Centerline) should be taken",
                    "on this flight.  Once they're added, you should reanalyze the flight."})},
        {14438.0f, 14439,
         notEnough({"The flight as described is beyond the range of the F-16 even with ",
                    "all available extra fuel.  Perhaps you should buy a BUFF."})},
        // Short of fuel that the internal tanks alone would hold: no tank to advise.
        {6000.0f, 6500, notEnough({})},
    };
    for (const auto& c : cases) EXPECT_EQ(FullVerdictLines(c.carried, c.required), c.lines) << c.required;
}

// The short form stays silent for a margin of 110 or even 0 lb, where the full verdict would warn.
// The tank named is the load that covers the whole need, not the next step up: a plane with 6950
// lb that needs 12279 is told at once to take all tanks.
TEST(FuelVerdicts, ShortVerdictOnlyWhenShort) {
    const std::string starred = "                ***THIS PLANE DOES NOT HAVE ENOUGH FUEL!***";
    const struct {
        float carried;
        int64_t required;
        Lines lines;
    } cases[] = {
        {9110.0f, 8000, {}},
        {9110.0f, 9000, {}},
        {9110.0f, 9110, {}},
        {6950.0f, 7500, {starred, "An additional Fuel Tank (Centerline as a minimum) should be loaded."}},
        {6950.0f, 9111, {starred, "Additional Fuel Tanks (Underwing Pair as a minimum) should be loaded."}},
        {6950.0f, 12279, {starred, "Full Additional Fuel Tanks (Underwing Pair and Centerline) should be loaded."}},
        {14438.0f, 20000, {starred, "The flight as described is beyond the range of even a fully loaded F-16."}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortVerdictLines(c.carried, c.required), c.lines) << c.required;
}

TEST(MissionText, CutIntoPiecesAtBlanksAndLineFeeds) {
    // The blank at position 55 ends the first piece and stays in it, making 55 characters. The 75
    // letters after it offer no blank, so they are cut at the full 60, which leaves 15.
    std::string text = std::string(54, 'a') + " " + std::string(75, 'b');
    Lines pieces = CutMissionText(text);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], std::string(54, 'a') + " ");
    EXPECT_EQ(pieces[1], std::string(60, 'b'));
    EXPECT_EQ(pieces[2], std::string(15, 'b'));

    // A blank before position 50 does not end a piece; one at 60 is simply its last character.
    pieces = CutMissionText(std::string(40, 'a') + " " + std::string(18, 'a') + " " + "cd");
    EXPECT_EQ(pieces, (Lines{std::string(40, 'a') + " " + std::string(18, 'a') + " ", "cd"}));

    // Both sentences lie within the first 60 characters, so they form one piece, and everything in
    // it from the line feed on is lost.
    EXPECT_EQ(CutMissionText("Go north.\nThen south."), (Lines{"Go north."}));
    // 1000 characters would fill 17 pieces of up to 60; the limit of 15 keeps the first 900 and
    // drops the rest.
    EXPECT_EQ(CutMissionText(std::string(1000, 'x')).size(), 15u);
    EXPECT_TRUE(CutMissionText("").empty());
}

TEST(MissionText, APieceEndsAtTheFirstBlankFromPosition50To59) {
    // Builds 100 letters with blanks at the given positions. Positions count from 1, hence the p -
    // 1 for the index.
    auto blanksAt = [](std::initializer_list<int> positions) {
        std::string s(100, 'a');
        for (int p : positions) s[static_cast<size_t>(p - 1)] = ' ';
        return s;
    };
    // With blanks at 49 and 53 the first is too early and the cut falls after 53; with 52 and 57
    // the earlier one wins. A blank at 61 comes too late: the piece ends at 60 and the next one
    // begins with the blank.
    const struct {
        std::initializer_list<int> blanks;
        size_t firstLength;
    } cases[] = {
        {{50}, 50}, {{59}, 59}, {{49}, 60}, {{49, 53}, 53}, {{52, 57}, 52}, {{60}, 60}, {{61}, 60},
    };
    for (const auto& c : cases) {
        const std::string text = blanksAt(c.blanks);
        Lines pieces = CutMissionText(text);
        // The first piece takes 50 to 60 of the 100 characters, so the 40 to 50 left fit into one
        // more piece, and the two together must give back the whole text.
        ASSERT_EQ(pieces.size(), 2u) << *c.blanks.begin();
        EXPECT_EQ(pieces[0], text.substr(0, c.firstLength)) << *c.blanks.begin();
        EXPECT_EQ(pieces[1], text.substr(c.firstLength)) << *c.blanks.begin();
    }
}

TEST_F(FuelReports, MissionTextStopsAtTheFirstEmptyPiece) {
    OneLegCampaign(5200, 6950.0f);
    // What follows a line feed inside a piece is dropped; the next piece still prints.
    Lines lines = BuildCampaignDetailedReport(Mission, ReadFuelSettings(), std::string(40, 'a') + "\n" + std::string(19, 'a') + std::string(30, 'b'));
    EXPECT_EQ(lines[5], std::string(40, 'a'));
    EXPECT_EQ(lines[6], std::string(30, 'b'));
    // 59 letters and a blank fill the first piece, so the line feed opens the second and leaves it
    // empty. Printing ends there, and "rest" never appears.
    lines = BuildCampaignDetailedReport(Mission, ReadFuelSettings(), std::string(59, 'a') + " \nrest");
    EXPECT_EQ(lines[5], std::string(59, 'a') + " ");
    EXPECT_EQ(lines[6], "");  // the second piece begins with the line feed: nothing after it
    // The rule directly after the blank line shows that the empty piece added no line of its own.
    EXPECT_EQ(lines[7], kRule);
}

TEST_F(FuelReports, LongRoutesKeepTheirTotalsWholeAndPositive) {
    Mission.FlightCount = 1;
    Mission.AircraftTotal = 1;
    // Nine legs of 600 miles (31200 map units) back and forth.
    std::vector<FixturePoint> route = {{0, 0, 8000, 0, 9}};
    // Odd waypoints lie at 31200 and even ones at 0. Going back and forth keeps each coordinate
    // within 16 bits, while the route adds up to 280800 map units.
    for (int w = 1; w <= 9; ++w) route.push_back({static_cast<int16_t>(w % 2 ? 31200 : 0), 0, 8000, 450, 1});
    SetRoute(1, 1, route);
    SetAircraft(1, 22113, 22.0f, 14438.0f);
    Lines lines = BuildCampaignDetailedReport(Mission, ReadFuelSettings(), "x");
    const std::string distance = "The Total Distance for this Flight is 5400 miles.";
    EXPECT_NE(std::find(lines.begin(), lines.end(), distance), lines.end());
    const std::string fuelPrefix = "The Total Fuel projected for this Flight is ";
    auto fuel = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(fuelPrefix, 0) == 0; });
    ASSERT_NE(fuel, lines.end());
    // The number is read back from the report line itself, so the check needs no fuel figure
    // worked out by hand for nine legs.
    double total = text::Val(fuel->substr(fuelPrefix.size()));
    // The sum must pass the largest signed 16-bit value; a total kept in that type would wrap
    // around and could print as negative.
    EXPECT_GT(total, 32767);
    std::string bar = "Fuel Required :" + Times("▓", 54) + ">" + text::Printed(static_cast<int64_t>(total));
    EXPECT_NE(std::find(lines.begin(), lines.end(), bar), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "all available extra fuel.  Perhaps you should buy a BUFF."), lines.end());
}

// The only waypoint is the start, so distance and fuel are 0. The required bar still shows its one
// character.
TEST_F(FuelReports, SingleWaypointFlightHasNoLegs) {
    Mission.FlightCount = 1;
    Mission.AircraftTotal = 1;
    SetRoute(1, 1, {{0, 0, 8000, 0, 9}});
    SetAircraft(1, 22113, 22.0f, 6950.0f);
    Lines expected = {
        "There is 1 Flight on this Mission.",
        "The HiFi/Complex flight model was used for this report.",
        kRule,
        "Flight 1 consists of 1 F-16.",
        "F-16 # 1   Weight: 22113   Drag Factor: 22   Total Distance: 0 ",
        Loaded(27, " 6950 "),
        Required(1, " 0 "),
        "",
        "",
    };
    EXPECT_EQ(BuildCampaignSummaryReport(Mission, ReadFuelSettings()), expected);
}

// The header repeats the flight count as stored, even 30, but the walk through flights, aircraft
// and waypoints has to stop at the ends of the tables. With -2 flights nothing is walked, and only
// the two header lines remain.
TEST_F(FuelReports, CountsBeyondTheTablesAreNotFollowed) {
    OneLegCampaign(5200, 6950.0f);
    Mission.FlightCount = 30;
    Mission.AircraftCount[1] = 200;
    Mission.WaypointCount[1] = 99;
    Lines lines = BuildCampaignSummaryReport(Mission, ReadFuelSettings());
    EXPECT_EQ(lines[0], "There are 30 Flights on this Mission.");
    Mission.FlightCount = -2;
    EXPECT_EQ(BuildCampaignSummaryReport(Mission, ReadFuelSettings()).size(), 2u);
}

// A waypoint reached with exactly 0 lb left is not short: no first short waypoint, and the
// margin of 0 gets the band "dangerously close" and its warning.
TEST_F(FuelReports, ExactlyNothingLeftIsDangerouslyCloseNotShort) {
    // On a single leg the fuel left at waypoint 1 is also the margin of the whole route, so one
    // expected number serves both checks: 1709 - 1708 = 1. A first short waypoint of 0 means that
    // none is short.
    const struct {
        float carried;
        int64_t remaining;
        int firstShort;
        FuelBand band;
    } cases[] = {
        {1709.0f, 1, 0, FuelBand::DangerouslyClose},
        {1708.0f, 0, 0, FuelBand::DangerouslyClose},
        {1707.0f, -1, 1, FuelBand::NotEnough},
    };
    for (const auto& c : cases) {
        OneLegCampaign(5200, c.carried);
        const AircraftRoute route = ComputeAircraftRoute(Mission, ReadFuelSettings(), 1, 1, 1);
        ASSERT_EQ(route.legs.size(), 1u);
        EXPECT_EQ(route.legs[0].remaining, c.remaining) << c.carried;
        EXPECT_EQ(route.margin, c.remaining) << c.carried;
        EXPECT_EQ(route.firstShortWaypoint, c.firstShort) << c.carried;
        EXPECT_EQ(BandOf(route.margin), c.band) << c.carried;
    }
    OneLegCampaign(5200, 1708.0f);
    const Lines report = BuildCampaignDetailedReport(Mission, ReadFuelSettings(), "");
    const Lines warning = {"", "        THIS PLANE IS DANGEROUSLY CLOSE TO ITS PREDICTED FUEL USAGE.",
                           "                             PROTECT IT WELL! ", ""};
    // The search wants the four lines in an unbroken run, so the blank lines around the warning
    // are checked as well.
    EXPECT_NE(std::search(report.begin(), report.end(), warning.begin(), warning.end()), report.end());
}
