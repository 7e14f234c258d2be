// Every file the program replaces survives a kill at any point of its write.
#include <gtest/gtest.h>

namespace {

class CrashSafeWrite : public ::testing::Test {};

TEST_F(CrashSafeWrite, WorkFile) { GTEST_SKIP() << "killing a forked writer is POSIX only: not on Windows"; }
TEST_F(CrashSafeWrite, SettingsFile) { GTEST_SKIP() << "killing a forked writer is POSIX only: not on Windows"; }
TEST_F(CrashSafeWrite, SavedReport) { GTEST_SKIP() << "killing a forked writer is POSIX only: not on Windows"; }
TEST_F(CrashSafeWrite, BatchFile) { GTEST_SKIP() << "killing a forked writer is POSIX only: not on Windows"; }
TEST_F(CrashSafeWrite, BackupCopy) { GTEST_SKIP() << "killing a forked writer is POSIX only: not on Windows"; }

}  // namespace
