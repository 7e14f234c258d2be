// The directory lock: one program per game directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "game_dir.h"
#include "platform/dos.h"

namespace fs = std::filesystem;

namespace {

// One program per directory: the lock goes with the process that holds it, when it dies and
// when it execs another program.
TEST(DirectoryLock, HeldUntilTheHolderDiesOrExecs) {
    TempGameDir scratch;
    const fs::path dir_ = scratch.path;
    auto startHolder = [](bool thenExec) {
        // The child sends one byte after its lock attempt and the parent's read blocks until that
        // byte comes, so no later check can run ahead of the holder.
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const bool locked = dos::LockCurrentDirectory() == dos::LockResult::Locked;
            ssize_t ignored = ::write(ready[1], locked ? "L" : "-", 1);
            (void)ignored;
            // The sleep program stays alive under the same pid, so a lock found free afterwards
            // was released by the exec and not by a death.
            if (thenExec) ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'L');
        ::close(ready[0]);
        ::close(ready[1]);
        return pid;
    };
    // The wait returns only once the killed process is gone; without it the next lock attempt
    // could still meet the old holder.
    auto stop = [](pid_t pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    };
    const pid_t holder = startHolder(false);
    EXPECT_EQ(dos::LockCurrentDirectory(), dos::LockResult::HeldElsewhere);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0) << "nothing created";
    stop(holder);
    EXPECT_EQ(dos::LockCurrentDirectory(), dos::LockResult::Locked) << "a killed holder leaves no lock";
    dos::UnlockCurrentDirectory();

    const pid_t execed = startHolder(true);
    // The byte is sent before the exec, so startHolder can return while the child still holds the
    // lock.
    usleep(200 * 1000);  // the exec has happened by then
    EXPECT_EQ(dos::LockCurrentDirectory(), dos::LockResult::Locked) << "the exec released it";
    dos::UnlockCurrentDirectory();
    stop(execed);
    fs::create_directory("other");
    // The holder inherits the working directory at the fork, so it must start before the parent
    // moves to "other".
    const pid_t here = startHolder(false);
    fs::current_path("other");
    EXPECT_EQ(dos::LockCurrentDirectory(), dos::LockResult::Locked) << "another directory is free";
    fs::current_path(dir_);
    dos::UnlockCurrentDirectory();
    stop(here);
}

}  // namespace
