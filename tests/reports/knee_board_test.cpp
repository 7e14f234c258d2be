/*
 * Pins down the knee board sheet at three levels: how mission text is cut into note lines, the
 * exact printed stream, and the print command with its questions and boxes. The stream tests fill
 * the global Mission through OneFlight, change single fields, and split the result of
 * BuildKneeBoardStream into lines. The screen tests also set Shell.ActiveSource, queue keys, run
 * PrintKneeBoard, and read the headless screen and the captured printer text. OneFlight resets the
 * mission, so a test's own changes have to come after it.
 */
#include <gtest/gtest.h>

#include "lib/gamefile_writer.h"
#include "platform/text.h"
#include "analysis/printouts.h"
#include "reports/print.h"
#include "report_fixture.h"

namespace {

// Five blanks of margin and 70 dashes, the same 70 columns to which the notes are wrapped.
const std::string kRule = "     " + std::string(70, '-');

// Splits at CR LF and drops the line ends. A form feed is no line end here, so the closing
// "\f\r\n" of a sheet comes back as a last line "\f".
std::vector<std::string> StreamLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The condition gives i its value before the body or the step reads it; adding 2 skips both
    // the CR and the LF.
    for (size_t i; (i = s.find("\r\n", start)) != std::string::npos; start = i + 2)
        lines.push_back(s.substr(start, i - start));
    // After the last CR LF start equals the size; a tail without a line end would otherwise be
    // lost from the result unnoticed.
    EXPECT_EQ(start, s.size()) << "stream ends with a line end";
    return lines;
}

// One flight of `aircraft` F-16s flying 0 -> (5200, 0) -> (5200, 2600): 100 and 50 miles.
void OneFlight(int aircraft) {
    // Mission is global, so whatever an earlier test put there has to go before the fields are
    // set.
    ResetMission();
    Mission.ChosenMissionFile = "ABC.FLA";
    Mission.FlightCount = 1;
    Mission.AircraftCount[1] = aircraft;
    Mission.AircraftTotal = aircraft;
    // The count includes the start, so 3 gives two printed columns.
    Mission.WaypointCount[1] = 3;
    // Entry 0 is the start and keeps its reset value. The distances follow from 52 units to the
    // mile: 5200 / 52 = 100 and 2600 / 52 = 50. Codes 4 and 5 print as BOMB and LAND.
    Waypoint* r = Mission.Route[1][1];
    r[1] = {5200, 0, 8000, 450, 4, ""};
    r[2] = {5200, 2600, 12000, 500, 5, ""};
}

}  // namespace

TEST(KneeBoardNotes, WrapsAtSeventyByTheBlankRules) {
    // Positions count from 1, so a blank at position 63 is index 62, and a line cut just after it
    // is 63 characters long.
    auto blanksAt = [](std::initializer_list<int> positions) {
        std::string s(100, 'a');
        for (int p : positions) s[p - 1] = ' ';
        return s;
    };
    struct Case {
        std::string text;
        // Length of the first note line with the blank it was cut at; 70 where no blank qualifies.
        size_t firstLength;
    } cases[] = {
        {blanksAt({58, 63}), 63},  // the blank from 60 on wins
        {blanksAt({57}), 57},      // none from 60: one from 55 to 59
        {blanksAt({52, 57}), 70},  // the first from 50 lies before 55: cut in the word
        {blanksAt({70}), 70},
        {blanksAt({60}), 60},      // the range from 60 takes 60 and 69
        {blanksAt({69}), 69},
        {blanksAt({55}), 55},      // and the one from 55 takes 55 and 59
        {blanksAt({59}), 59},
        {blanksAt({54}), 70},
    };
    for (const auto& c : cases) {
        auto notes = WrapMissionText(c.text);
        // The shortest first line here is 55, which leaves 45 characters, so the rest always fits
        // one more line.
        ASSERT_EQ(notes.size(), 2u);
        // The two parts together give the text back: the blank at the cut stays at the end of the
        // first line and is not dropped.
        EXPECT_EQ(notes[0], c.text.substr(0, c.firstLength));
        EXPECT_EQ(notes[1], c.text.substr(c.firstLength));
    }
    // Exactly two full lines, with no empty third one after them.
    EXPECT_EQ(WrapMissionText(std::string(140, 'x')),
              (std::vector<std::string>{std::string(70, 'x'), std::string(70, 'x')}));
    EXPECT_TRUE(WrapMissionText("").empty());
    EXPECT_EQ(WrapMissionText(std::string(2000, 'x')).size(), 15u);
    // A line feed ends its note line; the cut is made before it is removed.
    EXPECT_EQ(WrapMissionText("first\nsecond"), (std::vector<std::string>{"first"}));
}

TEST(KneeBoardStream, RedFlagSheetWithBlankPilotRows) {
    OneFlight(1);
    // No campaign, no mission text and no default pilots: the pilot fields are printed as
    // underscores to be filled in by hand.
    const std::string stream = BuildKneeBoardStream(Mission, false, "", false, {}, kFixedClock);
    ASSERT_EQ(stream.substr(stream.size() - 3), "\f\r\n");
    // The whole sheet, blank for blank. Three waypoints with the start give two value columns,
    // although the heading numbers eight.
    std::vector<std::string> expected = {
        "",
        "",
        "     _///Tankplot 2.0\\\\\\_ Knee Board Sheet for ABC.FLA  03-07-2026  09:05",
        kRule,
        std::string(19, ' ') + "Call Sign" + std::string(10, ' ') + "Name" + std::string(10, ' ') + "Duties" +
            std::string(7, ' ') + "Hit" + std::string(3, ' ') + "Fuel",
        "",
        "     Flt  1: Lead:" + std::string(15, '_') + "|" + std::string(15, '_') + "|" + std::string(12, '_') +
            "| |___| |___|",
        "",
        kRule,
        std::string(34, ' ') + "Waypoints",
        kRule,
        "     Waypoint:" + std::string(7, ' ') + " 1" + std::string(5, ' ') + " 2" +
            "      3      4      5      6      7      8",
        "     Flight 1: Alt:" + std::string(" 8000 ") + " " + " 12000 ",
        std::string(14, ' ') + " Spd:" + " " + " 450 " + "  " + " 500 ",
        std::string(13, ' ') + " Dist:" + " " + " 100 " + "  " + " 50 ",
        std::string(14, ' ') + " Act:" + " " + " BOMB" + "  " + " LAND",
        kRule,
        "",
        "     Notes:",
        "\f",
    };
    EXPECT_EQ(StreamLines(stream), expected);
}

TEST(KneeBoardStream, CampaignSheetCarriesDescriptionAndNotes) {
    OneFlight(1);
    Mission.MissionDescription = "Maj. Smith  12th Fighter Squadron";
    auto lines = StreamLines(BuildKneeBoardStream(Mission, true, "Strike the bridge at dawn.", false, {}, kFixedClock));
    // Guards the iterators below, which reach up to index 9.
    ASSERT_GT(lines.size(), 10u);
    // Indexes 0 to 2 are two empty lines and the title; the description block takes 3 to 8, as the
    // end is exclusive.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 9),
              (std::vector<std::string>{kRule, "     Maj. Smith  12th Fighter Squadron", "", "     The Mission:",
                                        "     Strike the bridge at dawn.", kRule}));
    // An empty mission text: the heading directly followed by the rule.
    lines = StreamLines(BuildKneeBoardStream(Mission, true, "", false, {}, kFixedClock));
    // The heading stays at index 6, as with a text; the rule moves up from 8 to 7.
    EXPECT_EQ(lines[6], "     The Mission:");
    EXPECT_EQ(lines[7], kRule);
}

TEST(KneeBoardStream, FlightOfFourWithDefaultPilots) {
    OneFlight(4);
    // Name first, call sign second, while the sheet prints the call sign first. Three pilots for
    // four aircraft leave the last row without one.
    std::vector<KneeBoardPilot> pilots = {{"Jones", "Viper"}, {"Smith", "Ace"}, {"Brown", "Mad Dog"}};
    auto lines = StreamLines(BuildKneeBoardStream(Mission, false, "", true, pilots, kFixedClock));
    const std::string boxes = "| |___| |___|";
    std::vector<std::string> expected = {
        "",
        "     Flt 1: Lead: Viper" + std::string(10, ' ') + "| Jones" + std::string(8, ' ') + "|" +
            std::string(13, '_') + boxes,
        "",
        "            Wg.1: Ace" + std::string(12, ' ') + "| Smith" + std::string(8, ' ') + "|" +
            std::string(13, ' ') + boxes,
        "",
        "            Wg.2: Mad Dog" + std::string(8, ' ') + "| Brown" + std::string(8, ' ') + "|" +
            std::string(13, ' ') + boxes,
        "",
        // Fewer pilots than aircraft: the last rows keep empty fields.
        "            Wg.3:" + std::string(16, ' ') + "| " + std::string(13, ' ') + "|" + std::string(13, ' ') +
            boxes,
        "",
        kRule,
    };
    // Ten lines from the empty one after the column heading to the rule. The call sign is padded
    // to 15 characters and the name to 13: "Viper" gets 10 blanks and "Jones" 8.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 15), expected);
    // Without default pilots the wingman rows have the blank duties field.
    lines = StreamLines(BuildKneeBoardStream(Mission, false, "", false, {}, kFixedClock));
    // Pilot rows alternate with empty lines: the lead is at 6 and the wingmen at 8, 10 and 12.
    // This layout starts one column further right than the one with default pilots.
    EXPECT_EQ(lines[8], "             Wg.1:" + std::string(15, '_') + "|" + std::string(15, '_') + "|" +
                            std::string(12, ' ') + boxes);
    EXPECT_EQ(lines[12], "             Wg.3:" + std::string(15, '_') + "|" + std::string(15, '_') + "|" +
                             std::string(12, ' ') + boxes);
}

TEST(KneeBoardStream, RowsOfSeveralFlightsAndSingleWaypoints) {
    OneFlight(1);
    Mission.FlightCount = 2;
    Mission.AircraftCount[2] = 2;
    // The total is set by hand and has to match the flights: 1 + 2.
    Mission.AircraftTotal = 3;
    Mission.WaypointCount[2] = 1;  // only the start: no columns
    Mission.Route[1][1][2].ActionCode = -1;  // a negative action prints nothing
    // Pilots are handed out across the flights in order: A fills flight 1, so flight 2 is led by
    // B.
    auto lines = StreamLines(BuildKneeBoardStream(Mission, false, "", true, {{"A", "a"}, {"B", "b"}, {"C", "c"}}, kFixedClock));
    // Gives the first line that begins with the text; rfind from position 0 can match only there.
    // A missing row becomes "(none)" and fails the comparison with a readable value.
    auto at = [&](const std::string& start) {
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return std::string("(none)");
    };
    EXPECT_EQ(at("     Flt 2: Lead:"), "     Flt 2: Lead: b" + std::string(14, ' ') + "| B" + std::string(12, ' ') +
                                            "|" + std::string(13, '_') + "| |___| |___|");
    EXPECT_EQ(at("     Flight 2:"), "     Flight 2: Alt:");
    // The first such row is flight 1's. LAND and the blanks before it are gone, since its code is
    // now -1.
    EXPECT_EQ(at(std::string(14, ' ') + " Act:"), std::string(14, ' ') + " Act:" + " " + " BOMB");
}

class KneeBoardScreen : public ReportDir {};

TEST_F(KneeBoardScreen, MissingOrUnreadableMissionTextPrintsNothing) {
    const struct {
        bool there;  // SQUAD1.MTV is there but cannot be read
        const char* message;
    } cases[] = {
        {false, "I Can't find SQUAD1.MTV.  Hit any key to continue."},
        {true, "I Can't read SQUAD1.MTV.  Hit any key to continue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.there) {
            Put("SQUAD1.MTV", "Strike the bridge.\r\n");
            // Where the file cannot be made unreadable the case has nothing to test and is passed
            // over.
            if (!MakeUnreadable("SQUAD1.MTV")) continue;
        }
        ui::ResetToolkit();
        ui::StartHeadless();
        OneFlight(1);
        Mission.ChosenMissionFile = "SQUAD1.CAM";
        Shell.ActiveSource = Source::Campaign;
        // Without keys the run stops at the first wait, which leaves the box on the screen to be
        // read. The second run gets one key and has to return by itself; a further question would
        // throw and fail the test.
        EXPECT_TRUE(RunOutOfKeys([] { PrintKneeBoard(); }));
        EXPECT_TRUE(ScreenHas(c.message));
        ui::QueueKeys({' '});
        PrintKneeBoard();  // dismissed: nothing more is asked
        EXPECT_EQ(dos::CapturedPrinterText(), "");
    }
}

TEST_F(KneeBoardScreen, TemplateNameNeverAsksForPilots) {
    OneFlight(1);
    // A name ending in .1FM gets no pilot question, while JONES1.FLA in the tests below does, with
    // the same source.
    Mission.ChosenMissionFile = "STRIKE.1FM";
    Shell.ActiveSource = Source::RedFlag;
    EXPECT_TRUE(RunOutOfKeys([] { PrintKneeBoard(); }));
    EXPECT_TRUE(ScreenHas("Ready the Printer and press any key to begin."));
    EXPECT_FALSE(ScreenHas("default pilots"));
    ui::QueueKeys({' '});
    PrintKneeBoard();
    EXPECT_NE(dos::CapturedPrinterText().find("     Flt  1: Lead:___"), std::string::npos);
}

TEST_F(KneeBoardScreen, DefaultPilotsComeFromTheSquadFileByStatus) {
    // The leader and the four pilots fit to fly fill five aircraft exactly, so one wrongly let in
    // would push the others down a row.
    OneFlight(5);
    Mission.ChosenMissionFile = "JONES1.FLA";
    Shell.ActiveSource = Source::RedFlag;
    gamefile::SquadDesc squad;
    squad.leader = "SMITH";
    squad.leaderCallSign = "Boss";
    squad.leaderStatus1 = 80;
    // Fields are name, call sign and two status values. A first value of 68 is too low and 69 is
    // enough; a second value of 1 grounds the pilot, 0 and 2 do not.
    squad.pilots = {{"LOWRANK", "Low", 68, 0}, {"JONES", "Viper", 69, 0}, {"GROUNDED", "Gnd", 90, 1},
                    {"BROWN", "Mad Dog", 100, 2},
                    // A second status byte of 0x80 or more makes the first value negative.
                    {"NEGWORD", "Neg", 100, 0x90}, {"LATE", "Late", 100, 0},
                    // Record 8: a byte of 0x80 after its second status byte of 1 makes that
                    // value negative too (-255), so this pilot is not grounded.
                    {"SIGNED", "Sign", 100, 1}};
    squad.pokes = {{66 * 8 + 32, 0x80}};
    Put("JONES1.SQU", gamefile::SquadBytes(squad));
    // The blank then answers the prompt to ready the printer.
    ui::QueueKeys({13, ' '});  // Enter takes the default answer Y
    PrintKneeBoard();
    const std::string& out = dos::CapturedPrinterText();
    EXPECT_NE(out.find("     Flt 1: Lead: Boss" + std::string(11, ' ') + "| Smith"), std::string::npos);
    EXPECT_NE(out.find("            Wg.1: Viper" + std::string(10, ' ') + "| Jones"), std::string::npos);
    EXPECT_NE(out.find("            Wg.2: Mad Dog" + std::string(8, ' ') + "| Brown"), std::string::npos);
    EXPECT_NE(out.find("            Wg.3: Late" + std::string(11, ' ') + "| Late"), std::string::npos);
    EXPECT_NE(out.find("            Wg.4: Sign" + std::string(11, ' ') + "| Signed"), std::string::npos);
    EXPECT_EQ(out.find("Low"), std::string::npos);
    EXPECT_EQ(out.find("Gnd"), std::string::npos);
    EXPECT_EQ(out.find("Neg"), std::string::npos);
}

TEST_F(KneeBoardScreen, MissingSquadFileStillPrintsEmptyPilots) {
    OneFlight(1);
    Mission.ChosenMissionFile = "JONES1.FLA";
    Shell.ActiveSource = Source::RedFlag;
    // The answer Y leads to the box about the squad file, where the run stops for want of a key.
    ui::QueueKeys({'Y'});
    EXPECT_TRUE(RunOutOfKeys([] { PrintKneeBoard(); }));
    EXPECT_TRUE(ScreenHas("Can't properly tag this Squad!"));
    // Y for the question, one blank for the box, one for the ready prompt.
    ui::QueueKeys({'Y', ' ', ' '});
    PrintKneeBoard();
    // The answer decides the layout even when no names were read: blanks in the fields, not
    // underscores.
    EXPECT_NE(dos::CapturedPrinterText().find("     Flt 1: Lead:" + std::string(16, ' ') + "| "), std::string::npos);
}

TEST_F(KneeBoardScreen, NoSpoolerOrNoDestinationShowsOneBoxInsteadOfTheReadyPrompt) {
    OneFlight(1);
    Mission.ChosenMissionFile = "STRIKE.1FM";
    Shell.ActiveSource = Source::RedFlag;
    for (auto state : {dos::PrinterState::NoSpooler, dos::PrinterState::NoDestination}) {
        ui::ResetToolkit();
        dos::CapturePrinter(state);
        std::string why;
        // Fetches the message for this printer state, so that the test need not repeat its
        // wording.
        dos::CheckPrinter(why);
        EXPECT_TRUE(RunOutOfKeys([] { PrintKneeBoard(); }));
        EXPECT_TRUE(ScreenHas(why.substr(0, 30))) << why;
        EXPECT_FALSE(ScreenHas("Ready the Printer"));
        ui::QueueKeys({' '});
        PrintKneeBoard();
        // Zero keys left and no exception: the box took exactly one key and nothing followed it.
        EXPECT_EQ(ui::QueuedKeyCount(), 0u);
        EXPECT_EQ(dos::CapturedPrinterText(), "");
    }
}

// After the pilot question the loop's info line says how to leave, not the question.
TEST_F(KneeBoardScreen, ReadyLoopShowsNoStalePilotQuestion) {
    OneFlight(1);
    Mission.ChosenMissionFile = "JONES1.FLA";
    Shell.ActiveSource = Source::RedFlag;
    Put("JONES1.SQU", "");
    ui::SETINFO(25, 1, 80, 176);
    // The second argument makes the captured printer not ready, which keeps the command in its
    // loop.
    dos::CapturePrinter(true, false);
    // N declines the default pilots and the blank answers the ready prompt; the loop then finds no
    // key and stops with its info line in place.
    ui::QueueKeys({'N', ' '});
    EXPECT_TRUE(RunOutOfKeys([] { PrintKneeBoard(); }));
    EXPECT_TRUE(ScreenHas("The Printer Isn't Ready!"));
    EXPECT_EQ(ui::ScreenRow(25).find("Pilot"), std::string::npos) << ui::ScreenRow(25);
    EXPECT_NE(ui::ScreenRow(25).find("Esc: back without printing"), std::string::npos) << ui::ScreenRow(25);
}
