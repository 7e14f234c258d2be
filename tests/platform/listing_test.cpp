// The directory listing that lookups of names in any case share, and the clean-up of what
// other writers left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_dir.h"
#include "platform/change_watch.h"
#include "platform/dos.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

using DosListing = DosDirTest;

// The directory is listed once for many names, yet every lookup sees it as it is now: a file
// made, removed or renamed since the last listing, right after it (within the file system's
// clock tick) and long after it (the directory's time set back, as for an old directory).
TEST_F(DosListing, LookupsSeeTheDirectoryAsItIsNow) {
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "an old directory" : "a fresh directory");
        fs::create_directory(settled ? "old" : "new");
        fs::current_path(settled ? "old" : "new");
        Write("squad1.cam", "1");
        Write("Squad1.Cam", "first in byte order");
        auto age = [settled] {
            if (!settled) return;
            struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 500000000}};
            ASSERT_EQ(::utimensat(AT_FDCWD, ".", times, 0), 0);
        };
        age();
        EXPECT_EQ(dos::HostPath("SQUAD1.CAM"), "Squad1.Cam");
        EXPECT_EQ(dos::HostPath("squad1.cam"), "squad1.cam");  // the exact name first
        EXPECT_EQ(dos::HostPath("SQUAD2.CAM"), "SQUAD2.CAM");  // none: the name as given
        EXPECT_EQ(dos::FindFiles("SQUAD?.CAM").size(), 1u);

        struct stat before;
        ASSERT_EQ(::stat(".", &before), 0);
        Write("squad2.cam", "made after the listing");
        if (!settled) {  // as a change in the same tick of the file system's clock
            struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, ".", times, 0), 0);
        }
        EXPECT_EQ(dos::HostPath("SQUAD2.CAM"), "squad2.cam");
        EXPECT_EQ(dos::FindFiles("SQUAD?.CAM").size(), 2u);
        age();
        fs::rename("squad2.cam", "sQUAD2.cam");
        EXPECT_EQ(dos::HostPath("Squad2.CAM"), "sQUAD2.cam");
        age();
        fs::remove("Squad1.Cam");
        EXPECT_EQ(dos::HostPath("SQUAD1.CAM"), "squad1.cam");
        age();
        fs::remove("sQUAD2.cam");
        EXPECT_EQ(dos::HostPath("SQUAD2.CAM"), "SQUAD2.CAM");
        EXPECT_FALSE(dos::FileExists("squad2.CAM"));
        EXPECT_EQ(dos::FindFiles("SQUAD?.CAM").size(), 1u);
        fs::current_path(dir_);
    }
}

// Of names alike but for case, a lookup takes the name exactly as given, else the upper-case
// one, else the first in byte order; the same when the directory is looked up in often enough
// to be indexed.
TEST_F(DosListing, OfNamesAlikeButForCaseTheExactThenUpperThenFirstInByteOrder) {
    const struct {
        std::vector<const char*> files;
        const char* lookup;
        const char* found;
    } cases[] = {
        {{"squad1.cam", "SQUAD1.CAM"}, "squad1.cam", "squad1.cam"},
        {{"squad1.cam", "SQUAD1.CAM"}, "Squad1.Cam", "SQUAD1.CAM"},
        {{"squad1.cam", "Squad1.cam", "sQUAD1.CAM"}, "SQUAD1.CAM", "Squad1.cam"},
        {{"squad1.cam", "sQUAD1.CAM", "Squad1.cam"}, "squad1.CAM", "Squad1.cam"},
        {{"sqdnames.str", "SqdNames.str"}, "SQDNAMES.STR", "SqdNames.str"},
        {{"sqdnames.str"}, "SqdNames.Str", "sqdnames.str"},
    };
    for (bool watched : {false, true})
        for (bool indexed : {false, true})
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.lookup) + (indexed ? ", indexed" : "") + (watched ? ", watched" : ""));
                dos::WatchListings(watched);
                fs::create_directory("d");
                fs::current_path("d");
                for (const char* f : c.files) Write(f, f);
                if (indexed) {
                    for (int n = 0; n < 12; ++n) EXPECT_FALSE(dos::FileExists("none" + std::to_string(n) + ".x"));
                }
                EXPECT_EQ(dos::HostPath(c.lookup), c.found);
                fs::current_path(dir_);
                fs::remove_all("d");
                dos::ResetDos();
            }
    dos::WatchListings(false);
}

// A listing read right after the directory changed, within the file system's clock tick, is
// trusted while the system watches the directory's names and tells of no change: a name that
// is not there costs no second reading, and a name made after is seen. Without the watch such
// a listing is read again for each name it does not hold.
TEST_F(DosListing, AFreshListingIsTrustedWhileTheSystemWatchesTheNames) {
    for (bool told : {true, false}) {
        SCOPED_TRACE(told ? "watched" : "not watched");
        dos::ResetDos();
        dos::WatchListings(told);
        fs::create_directory("d");
        fs::current_path("d");
        Write("squad1.cam", "1");  // the directory changed just now
        const uint64_t before = dos::DirectoryReadings();
        EXPECT_FALSE(dos::FileExists("workyeah.tmp"));
        EXPECT_FALSE(dos::FileExists("workyeah.tmp"));
        EXPECT_FALSE(dos::FileExists("workyeah.tmp"));
        EXPECT_EQ(dos::DirectoryReadings() - before, told ? 1u : 3u);
        for (int n = 0; n < 10; ++n) EXPECT_FALSE(dos::FileExists("none" + std::to_string(n) + ".x"));  // indexed
        EXPECT_EQ(dos::HostPath("SQUAD1.CAM"), "squad1.cam");  // found in another case: the listing first
        struct stat at;
        ASSERT_EQ(::stat(".", &at), 0);
        Write("WorkYeah.Tmp", "made after the listing");
        struct timespec times[2] = {{0, UTIME_OMIT}, at.st_mtim};  // as in the same clock tick
        ASSERT_EQ(::utimensat(AT_FDCWD, ".", times, 0), 0);
        EXPECT_TRUE(dos::FileExists("workyeah.tmp"));
        EXPECT_EQ(dos::HostPath("SQUAD1.CAM"), "squad1.cam");
        fs::current_path(dir_);
        fs::remove_all("d");
    }
    dos::WatchListings(false);
}

// Two other writers of one file: one still writing, one killed before its rename. The clean-up
// of each later write removes what the killed one left and leaves the other's file, which that
// writer then puts in place.
TEST_F(DosListing, CleanUpLeavesATemporaryThatAnotherWriteIsStillWriting) {
    auto startWriter = [](const char* bytes, int done[2]) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(done[1]);  // the test ending early ends the writer too
            dos::Replacement r;
            bool ok = dos::BeginReplace("CAMP0001.SAV", r) && dos::WriteReplace(r, bytes, std::strlen(bytes));
            ssize_t ignored = ::write(ready[1], ok ? "W" : "-", 1);
            (void)ignored;
            char go = 0;
            if (::read(done[0], &go, 1) != 1) ::_exit(2);
            ::_exit(dos::CommitReplace(r) ? 0 : 1);
        }
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'W');
        ::close(ready[0]);
        ::close(ready[1]);
        return pid;
    };
    auto temporaries = [] {
        int n = 0;
        for (const auto& e : fs::directory_iterator("."))
            n += e.path().filename().string().rfind(".CAMP0001.SAV.tankplot.", 0) == 0;
        return n;
    };
    int killedDone[2], busyDone[2];
    ASSERT_EQ(::pipe(killedDone), 0);
    ASSERT_EQ(::pipe(busyDone), 0);
    const pid_t busy = startWriter("still writing", busyDone);
    const pid_t killed = startWriter("killed", killedDone);
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);
    ASSERT_EQ(temporaries(), 2) << "the killed write's clean-up left the other one's file";

    ASSERT_TRUE(dos::WriteFileAtomic("CAMP0001.SAV", "this write"));
    EXPECT_EQ(temporaries(), 1) << "the killed write's file removed, the other one's kept";
    EXPECT_EQ(Read("CAMP0001.SAV"), "this write");
    ASSERT_EQ(::write(busyDone[1], "g", 1), 1);
    int status = -1;
    ::waitpid(busy, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other write could not put its file in place";
    EXPECT_EQ(Read("CAMP0001.SAV"), "still writing");
    EXPECT_EQ(temporaries(), 0);
    for (int fd : {killedDone[0], killedDone[1], busyDone[0], busyDone[1]}) ::close(fd);
}

}  // namespace
