/*
 * Checks how the Utilities menu starts another program. The program does not run it directly: it
 * writes TANKTEMP.BAT and the settings, leaves the batch file's name as typed text and ends with
 * 0. The batch file calls the other program and then starts this one again with the same
 * arguments. When something is missing or cannot be written, a message waits for a key and the
 * program goes on.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "state/state.h"

namespace {

TEST(RunProgram, MissingProgramShowsItsMessageAndStays) {
    struct Case {
        char key;
        const char* message;
    } cases[] = {
        {'r', "FALCON3.EXE cannot be found.  Hit any Key."},
        {'f', "FALCNR.EXE cannot be found.  Hit any Key."},
        {'m', "F3MAPS.EXE cannot be found.  Hit any Key."},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        // The run stops at the message, waiting for a key. The program file is looked for before
        // anything is written, so neither the batch file nor the settings may exist yet.
        ASSERT_EQ(RunHeadless({"/o"}, {'u', c.key}), -1);
        EXPECT_NE(ui::ScreenText().find(c.message), std::string::npos) << c.message;
        EXPECT_FALSE(dir.Has("TANKTEMP.BAT"));
        EXPECT_FALSE(dir.Has("TANKPLOT.CFG"));

        ASSERT_EQ(RunHeadless({"/o"}, {'u', c.key, ' '}), -1);  // a key: back on the bar
        EXPECT_EQ(ui::ScreenText().find(c.message), std::string::npos);
        EXPECT_EQ(dos::StuffedText(), "");
    }
}

TEST(RunProgram, WritesTheBatchFileAndEnds) {
    TempGameDir dir;
    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.01"));
    dir.Write("workyeah.tmp", "report\r\n");
    // The arguments return in capitals in the batch file's last line, each followed by a blank: /s
    // and /menu become "/S /MENU ".
    ASSERT_EQ(RunHeadless({"/s", "/menu"}, {'u', 'r'}), 0);
    EXPECT_EQ(dir.Read("TANKTEMP.BAT"),
              "@Echo Off\r\n"
              "REM This is a temporary file used by Tankplot for shelling to\r\n"
              "REM other programs.  It may be deleted at your leisure.\r\n"
              "CALL Falcon3\r\n"
              "CLS\r\n"
              "Tankplot /S /MENU \r\n");
    EXPECT_EQ(dos::StuffedText(), "TankTemp\r");
    EXPECT_EQ(dir.Read("TANKPLOT.CFG"), "\r\nHiFi/Complex\r\nSummary\r\n\r\n\r\n\r\n 5\r\n");
    EXPECT_FALSE(dir.Has("workyeah.tmp"));
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), "") << "grey on black, cleared";
    EXPECT_EQ(ui::AttrAt(1, 1), 7);
}

// The restarted program reads its settings back from the file, so without it the player's choices
// would be lost on the way. The start is therefore given up and, after a key, the bar is back.
TEST(RunProgram, SettingsThatCannotBeWrittenKeepTheProgramRunning) {
    TempGameDir dir;
    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.01"));
    std::filesystem::create_directory(dir.path + "/TANKPLOT.CFG");  // no file can replace it
    ASSERT_EQ(RunHeadless({"/o"}, {'u', 'r'}), -1);
    EXPECT_NE(ui::ScreenText().find("TANKPLOT.CFG cannot be written.  Hit any Key."), std::string::npos);
    EXPECT_EQ(dos::StuffedText(), "") << "the game is not run";
    ASSERT_EQ(RunHeadless({"/o"}, {'u', 'r', ' '}), -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), "  File  Analysis  Report  Utilities  Data  Model");
}

TEST(RunProgram, CompanionProgramsInAnyLetterCase) {
    struct Case {
        char key;
        const char* file;
        const char* call;
    } cases[] = {{'f', "falcnr.exe", "CALL Falcnr\r\n"}, {'m', "F3MAPS.EXE", "CALL F3Maps\r\n"}};
    for (const auto& c : cases) {
        TempGameDir dir;
        // Two bytes are enough here: these programs only have to exist. The name is matched in any
        // letter case, also where the file system tells cases apart, while the CALL line keeps its
        // own fixed spelling.
        dir.Write(c.file, "MZ");
        ASSERT_EQ(RunHeadless({"/o"}, {'u', c.key}), 0);
        EXPECT_NE(dir.Read("TANKTEMP.BAT").find(c.call), std::string::npos);
        EXPECT_NE(dir.Read("TANKTEMP.BAT").find("\r\nTankplot /O \r\n"), std::string::npos);
    }
}

}  // namespace
