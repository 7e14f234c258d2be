// The directory listing that lookups of names in any case share, and the clean-up of what
// other writers left.
#include <gtest/gtest.h>

namespace {

class DosListing : public ::testing::Test {};

TEST_F(DosListing, LookupsSeeTheDirectoryAsItIsNow) {
    GTEST_SKIP() << "names alike but for their case, and directory times set back, are POSIX only: not on Windows";
}

TEST_F(DosListing, CleanUpLeavesATemporaryThatAnotherWriteIsStillWriting) {
    GTEST_SKIP() << "writers in forked processes are POSIX only: not on Windows";
}

}  // namespace
