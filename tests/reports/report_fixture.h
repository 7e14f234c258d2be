// A scratch program directory per test, made current, with the shared state reset and the
// headless screen running; the printer is captured and the clock fixed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/manual_calc.h"
#include "manual/manual_entry.h"
#include "mission/mission.h"
#include "platform/dos.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

inline const dos::DateTime kFixedClock{2026, 3, 7, 9, 5, 0};

class ReportDir : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        char pattern[] = "/tmp/tp_reports_XXXXXX";
        dir_ = mkdtemp(pattern);
        std::filesystem::current_path(dir_);
        ResetShellState();
        ResetSettings();
        ResetMission();
        ResetReportStore();
        SavedManualFields = ManualFieldsState{};
        Shell.WorkPath = dos::CurrentDir();
        dos::SetClock(&kFixedClock);
        dos::CapturePrinter(true);
        ui::StartHeadless();
        ui::ResetToolkit();
        ui::SETINFO(25, 1, 80, 176);
    }
    void TearDown() override {
        dos::CapturePrinter(false);
        dos::SetClock(nullptr);
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(dir_ + "/" + name); }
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
    std::string dir_;

private:
    std::filesystem::path old_;
};

// Lines joined with CR LF after each, as text files and the printer hold them.
inline std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}
