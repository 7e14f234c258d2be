// The system's notice of changes to followed files.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "game_dir.h"
#include "platform/change_watch.h"
#include "platform/dos.h"

namespace {

using ChangeWatch = DosDirTest;

// A file written in place (as the game in DOSBox writes), replaced by rename (as this program
// writes), made or removed wakes a waiter at once, also once it is another file; the notice, once taken, leaves the handle at rest until the next one.
TEST_F(ChangeWatch, AChangeWakesTheWaitAtOnceAndIsTakenOnce) {
    ASSERT_TRUE(dos::WriteFileAtomic("SQUAD1.CAM", "one"));
    const int watch = dos::WatchFiles({"SQUAD1.CAM", "SQUAD1.SQU"});
    ASSERT_GE(watch, 0);
    EXPECT_GE(dos::WatchWaitHandle(watch), 0);
    EXPECT_FALSE(dos::WaitForChanges(watch, 0)) << "nothing changed yet";
    EXPECT_FALSE(dos::TakeChanges(watch));
    const struct {
        const char* what;
        void (*change)();
    } changes[] = {
        {"written in place", [] { std::ofstream("SQUAD1.CAM", std::ios::binary | std::ios::in) << "ONE"; }},
        {"replaced", [] { ASSERT_TRUE(dos::WriteFileAtomic("SQUAD1.CAM", "two")); }},
        {"written in place once replaced", [] { std::ofstream("SQUAD1.CAM", std::ios::binary | std::ios::in) << "TWO"; }},
        {"the squad file made", [] { ASSERT_TRUE(dos::WriteFileAtomic("SQUAD1.SQU", "squad")); }},
        {"the squad file written in place", [] { std::ofstream("SQUAD1.SQU", std::ios::binary | std::ios::in) << "SQUAD"; }},
        {"removed", [] { ASSERT_TRUE(dos::DeleteFile("SQUAD1.CAM")); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(dos::WaitForChanges(watch, 5000));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(dos::TakeChanges(watch));
        EXPECT_FALSE(dos::WaitForChanges(watch, 0)) << "the notice was taken";
        EXPECT_FALSE(dos::TakeChanges(watch));
    }
    dos::EndWatch(watch);
    EXPECT_LT(dos::WatchWaitHandle(watch), 0);
    EXPECT_FALSE(dos::TakeChanges(watch));
}

TEST_F(ChangeWatch, NoneWhereTheSystemTellsNothing) {
    dos::TellNoChanges(true);
    EXPECT_LT(dos::WatchFiles({"SQUAD1.CAM"}), 0);
    dos::TellNoChanges(false);
    const int watch = dos::WatchFiles({"SQUAD1.CAM"});
    EXPECT_GE(watch, 0);
    dos::EndWatch(watch);
}

}  // namespace
