// The game check of a huge FALCON3.EXE, in a process of its own that may not grow.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "shell/find_game.h"

namespace {

// Only the four bytes at each place are read: a 4 GB FALCON3.EXE (sparse) is checked by a
// process that stays small (and that may not grow past 256 MB, where no sanitizer reserves
// address space of its own).
TEST(GameCheck, AHugeFileIsNotReadWhole) {
    TempGameDir dir;
    const std::string path = dir.path + "/FALCON3.EXE";
    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x67167, "3.01"));
    ASSERT_EQ(::truncate(path.c_str(), int64_t{4} << 30), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
#ifndef __SANITIZE_ADDRESS__
        struct rlimit limit = {256u << 20, 256u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        ::_exit(CheckGameVersion() == GameCheck::Ok ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "peak resident kilobytes";
}

}  // namespace
