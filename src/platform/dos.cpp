// The DOS services on Linux: 8.3 names, DOS wildcards, case-insensitive lookup, the keyboard
// buffer, the printer spooler and atomic file writes.
#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>

#if __has_include("platform/batch.h")
#include "platform/batch.h"
#define TP_HAVE_BATCH 1
#endif

namespace dos {

namespace {

struct DosState {
    std::string stuffed;
    bool capturing = false;
    bool captureReady = true;
    int64_t captureFailAfter = -1;
    std::string captured;
    bool clockFixed = false;
    DateTime fixedClock{1980, 1, 1, 0, 0, 0};
};
DosState State;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

std::string UpperText(std::string s) {
    for (char& c : s) c = UpperChar(c);
    return s;
}

std::string LowerText(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The name as the eleven characters of a DOS directory entry: base padded to 8, extension to 3.
// Wildcards: "*" fills the rest of its part with "?".
std::string FcbForm(const std::string& s) {
    std::string out(11, ' ');
    size_t dot = s.find('.');
    std::string base = s.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : s.substr(dot + 1);
    auto fill = [&out](const std::string& part, size_t at, size_t width) {
        for (size_t i = 0; i < part.size() && i < width; ++i) {
            if (part[i] == '*') {
                for (size_t j = i; j < width; ++j) out[at + j] = '?';
                return;
            }
            out[at + i] = UpperChar(part[i]);
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

bool StatPath(const std::string& hostPath, struct stat& st) { return ::stat(hostPath.c_str(), &st) == 0; }

bool IsRegular(const std::string& hostPath) {
    struct stat st;
    return StatPath(hostPath, st) && S_ISREG(st.st_mode);
}

// The entry of `dir` whose name equals `name` ignoring case (an exact match first); empty when
// there is none.
std::string FindEntry(const std::string& dir, const std::string& name) {
    std::string full = (dir.empty() ? "" : (dir == "/" ? "/" : dir + "/")) + name;
    struct stat st;
    if (::lstat(full.c_str(), &st) == 0) return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return "";
    std::string best;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (SameNoCase(n, name) && (best.empty() || n < best)) best = n;
    }
    ::closedir(d);
    return best;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

void FillTime(time_t t, DirEntry& e) {
    struct tm tmv;
    ::localtime_r(&t, &tmv);
    e.year = tmv.tm_year + 1900;
    e.month = tmv.tm_mon + 1;
    e.day = tmv.tm_mday;
    e.hour = tmv.tm_hour;
    e.minute = tmv.tm_min;
    e.second = tmv.tm_sec;
}

// Runs a program without a shell, its output thrown away; returns its exit status or -1.
// With `input` the bytes go to its standard input; with `output` its standard output is kept.
int RunQuiet(const std::vector<std::string>& args, const std::string* input, std::string* output) {
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1};
    if (input && ::pipe(inPipe) != 0) return -1;
    if (output && ::pipe(outPipe) != 0) {
        if (input) ::close(inPipe[0]), ::close(inPipe[1]);
        return -1;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1]})
            if (fd >= 0) ::close(fd);
        return -1;
    }
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(input ? inPipe[0] : devnull, 0);
        ::dup2(output ? outPipe[1] : devnull, 1);
        ::dup2(devnull, 2);
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], devnull})
            if (fd > 2) ::close(fd);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    bool writeFailed = false;
    if (input) {
        ::close(inPipe[0]);
        struct sigaction ignore {}, old {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old);
        size_t done = 0;
        while (done < input->size()) {
            ssize_t n = ::write(inPipe[1], input->data() + done, input->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                writeFailed = true;
                break;
            }
            done += static_cast<size_t>(n);
        }
        ::close(inPipe[1]);
        ::sigaction(SIGPIPE, &old, nullptr);
    }
    if (output) {
        ::close(outPipe[1]);
        char buf[512];
        for (;;) {
            ssize_t n = ::read(outPipe[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            output->append(buf, static_cast<size_t>(n));
        }
        ::close(outPipe[0]);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (writeFailed || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool IsExecutable(const std::string& hostPath) { return IsRegular(hostPath) && ::access(hostPath.c_str(), X_OK) == 0; }

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && SameNoCase(s.substr(s.size() - tail.size()), tail);
}

}  // namespace

void ResetDos() { State = DosState{}; }

bool Is83(const std::string& name) {
    if (name.empty()) return false;
    size_t dot = name.find('.');
    size_t baseLen = dot == std::string::npos ? name.size() : dot;
    if (baseLen == 0 || baseLen > 8) return false;
    if (dot != std::string::npos) {
        std::string ext = name.substr(dot + 1);
        if (ext.size() > 3 || ext.find('.') != std::string::npos) return false;
    }
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127) return false;
        if (std::strchr("\"*+,/:;<=>?[\\]|", c)) return false;
    }
    return true;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern.empty() || !Is83(name)) return false;
    std::string p = FcbForm(pattern), n = FcbForm(name);
    for (size_t i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

std::string HostPath(const std::string& dosPath) {
    std::string s = dosPath;
    if (s.size() >= 2 && s[1] == ':' && UpperChar(s[0]) == 'C') s = s.substr(2);
    if (s.empty()) return ".";
    std::string out = IsSeparator(s[0]) ? "/" : "";
    bool resolving = true;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSeparator(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !IsSeparator(s[j])) ++j;
        if (j == i) break;
        std::string comp = s.substr(i, j - i);
        if (resolving && comp != "." && comp != "..") {
            std::string found = FindEntry(out.empty() ? "" : out, comp);
            if (found.empty())
                resolving = false;
            else
                comp = found;
        }
        out = JoinHost(out, comp);
        i = j;
    }
    if (IsSeparator(s.back()) && !out.empty() && out.back() != '/') out += '/';
    return out.empty() ? "." : out;
}

std::vector<DirEntry> FindFiles(const std::string& spec, bool includeHidden, bool includeDirectories) {
    std::vector<DirEntry> found;
    size_t cut = spec.find_last_of("\\/");
    std::string dirPart, pattern;
    if (cut == std::string::npos) {
        pattern = spec;
        if (pattern.size() >= 2 && pattern[1] == ':') {
            if (UpperChar(pattern[0]) != 'C') return found;
            pattern = pattern.substr(2);
        }
    } else {
        dirPart = spec.substr(0, cut + 1);
        pattern = spec.substr(cut + 1);
    }
    if (pattern.empty()) return found;
    if (!dirPart.empty() && dirPart.size() >= 2 && dirPart[1] == ':' && UpperChar(dirPart[0]) != 'C') return found;
    std::string dir = dirPart.empty() ? "" : HostPath(dirPart);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return found;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = UpperText(a), ub = UpperText(b);
        return ua != ub ? ua < ub : a < b;
    });
    for (const auto& n : names) {
        if (!WildcardMatch(pattern, n)) continue;
        std::string upper = UpperText(n);
        if (!found.empty() && found.back().name == upper) continue;  // same name in another case
        DirEntry e;
        e.name = upper;
        e.hostPath = JoinHost(dir, n);
        struct stat st;
        if (!StatPath(e.hostPath, st)) continue;
        e.directory = S_ISDIR(st.st_mode);
        if (!e.directory && !S_ISREG(st.st_mode)) continue;
        if (e.directory && !includeDirectories) continue;
        e.hidden = n[0] == '.';
        if (e.hidden && !includeHidden) continue;
        e.size = e.directory ? 0 : static_cast<int64_t>(st.st_size);
        e.readOnly = (st.st_mode & 0222) == 0;  // the read-only attribute, not this user's rights
        FillTime(st.st_mtime, e);
        found.push_back(e);
    }
    return found;
}

bool FileExists(const std::string& name) {
    if (name.find_first_of("*?") != std::string::npos) return !FindFiles(name).empty();
    return !name.empty() && IsRegular(HostPath(name));
}

int64_t FileSize(const std::string& name) {
    struct stat st;
    if (name.empty() || !StatPath(HostPath(name), st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

FileStamp StampOf(const std::string& name) {
    FileStamp stamp;
    struct stat st;
    if (name.empty() || !StatPath(HostPath(name), st) || !S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    return stamp;
}

std::string CurrentDir() {
    std::string cwd;
    if (char* p = ::getcwd(nullptr, 0)) {
        cwd = p;
        std::free(p);
    }
    if (cwd.empty()) cwd = "/";
    std::replace(cwd.begin(), cwd.end(), '/', '\\');
    return "C:" + cwd;
}

bool ChangeDir(const std::string& dosPath) {
    if (dosPath.size() >= 2 && dosPath[1] == ':' && UpperChar(dosPath[0]) != 'C') return false;
    return ::chdir(HostPath(dosPath).c_str()) == 0;
}

DateTime Now() {
    if (State.clockFixed) return State.fixedClock;
    time_t t = ::time(nullptr);
    struct tm tmv;
    ::localtime_r(&t, &tmv);
    return DateTime{tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec};
}

void SetClock(const DateTime* fixed) {
    State.clockFixed = fixed != nullptr;
    if (fixed) State.fixedClock = *fixed;
}

std::string DateMmDdYyyy(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
    return buf;
}

std::string TimeHhMm(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
    return buf;
}

void StuffKeyboard(const std::string& text) { State.stuffed = text; }
const std::string& StuffedText() { return State.stuffed; }

std::string FindCommand(const std::string& word) {
    if (word.empty()) return "";
    if (word.find_first_of("\\/") != std::string::npos || (word.size() >= 2 && word[1] == ':')) {
        for (const char* ext : {"", ".COM", ".EXE", ".BAT"}) {
            std::string p = HostPath(word + ext);
            if (IsExecutable(p) || (EndsWithNoCase(p, ".BAT") && IsRegular(p))) return p;
        }
        return "";
    }
    // The current directory first, as DOS searches it before the PATH.
    for (const char* ext : {"", ".COM", ".EXE", ".BAT"}) {
        std::string name = word + ext;
        std::string found = FindEntry("", name);
        if (found.empty()) continue;
        std::string p = "./" + found;
        if (IsExecutable(p) || (EndsWithNoCase(p, ".BAT") && IsRegular(p))) return p;
    }
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = rest.find(':', i);
        if (j == std::string::npos) j = rest.size();
        std::string dir = rest.substr(i, j - i);
        if (!dir.empty())
            for (const std::string& name : {word, LowerText(word)}) {
                std::string p = JoinHost(dir, name);
                if (IsExecutable(p)) return p;
            }
        i = j + 1;
    }
    return "";
}

int RunStuffedText() {
    std::string line = State.stuffed.substr(0, State.stuffed.find('\r'));
    std::vector<std::string> words;
    size_t i = 0;
    // Blanks and control characters (a stuffed Esc) separate words, as on a DOS command line.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        size_t j = i;
        while (j < line.size() && !blank(line[j])) ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    if (words.empty()) return 0;
    std::string path = FindCommand(words[0]);
    if (path.empty()) {
        std::fprintf(stderr, "Bad command or file name\n");
        return 127;
    }
    if (EndsWithNoCase(path, ".BAT")) {
#ifdef TP_HAVE_BATCH
        if constexpr (std::is_void_v<decltype(batch::RunBatchFile(path))>) {
            batch::RunBatchFile(path);
            return 0;
        } else {
            return static_cast<int>(batch::RunBatchFile(path));
        }
#else
        std::fprintf(stderr, "Cannot run batch file %s\n", path.c_str());
        return 1;
#endif
    }
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv[0] = path.data();
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        std::fprintf(stderr, "Cannot run %s: %s\n", path.c_str(), std::strerror(errno));
        ::_exit(126);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool PrinterReady() {
    if (State.capturing) return State.captureReady;
    std::string out;
    if (RunQuiet({"lpstat", "-d"}, nullptr, &out) != 0) return false;
    return out.find("system default destination:") != std::string::npos &&
           out.find("no system default destination") == std::string::npos;
}

bool PrinterSend(const std::string& bytes) {
    if (State.capturing) {
        if (!State.captureReady) return false;
        if (State.captureFailAfter >= 0) {
            int64_t room = State.captureFailAfter - static_cast<int64_t>(State.captured.size());
            if (room < static_cast<int64_t>(bytes.size())) {
                State.captured += bytes.substr(0, static_cast<size_t>(std::max<int64_t>(room, 0)));
                return false;
            }
        }
        State.captured += bytes;
        return true;
    }
    return RunQuiet({"lp", "-s", "-o", "raw"}, &bytes, nullptr) == 0;
}

void CapturePrinter(bool on, bool ready, int64_t failAfter) {
    State.capturing = on;
    State.captureReady = ready;
    State.captureFailAfter = failAfter;
    State.captured.clear();
}

const std::string& CapturedPrinterText() { return State.captured; }

bool FloppyReady(int) { return false; }

bool WriteFileAtomic(const std::string& name, const std::string& bytes) {
    if (name.empty()) return false;
    std::string target = HostPath(name);
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) return false;
    struct stat st;
    bool existed = StatPath(target, st);
    if (existed && !S_ISREG(st.st_mode)) return false;
    std::string tmp = JoinHost(dir, "." + base + ".XXXXXX");
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    mode_t mode;
    if (existed) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool ReadFile(const std::string& name, std::string& bytes) {
    bytes.clear();
    if (name.empty()) return false;
    // Non-blocking, so that a FIFO named like a game file is refused instead of waited on.
    int fd = ::open(HostPath(name).c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buf[8192];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool DeleteFile(const std::string& name) {
    if (name.empty()) return true;
    std::string p = HostPath(name);
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) return false;
    ::unlink(p.c_str());
    return ::lstat(p.c_str(), &st) != 0;
}

}  // namespace dos
