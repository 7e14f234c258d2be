// The game check of a huge FALCON3.EXE, in a process of its own that may not grow.
#include <gtest/gtest.h>

namespace {

TEST(GameCheck, AHugeFileIsNotReadWhole) {
    GTEST_SKIP() << "a sparse file read by a forked process with a memory limit is POSIX only: not on Windows";
}

}  // namespace
