// A change of report kind, model or factor that brings no report leaves the shown report's
// settings in force: title, footer, marks, help texts and the printed header name it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "fixture.h"
#include "menu/menu.h"
#include "mission/mission.h"
#include "queued_run.h"
#include "state/state.h"

namespace {

using ui::Key::Enter;
using ui::Key::Esc;
namespace fs = std::filesystem;

bool Shown(const std::string& text) { return ui::ScreenText().find(text) != std::string::npos; }

int AttrOfText(const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        size_t col = ui::ScreenRow(row).find(text);
        if (col != std::string::npos) return ui::AttrAt(row, static_cast<int>(col) + 2);
    }
    return -1;
}

const char* const kTimingFooter = "  Enter for Menu      : F2 for Summary Fuel      : F3 for Detailed Fuel";
const char* const kSummaryFooter = "  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing";
const char* const kDetailedFooter = "  Enter for Menu      : F2 for Waypoint Timing   : F3 for Summary Fuel";

struct Case {
    const char* what;
    std::vector<int> toReport;  // from the bar to the viewer of the first report
    std::function<void()> breakSomething;
    std::vector<int> change;  // the change that cannot be made
    const char* message;
    const char* title;
    const char* footer;
    const char* currentKind;  // the Report menu item marked current
    const char* printedHeader;  // "": the report cannot be printed
    const char* currentModel;
};

TEST(FailedSwitch, TheKindModelOrFactorOfTheShownReportStays) {
    const Case cases[] = {
        {"F3 to Detailed with SQUAD1.MTV renamed", {'r', 'w', 'a', 'c', Enter},
         [] { fs::rename("SQUAD1.MTV", "SQUAD1.OLD"); }, {ui::Key::F(3)},
         "I Can't find SQUAD1.MTV.  Hit any key to continue.", "Waypoint Timing Analysis of SQUAD1.CAM",
         kTimingFooter, "Waypoint Timing", "_///Tankplot 2.0\\\\\\_  Timing Report for SQUAD1.CAM", "HiFi/Complex"},
        {"F2 to Detailed with a work file that cannot be written", {'a', 'c', Enter},
         [] {
             fs::remove("workyeah.tmp");
             fs::create_directory("workyeah.tmp");
         },
         {ui::Key::F(2)}, "I can't write the work file workyeah.tmp!  Hit any Key.",
         "Summary Analysis:  Fuel Required for SQUAD1.CAM", kSummaryFooter, "Summary Fuel Use",
         "", "HiFi/Complex"},  // no work file to print from
        {"Report, Detailed from the menu without SQUAD1.MTV", {'a', 'c', Enter},
         [] { fs::remove("SQUAD1.MTV"); }, {Enter, 'r', 'd'},
         "I Can't find SQUAD1.MTV.  Hit any key to continue.", "Summary Analysis:  Fuel Required for SQUAD1.CAM",
         kSummaryFooter, "Summary Fuel Use", "_///Tankplot 2.0\\\\\\_ Summary Fuel Usage Report for SQUAD1.CAM",
         "HiFi/Complex"},
        {"a new campaign whose report cannot be made: SQUAD2.MTV missing", {'r', 'd', 'a', 'c', Enter},
         [] { fs::remove("SQUAD2.MTV"); }, {Enter, 'a', 'c', ui::Key::Down, Enter},
         "I Can't find SQUAD2.MTV.  Hit any key to continue.", "Detailed Analysis:  Fuel Required for SQUAD1.CAM",
         kDetailedFooter, "Detailed Fuel Use", "_///Tankplot 2.0\\\\\\_ Detailed Fuel Usage Report for SQUAD1.CAM",
         "HiFi/Complex"},
        {"Model, Moderate on a campaign file cut short", {'a', 'c', Enter},
         [] { std::ofstream("SQUAD1.CAM", std::ios::binary) << std::string(100, '\0'); }, {Enter, 'm', 'm'},
         "SQUAD1.CAM is not a valid campaign file.  Hit any key to continue.",
         "Summary Analysis:  Fuel Required for SQUAD1.CAM", kSummaryFooter, "Summary Fuel Use",
         "_///Tankplot 2.0\\\\\\_ Summary Fuel Usage Report for SQUAD1.CAM", "HiFi/Complex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempGameDir dir;
        auto toFailure = [&] {
            fs::remove_all("workyeah.tmp");  // each run starts from the whole sample again
            WriteSampleCampaigns(dir);
            ui::QueueKeys(c.toReport);
            ui::QueueAction(c.breakSomething);
            ui::QueueKeys(c.change);
        };
        ASSERT_EQ(RunQueued({"/o"}, toFailure), -1);
        EXPECT_TRUE(Shown(c.message));

        // A key, then Esc on the bar: the report on screen under its own title and footer.
        ASSERT_EQ(RunQueued({"/o"}, [&] { toFailure(); ui::QueueKeys({' ', Esc}); }), -1);
        EXPECT_NE(ui::ScreenRow(3).find(c.title), std::string::npos) << ui::ScreenRow(3);
        EXPECT_EQ(Trimmed(ui::ScreenRow(25)), c.footer);
        // The mission of the shown report is the one loaded and remembered.
        EXPECT_EQ(Mission.ChosenMissionFile, "SQUAD1.CAM");
        EXPECT_EQ(Shell.RememberedMission, "SQUAD1.CAM");
        EXPECT_EQ(Mission.AircraftTotal, 6) << "SQUAD1.CAM's four and two F-16s";

        // Its kind and model are the current ones in the menus, the others can be chosen.
        ASSERT_EQ(RunQueued({"/o"}, [&] { toFailure(); ui::QueueKeys({' ', 'r'}); }), -1);
        for (const char* item : {"Summary Fuel Use", "Detailed Fuel Use", "Waypoint Timing"})
            EXPECT_EQ(AttrOfText(item) == 95, std::string(item) == c.currentKind) << item;
        const std::string kind = c.currentKind;
        const std::string kindHelp = kind == "Summary Fuel Use"    ? "SUMMARY FUEL is currently selected."
                                     : kind == "Detailed Fuel Use" ? "DETAILED FUEL is currently selected."
                                                                   : "WAYPOINT TIMING is currently selected.";
        EXPECT_EQ(Menus.HelpTexts[11], kindHelp);
        ASSERT_EQ(RunQueued({"/o"}, [&] { toFailure(); ui::QueueKeys({' ', 'm'}); }), -1);
        EXPECT_EQ(AttrOfText(c.currentModel), 95);
        EXPECT_EQ(Menus.HelpTexts[24], "HIFI/COMPLEX is currently selected.");

        // Printed under its own header.
        ASSERT_EQ(RunQueued({"/o"}, [&] {
                      dos::CapturePrinter(true);
                      toFailure();
                      ui::QueueKeys({' ', 'f', 'p', ' '});
                  }),
                  -1);
        if (*c.printedHeader) {
            EXPECT_NE(dos::CapturedPrinterText().find(c.printedHeader), std::string::npos)
                << dos::CapturedPrinterText().substr(0, 300);
        } else {
            EXPECT_EQ(dos::CapturedPrinterText(), "");
        }
        dos::CapturePrinter(false);
    }
}

TEST(FailedSwitch, AFactorThatBringsNoReportGoesBack) {
    TempGameDir dir;
    WriteSampleCampaigns(dir);
    // Model, Efficiency... with 7 typed while the work file cannot be written.
    auto toFailure = [] {
        ui::QueueKeys({'a', 'c', Enter, Enter});
        ui::QueueAction([] {
            fs::remove("workyeah.tmp");
            fs::create_directory("workyeah.tmp");
        });
        ui::QueueKeys({'m', 'e', '7', Enter});
    };
    ASSERT_EQ(RunQueued({"/o"}, [&] { toFailure(); ui::QueueKeys({' '}); }), -1);
    EXPECT_EQ(Settings.EfficiencyFactor, 5);
    // The same with a work file that can be written takes the new factor.
    TempGameDir fine;
    WriteSampleCampaigns(fine);
    ASSERT_EQ(RunQueued({"/o"}, [] { ui::QueueKeys({'a', 'c', Enter, Enter, 'm', 'e', '7', Enter}); }), -1);
    EXPECT_EQ(Settings.EfficiencyFactor, 7);
    EXPECT_TRUE(Shown("Summary Analysis:  Fuel Required for SQUAD1.CAM"));
}

}  // namespace
