#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "test_system.h"
#include "state/settings_file.h"
#include "state/state.h"

namespace {

// One file and what reading it must give. Model codes are 1 Moderate, 2 HiFi/Complex, 3
// Simplified; kind codes are 1 Summary, 2 Detailed, 3 Timing. The defaults are 2, 1 and a factor
// of 5.
struct ReadCase {
    const char* what;
    bool present;
    std::string file;
    int model;
    int kind;
    int factor;
    std::string backup, remembered;
    bool autoAnalyse;
};

TEST(Settings, ReadTable) {
    const ReadCase cases[] = {
        {"no file", false, "", 2, 1, 5, "", "", false},
        {"empty file", true, "", 2, 1, 5, "", "", false},
        {"all seven lines", true, "x\r\nModerate\r\nDetailed\r\n\r\nC:\\SAVE\r\nSQUAD1.CAM\r\n 7\r\n", 1, 2, 7,
         "C:\\SAVE", "SQUAD1.CAM", true},
        {"both names: the later one in the search order wins", true, "\r\nHiFi/Complex Moderate\r\n", 2, 1, 5, "",
         "", false},
        {"names anywhere in the line", true, "\r\nmodel: Simplified!\r\n-Timing-\r\n", 3, 3, 5, "", "", false},
        {"names in the wrong case are not found", true, "\r\nmoderate\r\nDETAILED\r\n", 2, 1, 5, "", "", false},
        {"three lines", true, "\r\nSimplified\r\nTiming\r\n", 3, 3, 5, "", "", false},
        {"factor above the range is kept", true, "\r\n\r\n\r\n\r\n\r\n\r\n15\r\n", 2, 1, 15, "", "", false},
        {"factor 0", true, "\r\n\r\n\r\n\r\n\r\n\r\n 0\r\n", 2, 1, 5, "", "", false},
        {"factor empty", true, "\r\n\r\n\r\n\r\n\r\n\r\n\r\n", 2, 1, 5, "", "", false},
        {"factor letters", true, "\r\n\r\n\r\n\r\n\r\n\r\nabc\r\n", 2, 1, 5, "", "", false},
        {"factor halves to even", true, "\r\n\r\n\r\n\r\n\r\n\r\n 4.5\r\n", 2, 1, 4, "", "", false},
        {"factor 5.5", true, "\r\n\r\n\r\n\r\n\r\n\r\n5.5\r\n", 2, 1, 6, "", "", false},
        {"negative factor", true, "\r\n\r\n\r\n\r\n\r\n\r\n-3\r\n", 2, 1, -3, "", "", false},
        {"one-character mission name", true, "\r\n\r\n\r\n\r\n\r\nA\r\n", 2, 1, 5, "", "A", false},
        {"line feeds alone", true, "\nModerate\nTiming\n\nBK\nRF1.FLA\n 3\n", 1, 3, 3, "BK", "RF1.FLA", true},
        {"carriage returns alone", true, "x\rSimplified\rDetailed\r\rBK\rSQUAD2.CAM\r 8\r", 3, 2, 8, "BK",
         "SQUAD2.CAM", true},
        {"the three line ends mixed", true, "x\rModerate\nTiming\r\n\rBK\n\r\n 9", 1, 3, 9, "BK", "", false},
        {"lines beyond seven are ignored", true, "\r\n\r\n\r\n\r\n\r\n\r\n 2\r\n9\r\nModerate\r\n", 2, 1, 2, "", "",
         false},
        {"garbage", true, std::string("\x01\xff\xfe\x00\x80garbage", 12), 2, 1, 5, "", "", false},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        if (c.present) dir.Write("TANKPLOT.CFG", c.file);
        // Results land in both globals, so both are reset; otherwise a row that expects defaults
        // could see values of the row before.
        ResetShellState();
        ResetSettings();
        ReadSettings();
        EXPECT_EQ(Settings.FlightModel.code, c.model) << c.what;
        EXPECT_EQ(Settings.ReportKind.code, c.kind) << c.what;
        EXPECT_EQ(Settings.EfficiencyFactor, c.factor) << c.what;
        EXPECT_EQ(Settings.BackupPath, c.backup) << c.what;
        EXPECT_EQ(Shell.RememberedMission, c.remembered) << c.what;
        EXPECT_EQ(Shell.AutoAnalyse, c.autoAnalyse) << c.what;
    }
    TempGameDir dir;
    dir.Write("tankplot.cfg", "\r\nModerate\r\n");
    ResetSettings();
    ReadSettings();
    EXPECT_EQ(Settings.FlightModel.name, "Moderate") << "found in any letter case";
}

TEST(Settings, WriteKeepsLineOneEmptiesLineFour) {
    TempGameDir dir;
    dir.Write("TANKPLOT.CFG", "KEEP ME\r\nHiFi/Complex\r\nSummary\r\nold line four\r\nBK\r\nSQUAD2.CAM\r\n 5\r\n");
    ResetShellState();
    ResetSettings();
    ReadSettings();
    // Code and name are set as a pair, but the writer goes by the name, as the second write below
    // shows.
    Settings.FlightModel = {1, "Moderate"};
    Settings.ReportKind = {3, "Timing"};
    Settings.EfficiencyFactor = 10;
    Settings.BackupPath = "C:\\FALCON3\\BACKUP";
    Shell.RememberedMission = "RF1.FLA";
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(dir.Read("TANKPLOT.CFG"),
              "KEEP ME\r\nModerate\r\nTiming\r\n\r\nC:\\FALCON3\\BACKUP\r\nRF1.FLA\r\n 10\r\n");

    Settings.EfficiencyFactor = -2;
    // The code is still 1 and the file now says Moderate, yet HiFi/Complex is written: the
    // fallback is the line ReadSettings kept in memory, not the one in the file. The factor also
    // shows its sign column, a space in " 10" and a minus in "-2".
    Settings.FlightModel.name = "Unknown";
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(dir.Read("TANKPLOT.CFG"),
              "KEEP ME\r\nHiFi/Complex\r\nTiming\r\n\r\nC:\\FALCON3\\BACKUP\r\nRF1.FLA\r\n-2\r\n")
        << "an unknown name leaves the line as read";
}

TEST(Settings, WriteWithoutFileGivesSevenLines) {
    TempGameDir dir;
    ResetShellState();
    ResetSettings();
    ReadSettings();
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(dir.Read("TANKPLOT.CFG"), "\r\nHiFi/Complex\r\nSummary\r\n\r\n\r\n\r\n 5\r\n");
}

// A 3 GB file (sparse: no disk space) costs what seven short lines do: only they are read.
TEST(Settings, HugeFileReadsOnlyItsSevenLines) {
    TempGameDir dir;
    dir.Write("TANKPLOT.CFG", "KEEP\r\nModerate\r\nTiming\r\n\r\nBK\r\nSQUAD2.CAM\r\n 7\r\n");
    std::filesystem::resize_file(dir.path + "/TANKPLOT.CFG", 3'000'000'000);
    ResetShellState();
    ResetSettings();
    const auto start = std::chrono::steady_clock::now();
    ReadSettings();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(Settings.FlightModel.name, "Moderate");
    EXPECT_EQ(Settings.ReportKind.name, "Timing");
    EXPECT_EQ(Settings.EfficiencyFactor, 7);
    EXPECT_EQ(Shell.RememberedMission, "SQUAD2.CAM");
    EXPECT_EQ(Settings.ConfigLines[1], "KEEP");

    // One line without an end: cut at 32767 characters, the longest a DOS BASIC string holds.
    dir.Write("TANKPLOT.CFG", "");
    std::filesystem::resize_file(dir.path + "/TANKPLOT.CFG", 3'000'000'000);
    // There is no reset before this read. Model 1 and factor 7 are still set from the first file,
    // so the 2 and 5 expected below prove that ReadSettings itself puts the defaults back.
    ReadSettings();
    EXPECT_EQ(Settings.ConfigLines[1], std::string(32767, '\0'));
    EXPECT_EQ(Settings.FlightModel.code, 2);
    EXPECT_EQ(Settings.EfficiencyFactor, 5);
}

// Each line is cut at 32767 characters but read on to its end, so a longer line 1 (past the
// seven lines of 32769 bytes a cut reading would stop at) leaves lines 2 to 7 as they are; a
// line of exactly 32767 characters is kept whole, the seventh too.
TEST(Settings, LongLinesAreCutAndTheLinesAfterThemKept) {
    const std::string full(32767, 'L');
    const std::string seventh = " 7" + std::string(32765, ' ');
    const struct {
        const char* what;
        std::string line1, line2, line7;
        std::string kept1;
        int model;
    } cases[] = {
        {"line 1 past seven cut lines", std::string(300000, 'x'), "Moderate", " 7", std::string(32767, 'x'), 1},
        {"line 1 one past the cut", std::string(32768, 'x'), "Simplified", " 7", std::string(32767, 'x'), 3},
        {"seven lines of full length", full, std::string(32759, ' ') + "Moderate", seventh, full, 1},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        dir.Write("TANKPLOT.CFG", c.line1 + "\r\n" + c.line2 + "\r\nTiming\r\n\r\nBK\r\nSQUAD2.CAM\r\n" + c.line7 + "\r\n");
        ResetShellState();
        ResetSettings();
        ReadSettings();
        EXPECT_EQ(Settings.ConfigLines[1], c.kept1) << c.what;
        EXPECT_EQ(Settings.FlightModel.code, c.model) << c.what;
        EXPECT_EQ(Settings.ReportKind.name, "Timing") << c.what;
        EXPECT_EQ(Settings.BackupPath, "BK") << c.what;
        EXPECT_EQ(Shell.RememberedMission, "SQUAD2.CAM") << c.what;
        EXPECT_EQ(Settings.EfficiencyFactor, 7) << c.what;
        EXPECT_EQ(Settings.ConfigLines[7], c.line7) << c.what;
    }
}

// TANKPLOT.CFG is read only where it would be written: a link out of the game directory is
// not read (the defaults hold), one to a file inside it is.
TEST(Settings, ReadOnlyThroughLinksTheWriterFollows) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    const std::string settings = "x\r\nModerate\r\nTiming\r\n\r\nBK\r\nSQUAD2.CAM\r\n 7\r\n";
    TempGameDir dir;
    // This file lies beside the game directory, so the test removes it itself.
    const std::string outside = dir.path + "-outside.cfg";
    { std::ofstream(outside, std::ios::binary) << settings; }
    std::filesystem::create_symlink(outside, dir.path + "/TANKPLOT.CFG");
    ResetShellState();
    ResetSettings();
    ReadSettings();
    // The linked file says Moderate, code 1, so the default 2 shows that it was not read.
    EXPECT_EQ(Settings.FlightModel.code, 2);
    EXPECT_EQ(Shell.RememberedMission, "");
    std::filesystem::remove(outside);

    // Removes the link itself, whose target is already gone, to free the name for the next one.
    std::filesystem::remove(dir.path + "/TANKPLOT.CFG");
    dir.Write("kept.cfg", settings);
    // A relative target is resolved from the directory that holds the link, so this one stays
    // inside the game directory.
    std::filesystem::create_symlink("kept.cfg", dir.path + "/TANKPLOT.CFG");
    ReadSettings();
    EXPECT_EQ(Settings.FlightModel.code, 1);
    EXPECT_EQ(Shell.RememberedMission, "SQUAD2.CAM");
}

TEST(Settings, CannotBeWritten) {
    TempGameDir dir;
    // A directory under the file's name makes the write fail without relying on permissions, which
    // would not stop a superuser.
    std::filesystem::create_directory(dir.path + "/TANKPLOT.CFG");
    ResetSettings();
    ReadSettings();
    EXPECT_EQ(Settings.FlightModel.code, 2) << "a directory of that name is no settings file";
    // The failure is reported by the return value, not by an exception.
    EXPECT_FALSE(WriteSettings());
}

}  // namespace
