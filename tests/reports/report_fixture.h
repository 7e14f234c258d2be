// A temporary program directory per test on a fresh program state with the headless screen
// running; the printer is captured and the clock fixed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/manual_calc.h"
#include "game_dir.h"
#include "manual/manual_entry.h"
#include "mission/mission.h"
#include "platform/dos.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

inline const dos::DateTime kFixedClock{2026, 3, 7, 9, 5, 0};

class ReportDir : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        dos::SetClock(&kFixedClock);
        dos::CapturePrinter(true);
        ui::SETINFO(25, 1, 80, 176);
    }
    void TearDown() override {
        dos::CapturePrinter(false);
        dos::SetClock(nullptr);
        GameDirTest::TearDown();
    }
    // Runs a screen until it has used every queued key; true when it asked for more.
    template <class F>
    bool RunOutOfKeys(F f) {
        try {
            f();
        } catch (const ui::KeysExhausted&) {
            return true;
        }
        return false;
    }
    bool ScreenHas(const std::string& cp437) { return ui::ScreenText().find(cp437) != std::string::npos; }
};

// Lines joined with CR LF after each, as text files and the printer hold them.
inline std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}
