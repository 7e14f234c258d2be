// What tests need of the system beyond the C++ library, on Linux and on Windows (where the
// tests run under wine). A test of something POSIX by nature skips itself elsewhere:
// SKIP_UNLESS_POSIX("FIFOs").
#pragma once

#include <cstdint>
#include <string>

// Whether the tests run on a POSIX system (Linux), not on Windows.
bool IsPosix();
#define SKIP_UNLESS_POSIX(what) \
    if (!IsPosix()) GTEST_SKIP() << what << " are POSIX only: not on Windows"

// Whether the tests run under wine, where a directory of thousands of files is slow to fill
// (its case-insensitive lookups read the whole directory).
bool UnderWine();

// Root, whom file modes do not stop (never on Windows).
bool RunningAsRoot();
// A new empty directory in the system's place for temporary files; its path.
std::string MakeTempDirectory();
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);
// A second process that swaps two entries of the current directory (a directory and a link,
// say) back and forth until it is stopped: its id, or -1 where that cannot be done.
long StartSwapper(const std::string& a, const std::string& b);
void StopSwapper(long id);
// A FIFO of that name (false where there are none).
bool MakeFifo(const std::string& path);
// Sets a file's permission bits; on Windows only the write bits count, as the read-only
// attribute. False when it cannot.
bool SetMode(const std::string& path, unsigned mode);
// Sets a file's access and modification times (seconds since 1970).
bool SetFileTimes(const std::string& path, int64_t seconds);
// The exit status of a program from what std::system gave (-1 when it did not exit).
int ExitStatusOf(int systemResult);
// While it lives, a test that waits longer than `seconds` ends the test program with a
// message: an operation that blocks on a special file fails instead of hanging (where there
// are special files to block on).
class HangGuard {
public:
    explicit HangGuard(unsigned seconds);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// A file held the way a write under way holds its temporary file (POSIX: a lock; Windows:
// open without sharing deletion), until the object goes.
class BusyFile {
public:
    explicit BusyFile(const std::string& path);
    ~BusyFile();
    BusyFile(const BusyFile&) = delete;
    BusyFile& operator=(const BusyFile&) = delete;
    bool held = false;

private:
    intptr_t handle_ = -1;
};
