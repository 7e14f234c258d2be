/*
 * Checks the shell's menus from two sides: some tests set the global state and call the menu
 * functions directly, the rest queue keys, run the whole program on an emulated screen and read
 * back text, colours and globals. A run that uses up its keys returns -1 with the screen and state
 * left as they stood, so -1 is the normal result and a real exit code appears only where the keys
 * leave the program. Each run starts from reset globals; only the files in the test's temporary
 * directory carry over to the next.
 */
#include <gtest/gtest.h>

#include "analysis/manual_calc.h"
#include "manual/manual_entry.h"
#include "fixture.h"
#include "platform/text.h"
#include "menu/menu.h"
#include "shell/settings.h"
#include "state/settings_file.h"
#include "state/state.h"

namespace {

using ui::Key::Down;
using ui::Key::Enter;
using ui::Key::Esc;

// The two leading blanks belong to the layout: they put the A of Analysis in column 9, where the
// start screen test looks for the hot key colour.
const std::string kBar = "  File  Analysis  Report  Utilities  Data  Model";

// Row and column (1-based) where a text first appears on the screen; {0, 0} when it does not.
std::pair<int, int> Find(const std::string& text) {
    // The topmost row wins, and a text split over two rows is not found. Row 0 cannot be a real
    // hit, so callers test the row alone.
    for (int row = 1; row <= 25; ++row) {
        size_t col = ui::ScreenRow(row).find(text);
        if (col != std::string::npos) return {row, static_cast<int>(col) + 1};
    }
    return {0, 0};
}

// Reads the second character of the match, because a hot key letter has a colour of its own (62
// against 48 on the bar). A missing text gives -1, so a comparison with -1 also tells whether a
// text is on the screen at all.
int AttrOfText(const std::string& text) {
    auto [row, col] = Find(text);
    return row == 0 ? -1 : ui::AttrAt(row, col + 1);
}

// Only trailing blanks go; the expected texts must keep their leading blank.
std::string InfoLine() { return Trimmed(ui::ScreenRow(25)); }

TEST(Menu, EnablingRulesFollowTheReport) {
    struct Case {
        bool active;
        Source source;
        const char *save, *print, *knee;
    } cases[] = {
        {false, Source::None, "No report is active.", "No report is active.", "No mission links are active."},
        {true, Source::Campaign, "Save the Current Report to a File.", "Print the Current Report.",
         "Print the current mission's Assignment Sheet."},
        {true, Source::SavedReport, "No report is active.", "Print the Current Report.", "No mission links are active."},
        {true, Source::Manual, "Save the Current Report to a File.", "Print the Current Report.",
         "No mission links are active."},
        {true, Source::RedFlag, "Save the Current Report to a File.", "Print the Current Report.",
         "Print the current mission's Assignment Sheet."},
    };
    // The menus are reset once, outside the loop, while the shell state is reset for each case.
    // Texts set by one case are thus still there in the next: SavedReport comes after Campaign and
    // must turn the save and knee board texts back to their refusals.
    ResetMenus();
    for (const auto& c : cases) {  // one after the other: each state must undo the one before
        ResetShellState();
        Shell.ReportActive = c.active;
        Shell.ActiveSource = c.source;
        ApplyMenuEnabling();
        EXPECT_EQ(Menus.HelpTexts[1], c.save) << static_cast<int>(c.source);
        EXPECT_EQ(Menus.HelpTexts[2], c.print) << static_cast<int>(c.source);
        EXPECT_EQ(Menus.HelpTexts[3], c.knee) << static_cast<int>(c.source);
    }
}

TEST(Menu, ReportSwitchFromTheViewer) {
    ResetShellState();
    ResetSettings();
    const char* forward[] = {"Detailed", "Timing", "Summary"};
    for (const char* name : forward) {
        // Cleared before each call, so that a true afterwards comes from this call and not from
        // the one before.
        Shell.ReportSwitchRequested = false;
        SwitchReportForward();
        EXPECT_EQ(Settings.ReportKind.name, name);
        EXPECT_TRUE(Shell.ReportSwitchRequested);
    }
    EXPECT_EQ(Settings.ReportKind.code, 1) << "F2 three times returns to the first kind";
    const char* back[] = {"Timing", "Detailed", "Summary"};
    for (const char* name : back) {
        SwitchReportBack();
        EXPECT_EQ(Settings.ReportKind.name, name);
    }
    // Code 2 lies between Summary's 1 and Timing's 3, so it is the name that makes this kind
    // unknown.
    Settings.ReportKind = {2, "Other"};
    Shell.ReportSwitchRequested = false;
    SwitchReportForward();
    EXPECT_EQ(Settings.ReportKind.code, 2);
    EXPECT_FALSE(Shell.ReportSwitchRequested) << "an unknown kind switches nothing";
}

TEST(MainLoop, StartScreenWithTheBarAndGreyedItems) {
    TempGameDir dir;
    // Had Esc left the program, the result would be its exit code instead of -1, and the File list
    // would not be open for the checks below.
    ASSERT_EQ(RunHeadless({"/o"}, {Esc, 'f'}), -1);  // Esc on the bar without a report does nothing
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), kBar);
    EXPECT_EQ(ui::AttrAt(1, 9), 62) << "hot key of Analysis";
    EXPECT_EQ(ui::AttrAt(1, 10), 48);
    EXPECT_EQ(ui::AttrAt(1, 80), 48);
    EXPECT_EQ(AttrOfText("Save Report to File..."), 55);
    EXPECT_EQ(AttrOfText("Print Report..."), 55);
    EXPECT_EQ(AttrOfText("Print \"Knee Board Sheet\""), 55);
    EXPECT_NE(AttrOfText("Load Saved Report File..."), 55);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: Load a Report you've previously saved.");
    // The info line shows the text of the highlighted item alone, so those of the other items are
    // read from the table.
    EXPECT_EQ(Menus.HelpTexts[1], "No report is active.");
    EXPECT_EQ(Menus.HelpTexts[3], "No mission links are active.");

    // Without keys the run stops at its first wait, on the bar with File highlighted.
    ASSERT_EQ(RunHeadless({"/o"}, {}), -1);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: File Operations and Printing.");
    EXPECT_EQ(ui::AttrAt(25, 1), 176);
    // An attribute is 16 times the background plus the foreground: blue 1 and grey 7 give 23.
    EXPECT_EQ(ui::AttrAt(12, 40), 16 * 1 + 7) << "desktop grey on blue";
}

TEST(MainLoop, CurrentModelAndKindAreMarkedAndRefused) {
    TempGameDir dir;
    ASSERT_EQ(RunHeadless({"/o"}, {'m'}), -1);
    EXPECT_EQ(AttrOfText("HiFi/Complex"), 95);
    EXPECT_NE(AttrOfText("Moderate"), 95);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: HIFI/COMPLEX is currently selected.");

    // The count starts anew with each run, so this compares two runs: choosing the current model
    // must ring no more often than opening the menu alone.
    const int beeps = ui::BeepCount();
    ASSERT_EQ(RunHeadless({"/o"}, {'m', 'h'}), -1);
    EXPECT_EQ(ui::BeepCount(), beeps) << "the current model is not chosen again, without a bell";
    EXPECT_EQ(Settings.FlightModel.code, 2);

    // The first m opens the Model menu, the second chooses Moderate, and the third opens the menu
    // again so that the moved mark can be read.
    ASSERT_EQ(RunHeadless({"/o"}, {'m', 'm', 'm'}), -1);
    EXPECT_EQ(Settings.FlightModel.code, 1);
    EXPECT_EQ(Settings.FlightModel.name, "Moderate");
    EXPECT_EQ(AttrOfText("Moderate"), 95);
    EXPECT_NE(AttrOfText("HiFi/Complex"), 95);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: MODERATE is currently selected.");

    ASSERT_EQ(RunHeadless({"/o"}, {'m', 's', 'r'}), -1);
    EXPECT_EQ(Settings.FlightModel.name, "Simplified");
    // The Report list is open at this point, so the info line belongs to it and the Model text has
    // to come from the table.
    EXPECT_EQ(Menus.HelpTexts[24], "SIMPLIFIED is currently selected.");
    EXPECT_EQ(AttrOfText("Summary Fuel Use"), 95);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: SUMMARY FUEL is currently selected.");

    ASSERT_EQ(RunHeadless({"/o"}, {'r', 'w', 'r'}), -1);
    EXPECT_EQ(Settings.ReportKind.code, 3);
    EXPECT_EQ(Settings.ReportKind.name, "Timing");
    EXPECT_EQ(AttrOfText("Waypoint Timing"), 95);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: WAYPOINT TIMING is currently selected.");
    EXPECT_EQ(Menus.HelpTexts[11], "WAYPOINT TIMING is currently selected.");
    EXPECT_EQ(Menus.HelpTexts[13], "WAYPOINT TIMING is currently selected.");
}

TEST(MainLoop, AboutWindow) {
    TempGameDir dir;
    ASSERT_EQ(RunHeadless({"/o"}, {'f', 'a'}), -1);  // waits for a key in the About window
    EXPECT_NE(ui::ScreenRow(7).find("Tankplot 2.0"), std::string::npos);
    // The offsets into a row count from 0, so 9 is screen column 10, just inside the frame whose
    // corner stands at offset 8.
    EXPECT_EQ(ui::ScreenRow(9).substr(9, 58), "   The Falcon 3.01(.1) Automatic Mission Planner Assistant");
    EXPECT_EQ(ui::ScreenRow(17).substr(9, 42), "                 Press any key to continue");
    EXPECT_EQ(ui::AttrAt(9, 13), 80);
    EXPECT_EQ(ui::ScreenRow(6)[8], '\xda') << "single frame";

    ASSERT_EQ(RunHeadless({"/o"}, {'f', 'a', ' '}), -1);
    EXPECT_EQ(Find("Press any key to continue").first, 0) << "a key closes it";
}

TEST(MainLoop, EfficiencyDialogRefusesOutOfRange) {
    TempGameDir dir;
    const int del = ui::Key::Backspace;
    ASSERT_EQ(RunHeadless({"/o"}, Keys("me")), -1);
    const auto [row, col] = Find("Set the Efficiency Correction Factor (1-10, 5 is normal): ");
    ASSERT_NE(row, 0) << "the dialog is open";
    EXPECT_NE(ui::ScreenRow(row + 1).find("5"), std::string::npos) << "the current factor in the field";

    // 0, 11 and an empty field are refused with the bell (BeepCount counts from the start of a run).
    ASSERT_EQ(RunHeadless({"/o"}, Keys("me0", {Enter, '1', '1', Enter, del, del, del, Enter, '4', Enter})), -1);
    EXPECT_EQ(ui::BeepCount(), 3);
    EXPECT_EQ(Settings.EfficiencyFactor, 4);
    EXPECT_EQ(Find("Set the Efficiency Correction Factor (1-10, 5 is normal): ").first, 0) << "closed";

    ASSERT_EQ(RunHeadless({"/o"}, Keys("me9.", {Enter})), -1);
    EXPECT_EQ(Settings.EfficiencyFactor, 9);

    // The x never enters the field, the 9 does, and Esc drops it. The expected 5 also shows that
    // the 9 accepted by the run before was not carried over.
    ASSERT_EQ(RunHeadless({"/o"}, Keys("mex9", {Esc})), -1);
    EXPECT_EQ(Settings.EfficiencyFactor, 5) << "Esc keeps the factor";
    EXPECT_EQ(ui::BeepCount(), 0) << "only a refused value rings, not a refused letter";

    // After a refused entry Esc brings the refused text back, so only a good value ends it.
    ASSERT_EQ(RunHeadless({"/o"}, Keys("me0", {Enter, Esc, '7', Enter})), -1);
    // The first bell is for Enter on 0, the second for Esc, which hands in the same 0 again; the 7
    // is accepted silently.
    EXPECT_EQ(ui::BeepCount(), 2);
    EXPECT_EQ(Settings.EfficiencyFactor, 7);
}

TEST(MainLoop, EfficiencyDialogRoundsHalvesToEven) {
    TempGameDir dir;
    // Both halves are needed: rounding up would turn 4.5 into 5, and rounding down would turn 5.5
    // into 5.
    ASSERT_EQ(RunHeadless({"/o"}, Keys("me4.5", {Enter})), -1);
    EXPECT_EQ(Settings.EfficiencyFactor, 4);
    ASSERT_EQ(RunHeadless({"/o"}, Keys("me5.5", {Enter})), -1);
    EXPECT_EQ(Settings.EfficiencyFactor, 6);
    EXPECT_EQ(ui::BeepCount(), 0);
}

TEST(MainLoop, GreyedItemsShowWhyWhenHighlighted) {
    TempGameDir dir;
    // Down stops on greyed items instead of skipping them; that is how the user gets to read the
    // reason.
    ASSERT_EQ(RunHeadless({"/o"}, {'f', Down}), -1);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: No report is active.");
    ASSERT_EQ(RunHeadless({"/o"}, {'f', Down, Down}), -1);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: No report is active.");
    ASSERT_EQ(RunHeadless({"/o"}, {'f', Down, Down, Down}), -1);
    EXPECT_EQ(InfoLine(), " Tankplot 2.0: No mission links are active.");
    ASSERT_EQ(RunHeadless({"/o"}, {'f', Down, Enter}), -1);
    EXPECT_NE(AttrOfText("Load Saved Report File..."), -1) << "not chosen: the list stays open";
}

TEST(Settings, FactorTextRoundsHalvesToEven) {
    // Text without a number gives 0, which the dialog's range of 1 to 10 excludes, and -3 comes
    // back unchanged: the conversion itself checks no range. The leading blank in " 10" matters
    // because the settings file holds the factor as " 5".
    const std::pair<const char*, int> cases[] = {{"4.5", 4}, {"5.5", 6}, {" 10", 10}, {"9.", 9}, {"", 0},
                                                 {"x", 0},   {"0.5", 0}, {"1.5", 2},  {"-3", -3}};
    for (auto [text, factor] : cases) EXPECT_EQ(FactorFromText(text), factor) << text;
}

TEST(MainLoop, ExitWritesSettingsAndSaysFarewell) {
    TempGameDir dir;
    dir.Write("workyeah.tmp", "old report\r\n");
    ASSERT_EQ(RunHeadless({"/o"}, Keys("mmfx")), 0);
    EXPECT_FALSE(dir.Has("workyeah.tmp"));
    // The second line is the model, the third the report kind and the last the factor with its
    // leading blank. The empty lines count too, since the position tells what a line holds.
    EXPECT_EQ(dir.Read("TANKPLOT.CFG"), "\r\nModerate\r\nSummary\r\n\r\n\r\n\r\n 5\r\n");
    const char* farewells[] = {
        "Stamp Out Lawn Darts.",
        "Sopwith Camel, nine o'clock.",
        "AWACS?  We don't need no stinkin' AWACS!",
        "WANTED: Drone Pilots for short road job.",
        "Fuel: Low  Missiles: None  Chaff: Zero  Flares: Nil  Bandits: Everywhere",
        "Pull out . . . pull out . . .",
        "CC at the OC, ETA shortly after TOT, which is ASAP.",
        "The screech of tires, the squeal of brakes.  Miller Time.",
        "Max Gs exceeded.",
        "Use your instruments!",
    };
    // Which farewell appears is not fixed, so a full match with one from the list is enough.
    bool found = false;
    for (const char* line : farewells) found = found || Trimmed(ui::ScreenRow(1)) == line;
    EXPECT_TRUE(found) << ui::ScreenRow(1);
    EXPECT_EQ(ui::AttrAt(1, 1), 7);
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)), "");
    EXPECT_EQ(dos::StuffedText(), "") << "no exit command given";

    // This must use the same directory: the globals are reset before the run, so Moderate can only
    // come from the file.
    ASSERT_EQ(RunHeadless({"/o"}, {'m'}), -1);  // a second start reads the file back
    EXPECT_EQ(Settings.FlightModel.name, "Moderate");
    EXPECT_EQ(AttrOfText("Moderate"), 95);

    ASSERT_EQ(RunHeadless({"/o", "/after"}, Keys("fx")), 0);
    // The command is typed in capitals with a blank after it, and the carriage return enters it.
    EXPECT_EQ(dos::StuffedText(), "AFTER \r");
    ASSERT_EQ(RunHeadless({"/o", "/"}, Keys("fx")), 0);
    EXPECT_EQ(dos::StuffedText(), "") << "a one-blank exit command is not typed";
}

TEST(MainLoop, ExitWhenTheSettingsCannotBeWrittenSaysSo) {
    TempGameDir dir;
    std::filesystem::create_directory(dir.path + "/TANKPLOT.CFG");  // no file can replace it
    // The message goes to the standard error stream, not to the emulated screen, so it has to be
    // captured around the run. The failure changes the exit code to 1 but does not cut the exit
    // short.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunHeadless({"/o"}, Keys("fx")), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TANKPLOT.CFG could not be written: the settings of this run are lost.\n");
    EXPECT_NE(Trimmed(ui::ScreenRow(1)), "") << "the farewell line is still shown";
}

TEST(MainLoop, ManualSourceIsReenteredAfterChanges) {
    TempGameDir dir;
    // Manual entry left by Esc, then Esc on the bar goes back into the calculator.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'm', Esc, Esc}), -1);
    EXPECT_EQ(Shell.ActiveSource, Source::Manual);
    EXPECT_TRUE(Shell.ReportActive);
    EXPECT_TRUE(Shell.ManualReentry);
    EXPECT_NE(Find("Manual Mission Entry").first, 0);

    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'm', Esc, 'm', 's'}), -1);  // a model change recomputes
    EXPECT_TRUE(Shell.ManualReentry);
    EXPECT_EQ(Settings.FlightModel.name, "Simplified");

    // Leaving the calculator for the File menu does not ask for re-entry, unlike the second Esc
    // and the model change above.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'm', Esc, 'f'}), -1);
    EXPECT_FALSE(Shell.ManualReentry);
    EXPECT_NE(AttrOfText("Save Report to File..."), 55);
    EXPECT_EQ(AttrOfText("Print \"Knee Board Sheet\""), 55);
}

// Manual entry after a campaign or Red Flag analysis: the report is the calculator's now, and it
// has no mission whose sheet could be printed, so the knee board item goes grey again.
TEST(MainLoop, ManualEntryAfterAnAnalysisDisablesTheKneeBoardSheet) {
    TempGameDir dir;
    WriteSampleCampaigns(dir);
    // The first Enter takes the highlighted campaign and shows its report, the second goes from
    // the viewer to the bar, and f opens the File list.
    ASSERT_EQ(RunHeadless({"/o"}, Keys("ac", {Enter, Enter, 'f'})), -1);
    ASSERT_EQ(Shell.ActiveSource, Source::Campaign);
    EXPECT_EQ(AttrOfText("Print \"Knee Board Sheet\""), 48) << "selectable after the analysis";
    ASSERT_EQ(RunHeadless({"/o"}, Keys("ac", {Enter, Enter, 'a', 'm', Esc, 'f'})), -1);
    EXPECT_EQ(Shell.ActiveSource, Source::Manual);
    EXPECT_EQ(AttrOfText("Print \"Knee Board Sheet\""), 55);
    EXPECT_NE(AttrOfText("Save Report to File..."), 55);
    EXPECT_EQ(Menus.HelpTexts[3], "No mission links are active.");
}

TEST(MainLoop, LoadedManualDataBecomesTheManualSource) {
    TempGameDir dir;
    // The file has 62 lines: two values and 60 empty ones for k from 3 to 62.
    std::string lines = "25000\r\n30\r\n";
    for (int k = 3; k <= 62; ++k) lines += "\r\n";
    dir.Write("MANM0001.SAV", lines);
    // Loaded, left with Esc, then Esc on the bar: the calculator again, not the file's lines.
    ASSERT_EQ(RunHeadless({"/o"}, {'f', 'l', Enter, Esc, Esc}), -1);
    EXPECT_EQ(Shell.ActiveSource, Source::Manual);
    EXPECT_TRUE(Shell.ManualReentry);
    EXPECT_NE(Find("Manual Mission Entry").first, 0);
    // A saved report would come back in the viewer under this heading, so its absence tells the
    // two kinds of loaded file apart.
    EXPECT_EQ(Find("Viewing Previously Saved File").first, 0);
    ASSERT_EQ(RunHeadless({"/o"}, {'f', 'l', Enter, Esc, 'f'}), -1);
    // A loaded report, by contrast, leaves this item greyed, as the SavedReport case of the
    // enabling test expects.
    EXPECT_NE(AttrOfText("Save Report to File..."), 55) << "manual data can be saved again";
    EXPECT_EQ(AttrOfText("Print \"Knee Board Sheet\""), 55);
}

}  // namespace
