// What the briefing's tests share: tankplot-report run on a fixture game directory of their
// own, tools run on what it writes, and the texts read back compared as words.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "command_run.h"
#include "game_dir.h"
#include "lib/gamefile_writer.h"

namespace briefing_test {

// Runs of blanks become one blank and each line is trimmed, so that text laid out in columns
// compares as words.
inline std::string Squeezed(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\r') continue;
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
        } else {
            if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
            out += c;
        }
    }
    return out;
}

inline bool Has(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

// Red Flag: flight 1, one clean F-16: 100 miles at 450 mph and 8000 ft (1708 lb, 800 s), then
// 50 miles at 500 mph (818 lb, 360 s). Flight 2: an aggressor (type 7) and a clean F-16, 300
// miles out at 400 mph at sea level (6071 lb, 2700 s) and 300 back (4259 lb). The start of
// flight 2 carries another action: the time line marks a start "T" whatever it is.
inline gamefile::MissionDesc RedFlagMission() {
    gamefile::MissionDesc m;
    gamefile::FlightDesc f1;
    f1.types = {3};
    f1.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 4}, {5200, 2600, 80, 500, 5}};
    gamefile::FlightDesc f2;
    f2.types = {7, 3};
    f2.waypoints = {{1000, 1000, 0, 0, 7}, {1000, 16600, 0, 400, 1}, {1000, 1000, 0, 400, 5}};
    m.flights = {f1, f2};
    m.loadouts = {gamefile::LoadoutDesc{}, gamefile::LoadoutDesc{}, gamefile::LoadoutDesc{}};
    return m;
}

// A fresh game directory with the squadron names, tankplot-report run in it.
class BriefingDirTest : public ::testing::Test {
protected:
    std::optional<TempGameDir> gameDir;
    std::string dir;
    void SetUp() override {
        gameDir.emplace();
        dir = gameDir->path;
        Put("SQDNAMES.STR", gamefile::SquadronNamesBytes({"Juvats", "Wild Weasels"}));
    }
    void TearDown() override { gameDir.reset(); }
    void Put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(gamefile::WriteBytes(dir + "/" + name, bytes)) << name;
    }
    CommandOutcome Run(const std::string& args, const std::string& env = "PAPERSIZE=a4") {
        return RunCapturing(env + " " + TP_REPORT_EXE + " " + args, dir);
    }
    // What a shell command writes to its standard output; it must succeed.
    std::string Tool(const std::string& cmd) {
        std::string full = "(" + cmd + ") >" + dir + "/.tool 2>/dev/null";
        EXPECT_EQ(std::system(full.c_str()), 0) << cmd;
        return FileBytes(dir + "/.tool");
    }
};

}  // namespace briefing_test
