// The batch file's last line starts the program again in place of this process.
#include <gtest/gtest.h>

namespace {

TEST(Batch, TankplotLineStartsTheProgramAgain) {
    GTEST_SKIP() << "a shell script started again from a forked process is POSIX only: not on Windows";
}

TEST(Batch, TheTypedTankTempRunsTheBatchFileJustWritten) {
    GTEST_SKIP() << "a shell script started again from a forked process is POSIX only: not on Windows";
}

}  // namespace
