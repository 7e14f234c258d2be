#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <tuple>

#include "fixture.h"
#include "state/state.h"

namespace {

struct CommandCase {
    std::vector<std::string> args;
    std::string commandLine;
    bool skip;
    std::string exitCommand;
};

TEST(CommandLine, SwitchesAndExitCommand) {
    const CommandCase cases[] = {
        {{}, " ", false, ""},
        {{"/o"}, "/O ", false, ""},
        {{"/s", "/menu"}, "/S /MENU ", true, "MENU "},
        {{"/O", "/S"}, "/O /S ", true, ""},
        {{"/OX"}, "/OX ", false, "OX "},
        {{"/name.bat"}, "/NAME.BAT ", false, "NAME.BAT "},
        {{"/ABCDEFGHIJKL"}, "/ABCDEFGHIJKL ", false, "ABCDEFGHIJKL"},
        {{"/ABCDEFGHIJKLMNOP"}, "/ABCDEFGHIJKLMNOP ", false, "ABCDEFGHIJKL"},
        {{"/", "x"}, "/ X ", false, " "},
        {{"/first", "/o", "/second"}, "/FIRST /O /SECOND ", false, "SECOND "},
        {{"/Sx"}, "/SX ", false, "SX "},
    };
    for (const auto& c : cases) {
        ResetShellState();
        Shell.CommandLine = BuildCommandLine(c.args);
        ParseSwitches();
        EXPECT_EQ(Shell.CommandLine, c.commandLine);
        EXPECT_EQ(Shell.SkipAutoAnalysis, c.skip) << c.commandLine;
        EXPECT_EQ(Shell.ExitCommand, c.exitCommand) << c.commandLine;
    }
    // /W stops the viewer following the game's files and names no program; /S leaves it on.
    const std::tuple<std::vector<std::string>, bool, std::string> follow[] = {
        {{"/w"}, false, ""}, {{"/S", "/W", "/run"}, false, "RUN "}, {{"/S"}, true, ""}, {{"/WX"}, true, "WX "},
    };
    for (const auto& [args, follows, exitCommand] : follow) {
        ResetShellState();
        Shell.CommandLine = BuildCommandLine(args);
        ParseSwitches();
        EXPECT_EQ(Shell.FollowGameFiles, follows) << Shell.CommandLine;
        EXPECT_EQ(Shell.ExitCommand, exitCommand) << Shell.CommandLine;
    }
}

TEST(GameCheck, VersionAtEitherOffset) {
    const size_t first = 0x6705F, second = 0x67167, size = 0x68000;
    struct Case {
        const char* what;
        std::string exe;  // empty: no file
        GameCheck result;
    } cases[] = {
        {"missing", "", GameCheck::Missing},
        {"first offset", FalconExe(size, first, "3.01"), GameCheck::Ok},
        {"second offset", FalconExe(size, second, "3.01"), GameCheck::Ok},
        {"other version", FalconExe(size, first, "3.00"), GameCheck::WrongVersion},
        {"one byte off", FalconExe(size, first + 1, "3.01"), GameCheck::WrongVersion},
        {"shorter than the offsets", FalconExe(1000, 0, "3.01"), GameCheck::WrongVersion},
        {"ends inside the version", FalconExe(first + 3, first, "3.01"), GameCheck::WrongVersion},
        {"ends with the version", FalconExe(first + 4, first, "3.01"), GameCheck::Ok},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        if (!c.exe.empty()) dir.Write("FALCON3.EXE", c.exe);
        EXPECT_EQ(CheckGameVersion(), c.result) << c.what;
    }
}

// Only the four bytes at each place are read: a 4 GB FALCON3.EXE (sparse) is checked by a
// process that stays small (and that may not grow past 256 MB, where no sanitizer reserves
// address space of its own).
TEST(GameCheck, AHugeFileIsNotReadWhole) {
    TempGameDir dir;
    const std::string path = dir.path + "/FALCON3.EXE";
    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x67167, "3.01"));
    ASSERT_EQ(::truncate(path.c_str(), int64_t{4} << 30), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
#ifndef __SANITIZE_ADDRESS__
        struct rlimit limit = {256u << 20, 256u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        ::_exit(CheckGameVersion() == GameCheck::Ok ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "peak resident kilobytes";
}

TEST(GameCheck, AnyLetterCaseDirectoryAndNoPermission) {
    {
        TempGameDir dir;
        dir.Write("falcon3.exe", FalconExe(0x68000, 0x67167, "3.01"));
        EXPECT_EQ(CheckGameVersion(), GameCheck::Ok);
    }
    {
        TempGameDir dir;
        std::filesystem::create_directory(dir.path + "/FALCON3.EXE");
        EXPECT_NE(CheckGameVersion(), GameCheck::Ok);
    }
    if (!RunningAsRoot()) {
        TempGameDir dir;
        dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.01"));
        ::chmod((dir.path + "/FALCON3.EXE").c_str(), 0);
        EXPECT_EQ(CheckGameVersion(), GameCheck::WrongVersion);
    }
}

TEST(GameCheck, FailedCheckPrintsPlainLinesAndEnds) {
    TempGameDir dir;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({}, {}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nSorry, I can't find FALCON3.EXE!\n");

    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.00"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"/s"}, {}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nSorry, your copy of FALCON3.EXE does not appear to be either\n"
              "version 3.01 or 3.01.1!  Please see Tankplot.Doc for help.\n");
}

TEST(GameCheck, PassedOrSkippedCheckStartsTheMenu) {
    TempGameDir dir;
    EXPECT_EQ(RunHeadless({"/o"}, {}), -1);  // waits in the menu bar
    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x67167, "3.01"));
    EXPECT_EQ(RunHeadless({}, {}), -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), "  File  Analysis  Report  Utilities  Data  Model");
}

TEST(CommandLine, HelpAndVersionEndBeforeTheGameCheck) {
    TempGameDir dir;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"--help"}, {}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("/O"), std::string::npos);
    EXPECT_NE(help.find("TANKPLOT.CFG"), std::string::npos);
    EXPECT_NE(help.find("--sample [DIR]"), std::string::npos);
    EXPECT_EQ(help.find("FALCON3.EXE!"), std::string::npos);
    // Fits an 80-column terminal without wrapping.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"--version"}, {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Tankplot 2.0\n");
}

}  // namespace
