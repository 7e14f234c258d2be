// What a signal does to the program while it runs on the terminal: the first asks the main loop
// to end it as File Exit does; while that ending runs, a hangup again (the shell passing on its
// own, after the terminal's read failed) is passed over so that the settings are still
// written, but an interrupt or terminate again ends it at once.
#include <gtest/gtest.h>

#include "ui/internal.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

using ui::detail::ActionForSignal;
using ui::detail::SignalAction;

constexpr int kHup = 1, kInt = 2, kTerm = 15;  // the numbers Linux gives them

TEST(EndSignal, FirstRequestsTheEndingThenOnlyAHangupIsPassedOver) {
    const struct {
        const char* what;
        int first;   // 0: no signal yet
        int second;
        bool takes;  // the toolkit runs on the terminal
        SignalAction action;
    } cases[] = {
        {"hangup first", 0, kHup, true, SignalAction::Request},
        {"interrupt first", 0, kInt, true, SignalAction::Request},
        {"terminate first", 0, kTerm, true, SignalAction::Request},
        {"hangup before the screen is set up", 0, kHup, false, SignalAction::EndNow},
        {"terminate after the terminal was given back", 0, kTerm, false, SignalAction::EndNow},
        {"hangup again", kHup, kHup, true, SignalAction::PassOver},
        {"hangup after terminate", kTerm, kHup, true, SignalAction::PassOver},
        {"hangup again once the terminal was given back", kHup, kHup, false, SignalAction::PassOver},
        {"terminate after hangup", kHup, kTerm, true, SignalAction::EndNow},
        {"interrupt after hangup", kHup, kInt, true, SignalAction::EndNow},
        {"interrupt again", kInt, kInt, true, SignalAction::EndNow},
        {"terminate again", kTerm, kTerm, true, SignalAction::EndNow},
        {"terminate again once the terminal was given back", kTerm, kTerm, false, SignalAction::EndNow},
    };
    for (const auto& c : cases) {
        ui::StartHeadless();
        ui::ResetToolkit();
        if (c.first != 0) ui::RequestEnd(c.first);
        EXPECT_EQ(static_cast<int>(ActionForSignal(c.second, c.takes)), static_cast<int>(c.action)) << c.what;
    }
    ui::ResetToolkit();
}

}  // namespace
