// The batch file's last line starts the program again: on Windows, which has no exec, in this
// same process, as the start-up run again with that line's arguments.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/batch.h"
#include "platform/host.h"

namespace {

TEST(Batch, TankplotLineStartsTheProgramAgain) {
    TempGameDir dir;
    dir.Write("TANKTEMP.BAT", "@Echo Off\r\nREM nothing to run\r\nCLS\r\nTankplot /S /MENU \r\nCALL Falcon3\r\n");
    try {
        batch::RunBatchFile(dir.path + "/TANKTEMP.BAT");
        ADD_FAILURE() << "the new start did not come";
    } catch (const dos::StartAgain& again) {
        EXPECT_EQ(again.args, (std::vector<std::string>{"tankplot", "/S", "/MENU"}));
    }
}

TEST(Batch, TheTypedTankTempRunsTheLinesWrittenAndTheProgramChecked) {
    GTEST_SKIP() << "shell scripts as stand-ins for the game and the emulator are POSIX only: not on Windows";
}

}  // namespace
