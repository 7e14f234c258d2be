// tankplot-report run as a program on fixture game directories: its reports are the work file
// the program writes for the same mission and settings, its JSON agrees with them, and bad
// files and bad usage end with their messages and exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "test_system.h"
#include "lib/gamefile_writer.h"
#include "mission/mission.h"
#include "select/select.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "reports/work_file.h"
#include "state/settings_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

using namespace gamefile;

namespace {

using Outcome = CommandOutcome;

class ReportCli : public GameDirTest {
protected:
    void SetUp() override {
        // Under Windows the comparison with the Linux program stands in for these.
        SKIP_UNLESS_POSIX("Runs of the program through the POSIX shell");
        GameDirTest::SetUp();
        ui::SETINFO(25, 1, 80, 176);
        Put("SQDNAMES.STR", SquadronNamesBytes({"Juvats", "Wild Weasels"}));
    }
    // Two flights: two clean F-16s on two legs, one with tanks on one leg.
    MissionDesc TwoFlights() {
        MissionDesc m;
        FlightDesc f1;
        f1.types = {3, 3};
        f1.waypoints = {{0, 0, 0, 0, 9}, {5200, 0, 80, 450, 4}, {5200, 2600, 250, 500, 5}};
        FlightDesc f2;
        f2.types = {3};
        f2.waypoints = {{100, 100, 0, 0, 9}, {100, 10500, 300, 480, 1}};
        m.flights = {f1, f2};
        LoadoutDesc clean, tanks;
        tanks.slot[21] = 1;
        tanks.slot[22] = 2;
        m.loadouts = {clean, clean, tanks};
        return m;
    }
    void Campaign() {
        Put("SQUAD1.CAM", CampaignBytes(TwoFlights()));
        SquadDesc s;
        s.squadron = 0;
        s.theatre = "Korea";
        s.rank = 2;
        s.leader = "KOWALSKI";
        s.leaderCallSign = "Hammer";
        s.pilots = {{"REYES", "Dagger", 90, 0}, {"BRANDT", "Tex", 80, 0}};
        Put("SQUAD1.SQU", SquadBytes(s));
        Put("SQUAD1.MTV", TextFileBytes({"Strike the bridge and return home before the weather closes in over the field."}));
    }
    void RedFlag() {
        MissionDesc m = TwoFlights();
        m.flights[0].types = {5, 3};
        Put("SQRED1.FLA", RedFlagBytes(m, true));
        SquadDesc s;
        s.squadron = 1;
        s.theatre = "Kuwait";
        s.leader = "ALI";
        Put("SQRED1.SQU", SquadBytes(s));
    }
    void Config(const std::string& model, const std::string& kind, int factor) {
        Put("TANKPLOT.CFG", TextFileBytes({"", model, kind, "", "", "", " " + std::to_string(factor)}));
        ReadSettings();
    }
    // The work file as the program writes it: the selection with Enter on the first entry.
    std::string ProgramWorkFile(bool campaign) {
        ui::QueueKeys({13});
        try {
            if (campaign)
                RunCampaignSelection();
            else
                RunRedFlagSelection();
        } catch (const ui::KeysExhausted&) {
        }
        return FileBytes(dir_ + "/workyeah.tmp");
    }
    // prefix: a command that runs the program, such as one that changes its user.
    Outcome Report(const std::vector<std::string>& args, const std::string& prefix = "") {
        std::string cmd = prefix + TP_REPORT_EXE;
        for (const auto& a : args) cmd += " '" + a + "'";
        return RunCapturing(cmd, dir_);
    }
};

TEST_F(ReportCli, EveryKindIsTheProgramsWorkFile) {
    Campaign();
    RedFlag();
    struct Case {
        const char* model;
        const char* kind;
        int factor;
    } cases[] = {{"HiFi/Complex", "Summary", 5}, {"Moderate", "Detailed", 7}, {"Simplified", "Timing", 2}};
    for (const Case& c : cases) {
        for (bool campaign : {true, false}) {
            Config(c.model, c.kind, c.factor);
            std::string expected = ProgramWorkFile(campaign);
            ASSERT_FALSE(expected.empty()) << c.kind;
            Outcome r = Report({"--cp437", dir_ + (campaign ? "/squad1.cam" : "/SQRED1.FLA")});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, expected) << c.kind << (campaign ? " campaign" : " red flag");
            // Plain output: the same report in UTF-8 with LF line ends.
            Outcome utf8 = Report({dir_ + (campaign ? "/SQUAD1.CAM" : "/SQRED1.FLA")});
            std::string lf = text::Utf8(expected);
            lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
            EXPECT_EQ(utf8.out, lf);
        }
    }
}

TEST_F(ReportCli, OptionsOverrideTheConfiguration) {
    Campaign();
    Config("HiFi/Complex", "Summary", 5);
    Settings.FlightModel = {1, "Moderate"};
    Settings.ReportKind = {2, "Detailed"};
    Settings.EfficiencyFactor = 9;
    std::string expected = ProgramWorkFile(true);
    Outcome r = Report({"--kind", "detailed", "--model", "moderate", "--efficiency", "9", "--cp437", dir_ + "/SQUAD1.CAM"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
}

// An archive named in lower case gives what the same archive in upper case gives, each
// campaign with its own squad file, and a campaign whose squad file is missing is refused
// between two that are read.
TEST_F(ReportCli, LowerCaseArchiveReadsAsUpperCase) {
    Campaign();
    std::filesystem::create_directory(dir_ + "/low");
    for (const char* name : {"SQUAD1.CAM", "SQUAD1.SQU", "SQDNAMES.STR"})
        std::filesystem::copy_file(dir_ + "/" + name, dir_ + "/low/" + text::Lower(name));
    std::filesystem::copy_file(dir_ + "/SQUAD1.CAM", dir_ + "/low/squad2.cam");
    std::filesystem::copy_file(dir_ + "/SQUAD1.CAM", dir_ + "/SQUAD2.CAM");
    Outcome upper = Report({"--json", dir_ + "/SQUAD1.CAM", dir_ + "/SQUAD2.CAM", dir_ + "/SQUAD1.CAM"});
    Outcome lower = Report({"--json", dir_ + "/low/squad1.cam", dir_ + "/low/squad2.cam", dir_ + "/low/Squad1.Cam"});
    EXPECT_EQ(upper.status, 1);
    EXPECT_EQ(lower.status, 1);
    EXPECT_EQ(lower.out, upper.out);
    const std::string once = upper.out.substr(0, upper.out.find('\n') + 1);
    EXPECT_EQ(upper.out, once + once);
    EXPECT_NE(lower.err.find("SQUAD2.SQU: no such file"), std::string::npos) << lower.err;
}

TEST_F(ReportCli, JsonAgreesWithTheReport) {
    Campaign();
    Outcome r = Report({"--json", dir_ + "/SQUAD1.CAM"});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["file"], "SQUAD1.CAM");
    EXPECT_EQ(doc["settings"]["model"], "HiFi/Complex");
    EXPECT_EQ(doc["settings"]["efficiency"], 5);
    ASSERT_EQ(doc["flights"].size(), 2u);
    // Flight 1 aircraft 1: a clean F-16 at 22113 lb; 100 miles at 450 mph averaging 4000 ft,
    // then 50 miles at 500 mph.
    const auto& a1 = doc["flights"][0]["aircraft"][0];
    EXPECT_EQ(a1["weight"], 22113);
    EXPECT_EQ(a1["dragFactor"], 22);
    EXPECT_EQ(a1["fuelCarried"], 6950);
    ASSERT_EQ(a1["legs"].size(), 2u);
    EXPECT_EQ(a1["legs"][0]["distance"], 100);
    EXPECT_EQ(a1["legs"][0]["averageAltitude"], 4000);
    EXPECT_EQ(a1["legs"][1]["distance"], 50);
    EXPECT_EQ(a1["legs"][1]["averageAltitude"], 16500);
    // By the fuel model: the clean F-16s burn 1874 lb on the first leg and, 1874 lb lighter,
    // 550 on the second; the F-16 with three tanks (28873 lb, drag 128) 3321 lb on 200 miles
    // at 480 mph averaging 15000 ft. The summary report prints the same totals.
    const int64_t wantFuel[] = {2424, 2424, 3321}, wantDistance[] = {150, 150, 200};
    EXPECT_EQ(a1["legs"][0]["fuel"], 1874);
    EXPECT_EQ(a1["legs"][1]["fuel"], 550);
    Outcome summary = Report({dir_ + "/SQUAD1.CAM"});
    std::vector<int64_t> required, distances;
    std::istringstream lines(summary.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Fuel Required :", 0) == 0) required.push_back(std::stoll(line.substr(line.rfind(' ', line.size() - 2))));
        size_t at = line.find("Total Distance:");
        if (at != std::string::npos) distances.push_back(std::stoll(line.substr(at + 15)));
    }
    EXPECT_EQ(required, std::vector<int64_t>(std::begin(wantFuel), std::end(wantFuel)));
    EXPECT_EQ(distances, std::vector<int64_t>(std::begin(wantDistance), std::end(wantDistance)));
    size_t i = 0;
    for (const auto& f : doc["flights"])
        for (const auto& a : f["aircraft"]) {
            ASSERT_LT(i, 3u);
            EXPECT_EQ(a["totalFuel"], wantFuel[i]);
            EXPECT_EQ(a["totalDistance"], wantDistance[i]);
            EXPECT_EQ(a["margin"], a["fuelCarried"].get<int64_t>() - a["totalFuel"].get<int64_t>());
            ++i;
        }
    EXPECT_EQ(i, 3u);
    // Timing: 100 miles at 450 mph take 800 s, 50 miles at 500 mph 360 s more.
    const auto& t = doc["flights"][0]["timing"];
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]["arrival"], 0);
    EXPECT_EQ(t[0]["action"], "TAKEOFF");
    EXPECT_EQ(t[1]["arrival"], 800);
    EXPECT_EQ(t[1]["action"], "BOMB");
    EXPECT_EQ(t[2]["arrival"], 1160);
}

TEST_F(ReportCli, JsonFlightWithoutWaypointsHasNoRoute) {
    Campaign();
    MissionDesc m = TwoFlights();
    m.flights[1].waypoints.clear();
    Put("SQUAD1.CAM", CampaignBytes(m));
    Outcome r = Report({"--json", dir_ + "/SQUAD1.CAM"});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json doc = nlohmann::json::parse(r.out);
    const auto& f2 = doc["flights"][1];
    EXPECT_EQ(f2["waypointCount"], 0);
    EXPECT_TRUE(f2["timing"].empty()) << f2["timing"].dump();
    EXPECT_TRUE(f2["aircraft"][0]["legs"].empty());
    EXPECT_EQ(f2["aircraft"][0]["totalDistance"], 0);
}

TEST_F(ReportCli, BadFilesEndWithStatusOneAndNoOutput) {
    Campaign();
    Put("SHORT.CAM", std::string(11000, '\0'));
    Put("SQUAD2.CAM", CampaignBytes(TwoFlights()));  // no squad file
    Put("SQUAD3.CAM", CampaignBytes(TwoFlights()));
    SquadDesc s;
    s.theatre = "Korea";
    Put("SQUAD3.SQU", SquadBytes(s));  // no mission text
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{dir_ + "/NOSUCH.CAM"}, "NOSUCH.CAM: no such file"},
        {{dir_ + "/SQUAD?.CAM"}, "SQUAD?.CAM: no such file"},
        {{dir_ + "/SHORT.CAM"}, "SHORT.CAM: 11000 bytes is the size of no mission file"},
        {{dir_ + "/SQUAD2.CAM"}, "SQUAD2.SQU: no such file"},
        {{"--kind", "detailed", dir_ + "/SQUAD3.CAM"}, "SQUAD3.MTV: no such file"},
        {{"--knee-board", dir_ + "/SQUAD3.CAM"}, "SQUAD3.MTV: no such file"},
        {{dir_ + "/FOLDER.CAM"}, "FOLDER.CAM: is a directory"},
        {{"/dev/null"}, "/dev/null: is not a regular file"},
        {{dir_ + "/"}, dir_ + "/: is a directory"},
        {{dir_ + "/NOPE/SQUAD1.CAM"}, "NOPE/SQUAD1.CAM: no such file"},
        {{dir_ + "/SQUAD4.CAM"}, "SQUAD4.SQU: is not a regular file (needed to describe SQUAD4.CAM)"},
        {{"--knee-board", "--pilots", dir_ + "/SQRED4.FLA"}, "SQRED4.SQU: is not a regular file (the squad of SQRED4.FLA)"},
    };
    std::filesystem::create_directory(dir_ + "/FOLDER.CAM");
    // A FIFO in place of the squad file is there, but is no file; it is never opened.
    Put("SQUAD4.CAM", CampaignBytes(TwoFlights()));
    ASSERT_TRUE(MakeFifo(dir_ + "/SQUAD4.SQU"));
    Put("SQRED4.FLA", RedFlagBytes(TwoFlights(), true));
    ASSERT_TRUE(MakeFifo(dir_ + "/SQRED4.SQU"));
    for (const Case& c : cases) {
        Outcome r = Report(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << c.message;
    }
}

TEST_F(ReportCli, UnreadableFileSaysSo) {
    Campaign();
    std::filesystem::permissions(dir_ + "/SQUAD1.CAM", std::filesystem::perms::none);
    // Root reads any file: there the program runs as nobody, in a directory it may enter.
    std::string prefix;
    if (RunningAsRoot()) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "root without setpriv";
        std::filesystem::permissions(dir_, std::filesystem::perms::all);
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    Outcome r = Report({dir_ + "/SQUAD1.CAM"}, prefix);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("SQUAD1.CAM: cannot be read"), std::string::npos) << r.err;
    // The files a campaign needs beside it, there but unreadable, say so too.
    std::filesystem::permissions(dir_ + "/SQUAD1.CAM", std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    for (const char* needed : {"SQUAD1.MTV", "SQUAD1.SQU"}) {
        std::filesystem::permissions(dir_ + "/" + needed, std::filesystem::perms::none);
        r = Report({"--kind", "detailed", dir_ + "/SQUAD1.CAM"}, prefix);
        EXPECT_EQ(r.status, 1) << needed;
        EXPECT_NE(r.err.find(std::string(needed) + ": cannot be read"), std::string::npos) << r.err;
    }
}

// The JSON document holds no mission text, so a campaign without its .MTV still gives one,
// whichever kind is asked for or configured.
TEST_F(ReportCli, JsonNeedsNoMissionText) {
    Campaign();
    std::filesystem::remove(dir_ + "/SQUAD1.MTV");
    Config("HiFi/Complex", "Detailed", 5);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--json", dir_ + "/SQUAD1.CAM"},
                                                 {"--json", "--kind", "detailed", dir_ + "/SQUAD1.CAM"}}) {
        Outcome r = Report(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["settings"]["report"], "Detailed");
    }
    EXPECT_EQ(Report({dir_ + "/SQUAD1.CAM"}).status, 1) << "the detailed report itself still needs it";
}

// A factor outside 1-10 in TANKPLOT.CFG is used as the nearest end of the range, and the JSON
// settings say what was used.
TEST_F(ReportCli, JsonShowsTheFactorUsed) {
    Campaign();
    for (auto [configured, used] : {std::pair{15, 10}, std::pair{-3, 1}}) {
        Config("HiFi/Complex", "Summary", configured);
        Outcome r = Report({"--json", dir_ + "/SQUAD1.CAM"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["settings"]["efficiency"], used) << configured;
    }
}

// The report's own names are taken as well as the short words, in any letter case.
TEST_F(ReportCli, KindAndModelInAnyCaseByNameOrWord) {
    Campaign();
    const struct {
        const char *kind, *model, *report, *modelName;
    } cases[] = {
        {"Summary", "HiFi/Complex", "Summary", "HiFi/Complex"},
        {"TIMING", "hifi/complex", "Timing", "HiFi/Complex"},
        {"detailed", "MODERATE", "Detailed", "Moderate"},
        {"DeTaIlEd", "Simplified", "Detailed", "Simplified"},
        {"summary", "HIFI", "Summary", "HiFi/Complex"},
    };
    for (const auto& c : cases) {
        Outcome r = Report({"--json", "--kind", c.kind, "--model", c.model, dir_ + "/SQUAD1.CAM"});
        ASSERT_EQ(r.status, 0) << c.kind << " " << c.model << ": " << r.err;
        nlohmann::json doc = nlohmann::json::parse(r.out);
        EXPECT_EQ(doc["settings"]["report"], c.report) << c.kind;
        EXPECT_EQ(doc["settings"]["model"], c.modelName) << c.model;
    }
    EXPECT_EQ(Report({"--kind", "Summary", "--model", "HiFi/Complex", dir_ + "/SQUAD1.CAM"}).out,
              Report({"--kind", "summary", "--model", "hifi", dir_ + "/SQUAD1.CAM"}).out);
}

TEST_F(ReportCli, UsageErrorsNameTheOptionAsTyped) {
    Campaign();
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{dir_ + "/SQUAD1.CAM", "--kind"}, "option '--kind' needs a value"},
        {{dir_ + "/SQUAD1.CAM", "--mod"}, "option '--mod' needs a value"},
        {{"--efficiency"}, "option '--efficiency' needs a value"},
        {{"--bogus", dir_ + "/SQUAD1.CAM"}, "unknown option '--bogus'"},
        {{"-x", dir_ + "/SQUAD1.CAM"}, "unknown option '-x'"},
        {{"--bogus", "--worse", "-y", dir_ + "/SQUAD1.CAM"}, "unknown option '--bogus'"},  // the first one
        {{"-x", "--bogus", dir_ + "/SQUAD1.CAM"}, "unknown option '-x'"},
        {{"--kind", "fuel", dir_ + "/SQUAD1.CAM"}, "--kind takes summary, detailed or timing, not 'fuel'"},
    };
    for (const auto& c : cases) {
        Outcome r = Report(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("-k\n"), std::string::npos) << r.err;
    }
}

TEST_F(ReportCli, BadUsageEndsWithStatusTwo) {
    Campaign();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--kind", "fuel", dir_ + "/SQUAD1.CAM"},
        {"--model", "fast", dir_ + "/SQUAD1.CAM"},
        {"--efficiency", "11", dir_ + "/SQUAD1.CAM"},
        {"--efficiency", "4.5", dir_ + "/SQUAD1.CAM"},
        {"--efficiency", "0", dir_ + "/SQUAD1.CAM"},
        {"--json", "--cp437", dir_ + "/SQUAD1.CAM"},
        {"--pilots", dir_ + "/SQUAD1.CAM"},
        {"--bogus", dir_ + "/SQUAD1.CAM"},
        {"--paper", "a4", dir_ + "/SQUAD1.CAM"},
    };
    for (const auto& args : cases) {
        Outcome r = Report(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    const Outcome help = Report({"--help"});
    EXPECT_EQ(help.status, 0);
    // Fits an 80-column terminal without wrapping.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_NE(Report({"--version"}).out.find("2.0"), std::string::npos);
}

// A mission file whose name is shorter than six characters before its dot has its squad file
// and mission text under that shorter name, never with the dot in it.
TEST_F(ReportCli, ShortNamesFindTheirSquadAndTextFiles) {
    Put("M0001.CAM", CampaignBytes(TwoFlights()));
    SquadDesc s;
    s.theatre = "Korea";
    s.rank = 2;
    s.leader = "KOWALSKI";
    s.leaderCallSign = "Hammer";
    s.pilots = {{"REYES", "Dagger", 90, 0}, {"BRANDT", "Tex", 80, 0}};
    Put("M0001.SQU", SquadBytes(s));
    Put("M0001.MTV", TextFileBytes({"Strike the bridge."}));
    Outcome r = Report({"--kind", "detailed", dir_ + "/M0001.CAM"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The leader's name keeps its zero byte, shown as a blank.
    EXPECT_NE(r.out.find("\nThe Juvats led by Maj. Kowalski  are fighting in Korea.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nStrike the bridge.\n"), std::string::npos) << r.out;

    MissionDesc m = TwoFlights();
    Put("ABC.FLA", RedFlagBytes(m, true));
    Put("ABC.SQU", SquadBytes(s));
    r = Report({"--knee-board", "--pilots", dir_ + "/ABC.FLA"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Hammer         | Kowalski"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Dagger         | Reyes"), std::string::npos) << r.out;
}

TEST_F(ReportCli, NamesThatAreNoDosNamesAreSaidToBeSo) {
    RedFlag();
    Put("A B.FLA", Get("SQRED1.FLA"));
    Put("LONGNAME1.FLA", Get("SQRED1.FLA"));
    for (const char* name : {"A B.FLA", "LONGNAME1.FLA"}) {
        Outcome r = Report({dir_ + "/" + name});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find(std::string(name) + ": is not a DOS file name"), std::string::npos) << r.err;
    }
    EXPECT_NE(Report({dir_ + "/A C.FLA"}).err.find("A C.FLA: no such file"), std::string::npos);
}

// The byte streams reach a terminal in their UTF-8 form: the ESC and BEL of the game's files
// as their CP437 pictures (<- and the bullet); redirected they stay as they are.
TEST_F(ReportCli, ControlBytesNeverReachATerminal) {
    if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1) for a terminal";
    Campaign();
    const std::string hostile = "Strike \x1b]0;pwned\x07 the bridge\x1b[2J";
    Put("SQUAD1.MTV", TextFileBytes({hostile}));
    SquadDesc s;
    s.theatre = "Korea";
    s.leader = "KOWALSKI";
    s.leaderCallSign = "\x1b[31mHam";
    Put("SQUAD1.SQU", SquadBytes(s));
    auto onTerminal = [&](const std::string& option) {
        const std::string cmd = "script -qec \"'" TP_REPORT_EXE "' " + option + " '" + dir_ +
                                "/SQUAD1.CAM'\" /dev/null >" + dir_ + "/.tty </dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << option;
        return FileBytes(dir_ + "/.tty");
    };
    for (const char* option : {"--cp437 --kind detailed", "--printer --kind detailed", "--knee-board --pilots"}) {
        const std::string out = onTerminal(option);
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << option;
        EXPECT_EQ(out.find('\x07'), std::string::npos) << option;
        EXPECT_NE(out.find("Strike \u2190]0;pwned\u2022 the bridge\u2190[2J"), std::string::npos) << option << "\n" << out;
    }
    EXPECT_NE(onTerminal("--knee-board --pilots").find("\u2190[31mHam"), std::string::npos);
    Outcome r = Report({"--knee-board", "--pilots", dir_ + "/SQUAD1.CAM"});
    EXPECT_NE(r.out.find(hostile), std::string::npos) << "redirected, the stream is the printer's";
}

TEST_F(ReportCli, MessagesShowControlCharactersEscaped) {
    Outcome r = Report({dir_ + "/A\x1b]0;x\x07.CAM"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("A\\x1b]0;x\\x07.CAM: no such file"), std::string::npos) << r.err;
    r = Report({"--kind", "x\xc2\x9b" "1m\xc3\xa9"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not 'x\\xc2\\x9b1m\xc3\xa9'"), std::string::npos) << "C1 escaped, letters kept: " << r.err;
    // DEL and the last C1 character (U+009F) escaped; the no-break space after them kept.
    r = Report({"--kind", "a\x7f" "b\xc2\x9f" "c\xc2\xa0" "d"});
    EXPECT_NE(r.err.find("not 'a\\x7fb\\xc2\\x9fc\xc2\xa0" "d'"), std::string::npos) << r.err;
    Campaign();
    r = Report({"--pdf", dir_ + "/SQUAD1.CAM"}, "PAPERSIZE=$(printf 'a\\033[2Jb') ");
    EXPECT_NE(r.err.find("paper size 'a\\x1b[2Jb'"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

// Each mission file is reported with the settings of its own directory's TANKPLOT.CFG, also
// when the directories come back in turn; one without the file has the defaults.
TEST_F(ReportCli, EachMissionUsesItsOwnDirectorysSettings) {
    const struct {
        const char* dir;
        const char* config;  // nullptr: none
        const char* model;
        int factor;
    } dirs[] = {{"one", "\r\nModerate\r\nSummary\r\n\r\n\r\n\r\n 7\r\n", "Moderate", 7},
                {"two", "\r\nSimplified\r\nTiming\r\n\r\n\r\n\r\n 3\r\n", "Simplified", 3},
                {"three", nullptr, "HiFi/Complex", 5}};
    for (const auto& d : dirs) {
        std::filesystem::create_directory(dir_ + "/" + d.dir);
        Put(std::string(d.dir) + "/SQRED1.FLA", RedFlagBytes(TwoFlights(), true));
        if (d.config) Put(std::string(d.dir) + "/TANKPLOT.CFG", d.config);
    }
    Put("TANKPLOT.CFG", "\r\nModerate\r\nDetailed\r\n\r\n\r\n\r\n 9\r\n");  // the current directory's: not used
    const int order[] = {0, 1, 2, 0, 2, 1};
    std::vector<std::string> args = {"--json"};
    for (int i : order) args.push_back(dir_ + "/" + dirs[i].dir + "/SQRED1.FLA");
    Outcome r = Report(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream docs(r.out);
    std::string line;
    for (int i : order) {
        ASSERT_TRUE(std::getline(docs, line));
        nlohmann::json doc = nlohmann::json::parse(line);
        EXPECT_EQ(doc["settings"]["model"], dirs[i].model) << dirs[i].dir;
        EXPECT_EQ(doc["settings"]["efficiency"], dirs[i].factor) << dirs[i].dir;
        EXPECT_EQ(doc["settings"]["report"], i == 1 ? "Timing" : "Summary") << dirs[i].dir;
    }
}

}  // namespace
