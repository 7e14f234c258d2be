/*
 * Follows a report through the main loop after it has been made: switched from the viewer, rebuilt
 * after a menu choice, or viewed again by Esc on the bar. Each run starts afresh and repeats the
 * keys that lead to its report, then adds the step under test. A campaign report is computed again
 * when the kind or the model changes; a loaded one is only shown again.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "lib/gamefile_writer.h"
#include "state/state.h"

namespace {

using ui::Key::Enter;
using ui::Key::Esc;

bool Shown(const std::string& text) { return ui::ScreenText().find(text) != std::string::npos; }

TEST(Reanalysis, ViewerF2RebuildsTheReportThroughTheMainLoop) {
    TempGameDir dir;
    WriteSampleCampaigns(dir);
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter}), -1);  // the first campaign, in the viewer
    ASSERT_EQ(Shell.ActiveSource, Source::Campaign);
    EXPECT_TRUE(Shown("Summary Analysis:  Fuel Required for SQUAD1.CAM"));

    // F2 goes one kind forward from Summary, to Detailed, and F3 below goes one back, to Timing.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, ui::Key::F(2)}), -1);
    EXPECT_EQ(Settings.ReportKind.name, "Detailed");
    EXPECT_TRUE(Shown("Detailed Analysis:  Fuel Required for SQUAD1.CAM"));

    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, ui::Key::F(3)}), -1);
    EXPECT_EQ(Settings.ReportKind.name, "Timing");
    EXPECT_TRUE(Shown("Waypoint Timing Analysis of SQUAD1.CAM"));

    // Esc in the switched-to viewer goes back to the menu instead of switching again.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, ui::Key::F(2), Esc}), -1);
    // A request left standing would make the loop rebuild and reopen the viewer, so it must be
    // cleared once served. The next check is a starts-with test: rfind from position 0 can only
    // match there.
    EXPECT_FALSE(Shell.ReportSwitchRequested);
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)).rfind(" Tankplot 2.0: ", 0), 0u) << ui::ScreenRow(25);
}

TEST(Reanalysis, ReportKindAndModelChangesRebuildTheCampaignReport) {
    TempGameDir dir;
    WriteSampleCampaigns(dir);
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, Enter, 'r', 'd'}), -1);
    EXPECT_TRUE(Shown("Detailed Analysis:  Fuel Required for SQUAD1.CAM"));

    // The model change opens the viewer again and the last Enter leaves it, so the report's title
    // and the menu's info line are on the screen together.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, Enter, 'm', 'm', Enter}), -1);
    EXPECT_EQ(Settings.FlightModel.name, "Moderate");
    EXPECT_TRUE(Shown("Summary Analysis:  Fuel Required for SQUAD1.CAM")) << "the report is shown again";
    EXPECT_EQ(Trimmed(ui::ScreenRow(25)).rfind(" Tankplot 2.0: ", 0), 0u);

    // Esc on the bar re-enters the viewer on the report it holds.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, Enter, Esc}), -1);
    EXPECT_TRUE(Shell.ViewerReentry);
    EXPECT_TRUE(Shown("Summary Analysis:  Fuel Required for SQUAD1.CAM"));
}

TEST(Reanalysis, LoadedReportIsViewedAgainButNotRebuilt) {
    TempGameDir dir;
    dir.Write("MYRUN.SAV", "1 Flight on this Mission.\r\nthe second line\r\n");
    ASSERT_EQ(RunHeadless({"/o"}, {'f', 'l', Enter, Enter, Esc}), -1);
    EXPECT_EQ(Shell.ActiveSource, Source::SavedReport);
    EXPECT_TRUE(Shell.ViewerReentry);
    EXPECT_TRUE(Shown("Viewing Previously Saved File: MYRUN.SAV"));

    // The new kind is stored though the report stays as loaded. The last f opens the File menu,
    // which shows that the program is back on the bar and not in a viewer.
    ASSERT_EQ(RunHeadless({"/o"}, {'f', 'l', Enter, Enter, 'r', 'd', 'f'}), -1);
    EXPECT_EQ(Settings.ReportKind.name, "Detailed");
    EXPECT_FALSE(Shown("Detailed Analysis")) << "a saved report is not rebuilt";
    EXPECT_TRUE(Shown("Print Report..."));
}

}  // namespace
