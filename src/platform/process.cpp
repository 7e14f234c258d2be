// Processes: spawning without a shell, the PATH search and what kind of program a file is.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/system.h"
#include "platform/text.h"

namespace dos {

namespace {

void CloseIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    // The -1 lets closeAll pass over what was closed earlier; closing the same number twice could
    // hit a descriptor opened since.
    fd = -1;
}

bool IsExecutableFile(const std::string& hostPath) {
    struct stat st;
    // Directories often carry the execute right as well, so the regular file test is needed beside
    // access.
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(hostPath.c_str(), X_OK) == 0;
}

// A Linux program: an ELF file or a "#!" script that may be executed.
bool IsNative(const std::string& hostPath) {
    if (!IsExecutableFile(hostPath)) return false;
    char head[4] = {};
    // O_NONBLOCK keeps the open from waiting if the path has become a FIFO since the check above.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // A script needs only its first two bytes, ELF all four. The literal is split because "E" is a
    // hex digit and would be read as part of the \x7f escape.
    return (n == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0) || (n >= 2 && head[0] == '#' && head[1] == '!');
}

}  // namespace

ProgramKind ProgramKindOf(const std::string& hostPath) {
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ProgramKind::None;
    const std::string name = text::Upper(HostBaseOf(hostPath));
    // More than four characters are asked for, so a file named just ".BAT" has no extension here.
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    // The order decides: a "#!" script named X.BAT is a batch file, while an ELF file named X.EXE
    // is native and not a DOS program.
    if (ext == ".BAT") return ProgramKind::Batch;
    if (IsNative(hostPath)) return ProgramKind::Native;
    if (ext == ".COM" || ext == ".EXE") return ProgramKind::Dos;
    return ProgramKind::None;
}

std::vector<std::string> PathDirectories() {
    std::vector<std::string> dirs;
    const char* path = std::getenv("PATH");
    const std::string all = path ? path : "";
    size_t i = 0;
    while (i <= all.size()) {
        size_t j = all.find(':', i);
        if (j == std::string::npos) j = all.size();
        // Empty elements are skipped: "/bin::/usr/bin" gives two directories. At the last element
        // j is the length, so i passes it and the loop ends.
        if (j > i) dirs.push_back(all.substr(i, j - i));
        i = j + 1;
    }
    return dirs;
}

int Spawn(const std::string& hostPath, const std::vector<std::string>& args, const SpawnOptions& how) {
    std::vector<char*> argv;
    // The pointers lead into args, which must stay unchanged until the exec. The list is built
    // before the fork, since allocating memory in the child is not safe there.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    if (argv.empty()) argv.push_back(const_cast<char*>(hostPath.c_str()));
    argv.push_back(nullptr);
    const char* directory = how.directory.empty() ? nullptr : how.directory.c_str();

    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, execPipe[2] = {-1, -1};
    int devnull = -1;
    auto closeAll = [&] {
        for (int* fd : {&inPipe[0], &inPipe[1], &outPipe[0], &outPipe[1], &execPipe[0], &execPipe[1], &devnull})
            CloseIfOpen(*fd);
    };
    // The exec pipe tells the parent why the child could not start; it closes by itself at exec.
    if ((how.input && ::pipe2(inPipe, O_CLOEXEC) != 0) || (how.output && ::pipe2(outPipe, O_CLOEXEC) != 0) ||
        ::pipe2(execPipe, O_CLOEXEC) != 0 ||
        (!how.terminal && (devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC)) < 0)) {
        closeAll();
        return -1;
    }
    // Text still buffered goes out now, so that it appears before what the child writes to the
    // same terminal.
    std::fflush(nullptr);
    // The signals are ignored before the fork, leaving no moment when Ctrl-C could end the parent.
    // The child sets them back, because an ignored signal stays ignored across exec.
    struct sigaction ignore {}, oldInt {}, oldQuit {}, oldPipe {};
    ignore.sa_handler = SIG_IGN;
    if (how.terminal) {
        ::sigaction(SIGINT, &ignore, &oldInt);
        ::sigaction(SIGQUIT, &ignore, &oldQuit);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only what is safe between fork and exec.
        if (how.terminal) {
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGQUIT, SIG_DFL);
        }
        // dup2 makes copies without the close-on-exec flag, so these survive the exec while the
        // pipe ends they came from close.
        if (how.input) ::dup2(inPipe[0], 0);
        else if (!how.terminal) ::dup2(devnull, 0);
        if (how.output) ::dup2(outPipe[1], 1);
        else if (!how.terminal) ::dup2(devnull, 1);
        if (!how.terminal) ::dup2(devnull, 2);
        if (directory == nullptr || ::chdir(directory) == 0) ::execv(hostPath.c_str(), argv.data());
        // Reached only when chdir or execv failed; errno is saved at once and sent to the parent.
        const int err = errno;
        ssize_t ignored = ::write(execPipe[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    // The parent must drop the child's ends: while it held the write ends of the exec and output
    // pipes, its own reads from them would not come to an end.
    CloseIfOpen(inPipe[0]);
    CloseIfOpen(outPipe[1]);
    CloseIfOpen(execPipe[1]);
    CloseIfOpen(devnull);
    int result = -1;
    if (pid > 0) {
        int execError = 0;
        ssize_t n;
        while ((n = ::read(execPipe[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
        }
        // End of file with no bytes means that exec closed the pipe, so the program runs.
        // Otherwise execError holds the child's errno.
        const bool started = n == 0;
        bool inputTaken = true;
        // With SIGPIPE ignored, a child that stops reading makes write fail, where the signal
        // would end this program.
        if (how.input) {
            ::sigaction(SIGPIPE, &ignore, &oldPipe);
            size_t done = 0;
            while (started && done < how.input->size()) {
                ssize_t w = ::write(inPipe[1], how.input->data() + done, how.input->size() - done);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    inputTaken = false;
                    break;
                }
                done += static_cast<size_t>(w);
            }
            // Closing gives the child its end of input; a program that reads to the end would
            // otherwise not finish, and the read and wait below would hang.
            CloseIfOpen(inPipe[1]);
            ::sigaction(SIGPIPE, &oldPipe, nullptr);
        }
        if (how.output) {
            char buf[512];
            for (;;) {
                ssize_t r = ::read(outPipe[0], buf, sizeof buf);
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                how.output->append(buf, static_cast<size_t>(r));
            }
        }
        int status = 0;
        pid_t waited;
        // The child is waited for even when the exec failed, so that no zombie stays behind.
        while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (!started) {
            if (how.terminal) std::fprintf(stderr, "Cannot run %s: %s\n", hostPath.c_str(), std::strerror(execError));
        } else if (waited == pid && inputTaken) {
            // A program ended by SIGKILL (9) gives 137. If the input was not all taken, the result
            // stays -1 whatever the exit status.
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
    }
    closeAll();
    if (how.terminal) {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
    }
    return result;
}

std::string FindOnPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return "";
    for (const std::string& dir : PathDirectories()) {
        const std::string candidate = dir + "/" + name;
        if (!IsExecutableFile(candidate)) continue;
        // Absolute, so that it still names the program where another directory is current.
        if (candidate[0] == '/') return candidate;
        // For a relative PATH entry "bin" and the current directory "/work", "lp" gives
        // "/work/bin/lp". getcwd allocates the buffer here, so it has to be freed.
        char* here = ::getcwd(nullptr, 0);
        const std::string absolute = here ? std::string(here) + "/" + candidate : candidate;
        std::free(here);
        return absolute;
    }
    return "";
}

}  // namespace dos
