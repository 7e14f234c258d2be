/*
 * Answers the tests' questions about the system and makes their special files through direct Linux
 * calls. Most failures come back as false or -1; a temporary directory that cannot be made throws
 * instead. HangGuard and BusyFile hold an alarm and a lock from constructor to destructor, and a
 * started swapper runs until StopSwapper gets its id.
 */
#include "test_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <stdexcept>

bool IsPosix() { return true; }
bool UnderWine() { return false; }
bool RunningAsRoot() { return ::geteuid() == 0; }

std::string MakeTempDirectory() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/tankplot-test-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void SetEnv(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }
void UnsetEnv(const std::string& name) { ::unsetenv(name.c_str()); }
long StartSwapper(const std::string& a, const std::string& b) {
    const pid_t pid = ::fork();
    // The child stays in this loop and never returns into the test's code. Each exchange is a
    // single step, so neither name is missing in between.
    if (pid == 0)
        for (;;) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
    return pid;
}

void StopSwapper(long id) {
    // kill would take -1, a failed fork's result, as every process it may signal, and 0 as the
    // whole process group.
    if (id <= 0) return;
    ::kill(static_cast<pid_t>(id), SIGKILL);
    ::waitpid(static_cast<pid_t>(id), nullptr, 0);
}

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }
bool SetMode(const std::string& path, unsigned mode) { return ::chmod(path.c_str(), mode) == 0; }

bool SetFileTimes(const std::string& path, int64_t seconds) {
    const struct timespec t[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), t, 0) == 0;
}

int ExitStatusOf(int systemResult) { return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1; }

namespace {
// A signal handler may interrupt stdio or malloc, so it uses only write and _exit.
void Hung(int) {
    const char msg[] = "blocked: a file operation waited on a special file\n";
    (void)!::write(2, msg, sizeof msg - 1);
    ::_exit(1);
}
}  // namespace

HangGuard::HangGuard(unsigned seconds) {
    std::signal(SIGALRM, Hung);
    ::alarm(seconds);
}

HangGuard::~HangGuard() {
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}

BusyFile::BusyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    handle_ = fd;
    // The lock belongs to the open descriptor: closing it in the destructor releases the lock.
    held = ::flock(fd, LOCK_EX) == 0;
}

BusyFile::~BusyFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}
