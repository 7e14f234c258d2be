// The batch file's last line starts the program again in place of this process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "platform/batch.h"
#include "test_system.h"

namespace {

// A native script that appends its name and arguments to log.txt.
void WriteLogger(const TempGameDir& dir, const std::string& name, const std::string& tag) {
    dir.Write(name, "#!/bin/sh\necho \"" + tag + " $*\" >> \"" + dir.path + "/log.txt\"\n");
    SetMode((dir.path + "/" + name).c_str(), 0755);
}

TEST(Batch, TankplotLineStartsTheProgramAgain) {
    TempGameDir dir;
    WriteLogger(dir, "fake-tankplot", "again");
    WriteLogger(dir, "FALCON3.EXE", "falcon");
    dir.Write("TANKTEMP.BAT", "@Echo Off\r\nCALL Falcon3\r\nCLS\r\nTankplot /S /MENU \r\nCALL Falcon3\r\n");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        batch::SetSelfExecutable(dir.path + "/fake-tankplot");
        batch::RunBatchFile(dir.path + "/TANKTEMP.BAT");
        ::_exit(99);  // reached only when the new start failed
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("log.txt"), "falcon \nagain /S /MENU\n") << "nothing after the new start";
}

// The batch file the program writes to run the game is typed as "TankTemp": a TANKTEMP.COM or
// TANKTEMP.EXE in the game directory, which DOS's order would run first, never runs instead.
TEST(Batch, TheTypedTankTempRunsTheBatchFileJustWritten) {
    for (const char* planted : {"TANKTEMP.COM", "tanktemp.exe"}) {
        TempGameDir dir;
        WriteLogger(dir, "fake-tankplot", "again");
        WriteLogger(dir, "FALCON3.EXE", "falcon");
        WriteLogger(dir, planted, "planted");
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (RunHeadless({"/o"}, {'u', 'r'}) != 0 || dos::StuffedText() != "TankTemp\r") ::_exit(98);
            batch::SetSelfExecutable(dir.path + "/fake-tankplot");
            dos::RunStuffedText();
            ::_exit(99);  // reached only when the new start failed
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << planted;
        EXPECT_EQ(WEXITSTATUS(status), 0) << planted;
        EXPECT_EQ(dir.Read("log.txt"), "falcon \nagain /O\n") << planted;
    }
}

}  // namespace
