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

// The batch file the program writes to run the game is typed as "TankTemp". What runs is what
// the program wrote and checked: the lines written (not TANKTEMP.BAT as another process left it
// since), never a TANKTEMP.COM or .EXE that DOS's order would run first, and for CALL Falcon3 the
// FALCON3.EXE that the existence check found, in the emulator (with /O too, which skipped the
// version check), never a FALCON3.COM or .BAT beside it, and never natively.
TEST(Batch, TheTypedTankTempRunsTheLinesWrittenAndTheProgramChecked) {
    SKIP_UNLESS_POSIX("Shell scripts as stand-ins for programs");
    const struct {
        const char* planted;  // a file of that name appears beside the game, logging "planted"
        bool rewriteBatch;    // TANKTEMP.BAT is replaced after it was written
    } cases[] = {{"TANKTEMP.COM", false}, {"tanktemp.exe", false}, {"FALCON3.COM", false},
                 {"Falcon3.bat", false},  {nullptr, true}};
    for (const auto& c : cases) {
        const std::string label = c.planted ? c.planted : "TANKTEMP.BAT rewritten";
        TempGameDir dir;
        WriteLogger(dir, "fake-tankplot", "again");
        WriteLogger(dir, "FALCON3.EXE", "native");  // a native program by its contents
        std::filesystem::create_directory(dir.path + "/bin");
        dir.Write("bin/dosbox", "#!/bin/sh\necho \"emulator $7\" >> \"" + dir.path +
                                    "/log.txt\"\n");
        SetMode((dir.path + "/bin/dosbox").c_str(), 0755);
        if (c.planted) WriteLogger(dir, c.planted, "planted");
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            SetEnv("PATH", (dir.path + "/bin").c_str());
            if (RunHeadless({"/o"}, {'u', 'r'}) != 0 || dos::StuffedText() != "TankTemp\r") ::_exit(98);
            if (c.rewriteBatch) dir.Write("TANKTEMP.BAT", "@Echo Off\r\nCALL planted\r\n");
            batch::SetSelfExecutable(dir.path + "/fake-tankplot");
            dos::RunStuffedText();
            ::_exit(99);  // reached only when the new start failed
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << label;
        EXPECT_EQ(WEXITSTATUS(status), 0) << label;
        EXPECT_EQ(dir.Read("log.txt"), "emulator FALCON3.EXE\nagain /O\n") << label;
        EXPECT_EQ(dir.Read("TANKTEMP.BAT").find("CALL Falcon3\r\n") == std::string::npos, c.rewriteBatch) << label;
    }
}

}  // namespace
