// A signal (or the console window closing) while a screen waits for a key ends the program as
// File Exit does, from the main loop: the work file removed, TANKPLOT.CFG written, no farewell
// line, no exit command; the status is 128 + the signal's number.
#include <gtest/gtest.h>

#include <csignal>

#include "fixture.h"
#include "platform/text.h"

namespace {

using ui::Key::Enter;

constexpr int kHangup = 1;  // SIGHUP, which Windows' C library does not name

bool Shows(const std::string& text) { return ui::ScreenText().find(text) != std::string::npos; }

TEST(EndRequest, ASignalWhileAScreenWaitsEndsAsFileExitDoes) {
    const struct {
        const char* what;
        std::vector<int> keys;  // after a campaign report has been shown and left with Enter
        const char* shown;      // what waits for a key when the signal comes
        bool workFile;          // the work file is there then (the calculator deletes it on entry)
        int signal;
    } cases[] = {
        {"pick list", Keys("ac"), "Select a Campaign", true, SIGTERM},
        {"message box", Keys("fp"), "Ready the printer", true, kHangup},
        {"calculator", Keys("am"), "Manual Mission Entry", false, SIGINT},
        {"menu bar", {}, "Tankplot 2.0: ", true, SIGTERM},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        WriteSampleCampaigns(dir);
        ui::StartHeadless();
        ResetAll();
        dos::CapturePrinter(true);
        ui::QueueKeys(Keys("ac", {Enter, Enter}));
        ui::QueueKeys(c.keys);
        bool waited = false;
        ui::QueueAction([&] {
            waited = Shows(c.shown) && dir.Has("workyeah.tmp") == c.workFile;
            ui::RequestEnd(c.signal);
        });
        ui::QueueKeys(Keys("fx"));  // File Exit, never reached
        int status = -1;
        try {
            status = RunShell({"/O", "/EXITCMD"}, true);
        } catch (const ui::KeysExhausted&) {
        }
        EXPECT_TRUE(waited) << c.what << ": the screen did not wait there\n" << ui::ScreenText();
        EXPECT_EQ(status, 128 + c.signal) << c.what;
        EXPECT_FALSE(dir.Has("workyeah.tmp")) << c.what;
        EXPECT_EQ(dir.Read("TANKPLOT.CFG"), "\r\nHiFi/Complex\r\nSummary\r\n\r\n\r\nSQUAD1.CAM\r\n 5\r\n") << c.what;
        EXPECT_EQ(dos::StuffedText(), "") << c.what << ": no exit command";
        for (const char* farewell : {"Lawn Darts", "Sopwith", "AWACS", "Drone", "Bandits", "Pull out", "ASAP",
                                     "Miller Time", "Max Gs", "instruments"})
            EXPECT_FALSE(Shows(farewell)) << c.what;
        EXPECT_EQ(ui::QueuedKeyCount(), 2u) << c.what << ": the keys after the signal are not taken";
        dos::CapturePrinter(false);
    }
    ResetAll();
}

}  // namespace
