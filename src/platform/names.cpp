// Names: case-insensitive lookup of DOS paths, directory searches, host paths, the current
// directory and the program's own path.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"

namespace dos {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The drive letter of a path that starts with one ("c:\x" gives 'C'), else 0.
char DriveLetter(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return 0;
    return text::Upper(path.substr(0, 1))[0];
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
    const std::string wanted = text::Upper(name);
    std::string best;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (text::Upper(n) == wanted && (best.empty() || n < best)) best = n;
    }
    ::closedir(d);
    return best;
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

}  // namespace

std::string HostPath(const std::string& dosPath) {
    std::string s = dosPath;
    if (DriveLetter(s) == 'C') s = s.substr(2);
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
        out = JoinHostPath(out, comp);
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
        if (DriveLetter(pattern)) {
            if (DriveLetter(pattern) != 'C') return found;
            pattern = pattern.substr(2);
        }
    } else {
        dirPart = spec.substr(0, cut + 1);
        pattern = spec.substr(cut + 1);
    }
    if (pattern.empty()) return found;
    if (DriveLetter(dirPart) && DriveLetter(dirPart) != 'C') return found;
    std::string dir = dirPart.empty() ? "" : HostPath(dirPart);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return found;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = text::Upper(a), ub = text::Upper(b);
        return ua != ub ? ua < ub : a < b;
    });
    for (const auto& n : names) {
        if (!WildcardMatch(pattern, n)) continue;
        std::string upper = text::Upper(n);
        if (!found.empty() && found.back().name == upper) continue;  // same name in another case
        DirEntry e;
        e.name = upper;
        e.hostPath = JoinHostPath(dir, n);
        struct stat st;
        if (!StatPath(e.hostPath, st)) continue;
        e.directory = S_ISDIR(st.st_mode);
        if (!e.directory && !S_ISREG(st.st_mode)) continue;
        if (e.directory && !includeDirectories) continue;
        e.hidden = n[0] == '.';
        if (e.hidden && !includeHidden) continue;
        e.size = e.directory ? 0 : static_cast<int64_t>(st.st_size);
        e.readOnly = IsReadOnlyMode(st.st_mode);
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
    std::string cwd = CurrentHostDir();
    if (cwd.empty()) cwd = "/";
    std::replace(cwd.begin(), cwd.end(), '/', '\\');
    return "C:" + cwd;
}

bool ChangeDir(const std::string& dosPath) {
    if (DriveLetter(dosPath) && DriveLetter(dosPath) != 'C') return false;
    return ChangeHostDir(HostPath(dosPath));
}

std::string JoinHostPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string HostDirOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string HostBaseOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string AbsoluteHostPath(const std::string& hostPath) {
    if (hostPath.empty()) return "";
    const std::string full = hostPath[0] == '/' ? hostPath : JoinHostPath(CurrentHostDir(), hostPath);
    std::vector<std::string> parts;
    bool directory = false;  // the last part was "", "." or ".."
    for (size_t at = 0; at <= full.size();) {
        size_t end = full.find('/', at);
        if (end == std::string::npos) end = full.size();
        const std::string part = full.substr(at, end - at);
        directory = part.empty() || part == "." || part == "..";
        if (part == ".." && !parts.empty()) parts.pop_back();
        else if (!directory) parts.push_back(part);
        at = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    if (out.empty() || directory) out += "/";
    return out;
}

std::string CurrentHostDir() {
    std::string cwd;
    if (char* p = ::getcwd(nullptr, 0)) {
        cwd = p;
        std::free(p);
    }
    return cwd;
}

bool ChangeHostDir(const std::string& hostPath) { return ::chdir(hostPath.c_str()) == 0; }

std::string ExecutablePath() {
    std::string self(4096, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
        if (n <= 0) return "";
        if (static_cast<size_t>(n) < self.size()) return self.substr(0, static_cast<size_t>(n));
        self.resize(self.size() * 2);
    }
}

}  // namespace dos
