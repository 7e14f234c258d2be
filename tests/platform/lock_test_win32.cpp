// The directory lock: one program per game directory.
#include <gtest/gtest.h>

namespace {

TEST(DirectoryLock, HeldUntilTheHolderDiesOrExecs) {
    GTEST_SKIP() << "a holder made by fork and exec is POSIX only: not on Windows";
}

}  // namespace
