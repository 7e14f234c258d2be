#include "platform/batch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "platform/text.h"

namespace batch {
namespace {

struct BatchState {
    std::string self;  // host path of this program's executable
};
BatchState State;

constexpr int kMaxDepth = 16;

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot != std::string::npos && name.find_first_of("\\/", dot) == std::string::npos;
}

// The file a program name stands for, looked up as DOS would: .COM, .EXE, .BAT, then the
// bare name (a native program may have none). Empty when there is none.
std::string FindProgram(const std::string& name) {
    std::vector<std::string> candidates;
    if (HasExtension(name)) {
        candidates.push_back(name);
    } else {
        for (const char* ext : {".COM", ".EXE", ".BAT", ""}) candidates.push_back(name + ext);
    }
    for (const auto& c : candidates)
        if (dos::FileExists(c)) return dos::HostPath(c);
    return "";
}

std::string Head(const std::string& hostPath) {
    char buf[4] = {};
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

bool IsNative(const std::string& hostPath) {
    const std::string head = Head(hostPath);
    const bool elf = head.size() == 4 && head == "\x7f" "ELF";
    const bool script = head.size() >= 2 && head.compare(0, 2, "#!") == 0;
    return (elf || script) && ::access(hostPath.c_str(), X_OK) == 0;
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    size_t i = 0;
    while (i <= dirs.size()) {
        size_t j = dirs.find(':', i);
        if (j == std::string::npos) j = dirs.size();
        const std::string dir = dirs.substr(i, j - i);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        i = j + 1;
    }
    return "";
}

// Runs a program and waits for it; this process ignores Ctrl-C meanwhile, as DOS left it to
// the program.
int Spawn(const std::string& path, const std::vector<std::string>& args) {
    std::fflush(nullptr);
    struct sigaction ignore{}, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGQUIT, SIG_DFL);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        std::fprintf(stderr, "Cannot run %s: %s\n", path.c_str(), std::strerror(errno));
        ::_exit(126);
    }
    int status = 0;
    int result = 1;
    if (pid > 0) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

int RunFile(const std::string& hostPath, int depth);

int RunProgram(const std::vector<std::string>& words, int depth) {
    const std::string path = FindProgram(words[0]);
    if (path.empty()) {
        std::puts("Bad command or file name");
        return 1;
    }
    const std::string dosName = text::Upper(BaseName(path));
    if (dosName.size() > 4 && dosName.compare(dosName.size() - 4, 4, ".BAT") == 0)
        return RunFile(path, depth + 1);
    std::vector<std::string> args = words;
    if (IsNative(path)) {
        args[0] = path;
        return Spawn(path, args);
    }
    const std::string dosbox = FindOnPath("dosbox");
    if (dosbox.empty()) {
        std::printf("%s is a DOS program and needs DOSBox to run on Linux; install it with "
                    "\"sudo apt-get install dosbox\".\n",
                    dosName.c_str());
        return 1;
    }
    std::string command = dosName;
    for (size_t i = 1; i < words.size(); ++i) command += " " + words[i];
    return Spawn(dosbox, {"dosbox", "-c", "mount c .", "-c", "c:", "-c", command, "-c", "exit"});
}

// Replaces this process by a new start of the program; returns only when that fails.
int StartSelfAgain(const std::vector<std::string>& words) {
    std::fflush(nullptr);
    std::vector<std::string> args = words;
    args[0] = "tankplot";
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string self = State.self.empty() ? "/proc/self/exe" : State.self;
    ::execv(self.c_str(), argv.data());
    std::fprintf(stderr, "Cannot start Tankplot again: %s\n", std::strerror(errno));
    return 126;
}

int RunFile(const std::string& hostPath, int depth) {
    if (depth > kMaxDepth) {
        std::puts("Batch files call each other too deeply.");
        return 1;
    }
    std::vector<std::string> lines;
    if (!text::ReadLines(hostPath, lines)) {
        std::puts("Batch file missing");
        return 1;
    }
    bool echo = true;
    int status = 0;
    for (std::string line : lines) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line.erase(0, start);
        bool quiet = false;
        if (line[0] == '@') {
            quiet = true;
            line.erase(0, 1);
        }
        std::vector<std::string> words = Words(line);
        if (words.empty() || line[0] == ':') continue;
        if (echo && !quiet) std::printf("%s\n", text::Utf8(line).c_str());
        const std::string command = text::Upper(words[0]);
        if (command == "REM") continue;
        if (command == "ECHO") {
            const std::string rest = words.size() > 1 ? text::Upper(words[1]) : "";
            if (words.size() == 2 && rest == "OFF") {
                echo = false;
            } else if (words.size() == 2 && rest == "ON") {
                echo = true;
            } else if (words.size() == 1) {
                std::puts(echo ? "ECHO is on" : "ECHO is off");
            } else {
                std::printf("%s\n", text::Utf8(line.substr(line.find_first_of(" \t") + 1)).c_str());
            }
        } else if (command == "CLS") {
            if (::isatty(STDOUT_FILENO)) std::fputs("\x1b[H\x1b[2J", stdout);
            std::fflush(stdout);
        } else if (command == "CALL") {
            words.erase(words.begin());
            if (!words.empty()) status = RunProgram(words, depth);
        } else if (command == "TANKPLOT" || command == "TANKPLOT.EXE") {
            return StartSelfAgain(words);
        } else {
            // A batch file run without CALL does not come back, as in DOS.
            status = RunProgram(words, depth);
            if (!FindProgram(words[0]).empty() &&
                text::Upper(FindProgram(words[0])).ends_with(".BAT"))
                return status;
        }
    }
    return status;
}

}  // namespace

void RememberSelf(const std::string& argv0) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        State.self.assign(buf, static_cast<size_t>(n));
        return;
    }
    if (char* real = ::realpath(argv0.c_str(), nullptr)) {
        State.self = real;
        std::free(real);
        return;
    }
    State.self = argv0;
}

void SetSelfExecutable(const std::string& hostPath) { State.self = hostPath; }
void ResetBatch() { State = BatchState{}; }

int RunBatchFile(const std::string& hostPath) { return RunFile(hostPath, 0); }

}  // namespace batch
