// Names: case-insensitive lookup of DOS paths, directory searches, host paths, the current
// directory and the program's own path.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <unordered_map>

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

// One directory as last read: its names and, once a few names have been looked up in it, the
// first of each upper-cased name in byte order. It stands for the directory while the
// directory keeps its identity and modification time, so that a whole archive of lower-case
// files costs one reading of the directory, and a file made or removed since is seen.
struct Listing {
    uint64_t device = 0, inode = 0;
    int64_t modifiedNs = 0;  // the directory's modification time when it was read
    // Read long enough after that change that any later change gives another time; a listing
    // read sooner may have missed a change made in the same tick of the file system's clock.
    bool settled = false;
    uint64_t lastUse = 0;
    std::vector<std::string> names;
    int lookups = 0;  // names looked up by going through all of them
    bool indexed = false;  // after kLookupsBeforeIndex: the names with lower-case letters
    std::unordered_map<std::string, std::string> folded;
};

struct ListingState {
    std::vector<Listing> kept;  // the few directories read last
    uint64_t uses = 0;
};
ListingState Listings;

constexpr size_t kKeptListings = 4;
// A name or two is looked up faster by going through the names than by indexing them all.
constexpr int kLookupsBeforeIndex = 8;

int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

bool HasLowerCase(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// How long after a directory's change its modification time may stay the same: a time in
// whole seconds comes from a file system that keeps no finer ones (FAT keeps two seconds),
// any other from one that keeps at least the clock's ticks.
int64_t TimeGrainNs(int64_t modifiedNs) {
    return modifiedNs % 1000000000 == 0 ? 2100000000 : 100000000;
}

bool DirectoryStat(const std::string& dir, struct stat& st) {
    return ::stat(dir.empty() ? "." : dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The kept listing of the directory `st` describes, while it is unchanged; nullptr otherwise.
Listing* KeptListing(const struct stat& st) {
    for (Listing& l : Listings.kept)
        if (l.device == st.st_dev && l.inode == st.st_ino && l.modifiedNs == Nanoseconds(st.st_mtim)) {
            l.lastUse = ++Listings.uses;
            return &l;
        }
    return nullptr;
}

// Reads the directory (as `st`, taken just before, describes it) into its kept listing;
// nullptr when it cannot be read.
Listing* ReadListing(const std::string& dir, const struct stat& st) {
    auto slot = std::find_if(Listings.kept.begin(), Listings.kept.end(),
                             [&](const Listing& l) { return l.device == st.st_dev && l.inode == st.st_ino; });
    if (slot == Listings.kept.end()) {
        if (Listings.kept.size() < kKeptListings) {
            slot = Listings.kept.insert(Listings.kept.end(), Listing{});
        } else {
            slot = std::min_element(Listings.kept.begin(), Listings.kept.end(),
                                    [](const Listing& a, const Listing& b) { return a.lastUse < b.lastUse; });
        }
    }
    Listing& l = *slot;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        Listings.kept.erase(slot);
        return nullptr;
    }
    l = Listing{};
    l.device = st.st_dev;
    l.inode = st.st_ino;
    l.modifiedNs = Nanoseconds(st.st_mtim);
    l.settled = Nanoseconds(now) - l.modifiedNs > TimeGrainNs(l.modifiedNs);
    l.lastUse = ++Listings.uses;
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        l.names.emplace_back(n);
    }
    ::closedir(d);
    return &l;
}

bool SameUpperCase(const std::string& name, const std::string& upper) {
    if (name.size() != upper.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

// The listing of the directory as it is now: the kept one while it is unchanged and settled,
// else read again.
const Listing* CurrentListing(const std::string& dir, const struct stat& st) {
    const Listing* kept = KeptListing(st);
    return kept && kept->settled ? kept : ReadListing(dir, st);
}

// The first name in byte order that upper-cases to `upper` (names without lower-case letters
// are found by their own name before a listing is asked); nullptr when there is none.
const std::string* Folded(Listing& l, const std::string& upper) {
    if (l.lookups < kLookupsBeforeIndex) {
        ++l.lookups;
        const std::string* best = nullptr;
        for (const std::string& n : l.names)
            if (SameUpperCase(n, upper) && (!best || n < *best)) best = &n;
        return best;
    }
    if (!l.indexed) {
        l.indexed = true;
        l.folded.reserve(l.names.size());
        for (const std::string& n : l.names) {
            if (!HasLowerCase(n)) continue;
            auto [at, added] = l.folded.emplace(text::Upper(n), n);
            if (!added && n < at->second) at->second = n;
        }
    }
    auto at = l.folded.find(upper);
    return at == l.folded.end() ? nullptr : &at->second;
}

// The entry of `dir` whose name equals `name` ignoring case: the name itself when it is there,
// else the first such entry in byte order (the upper-case one, when there is one); empty when
// there is none.
std::string FindEntry(const std::string& dir, const std::string& name) {
    if (HostEntryExists(JoinHostPath(dir, name))) return name;
    const std::string upper = text::Upper(name);
    if (upper != name && HostEntryExists(JoinHostPath(dir, upper))) return upper;
    struct stat st;
    if (!DirectoryStat(dir, st)) return "";
    if (Listing* kept = KeptListing(st)) {
        const std::string* found = Folded(*kept, upper);
        // A settled listing answers for the directory; another one is believed only where the
        // entry it names is still there.
        if (found && (kept->settled || HostEntryExists(JoinHostPath(dir, *found)))) return *found;
        if (!found && kept->settled) return "";
    }
    Listing* now = ReadListing(dir, st);
    const std::string* found = now ? Folded(*now, upper) : nullptr;
    return found ? *found : "";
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

void ForgetListings() { Listings = ListingState{}; }

std::vector<std::string> HostEntriesWhere(const std::string& hostDir, bool (*keep)(const std::string& name)) {
    std::vector<std::string> out;
    struct stat st;
    const Listing* listing = DirectoryStat(hostDir, st) ? CurrentListing(hostDir, st) : nullptr;
    if (listing)
        for (const std::string& n : listing->names)
            if (keep(n)) out.push_back(n);
    return out;
}

namespace {

// The longest path the system calls take (PATH_MAX less its closing zero).
constexpr size_t kLongestSystemPath = 4095;

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t i = 0; i < path.size();) {
        size_t j = i;
        while (j < path.size() && !IsSeparator(path[j])) ++j;
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// An absolute path too long for the system calls as the same place seen from the current
// directory ("../" for each of its components the path does not share), when that is shorter:
// a game directory deeper than the system's limit is worked in from within.
std::string FromCurrentDirectory(const std::string& path) {
    const std::vector<std::string> parts = Components(path), here = Components(CurrentHostDir());
    size_t shared = 0;
    while (shared < parts.size() && shared < here.size() && parts[shared] == here[shared]) ++shared;
    if (shared == 0) return path;
    std::string out;
    for (size_t i = shared; i < here.size(); ++i) out += "../";
    for (size_t i = shared; i < parts.size(); ++i) out += parts[i] + "/";
    if (out.empty()) return ".";
    if (!IsSeparator(path.back())) out.pop_back();
    return out.size() < path.size() ? out : path;
}

}  // namespace

std::string HostPath(const std::string& dosPath) {
    std::string s = dosPath;
    if (DriveLetter(s) == 'C') s = s.substr(2);
    if (s.empty()) return ".";
    if (IsSeparator(s[0]) && s.size() > kLongestSystemPath) s = FromCurrentDirectory(s);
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
    struct stat dirStat;
    const Listing* listing = DirectoryStat(dir, dirStat) ? CurrentListing(dir, dirStat) : nullptr;
    if (!listing) return found;
    // Only the matches are sorted, each upper-cased once.
    std::vector<std::pair<std::string, const std::string*>> matches;
    for (const std::string& n : listing->names)
        if (WildcardMatch(pattern, n)) matches.emplace_back(text::Upper(n), &n);
    std::sort(matches.begin(), matches.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : *a.second < *b.second; });
    for (const auto& [upper, name] : matches) {
        const std::string& n = *name;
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

std::string SystemPath(const std::string& dosPath) {
    if (DriveLetter(dosPath) && DriveLetter(dosPath) != 'C') return dosPath;
    std::string path = DriveLetter(dosPath) ? dosPath.substr(2) : dosPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return DriveLetter(dosPath) && path.empty() ? "/" : path;
}

bool FromSystemPath(const std::string& typed, std::string& dosPath) {
    if (DriveLetter(typed)) return false;
    std::string path = typed;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path == "~" || path.starts_with("~/")) {
        const char* home = std::getenv("HOME");
        std::string dir = home ? home : "";
        if (dir.empty())
            if (const passwd* pw = ::getpwuid(::getuid())) dir = pw->pw_dir;
        path = dir + path.substr(1);
    }
    path = AbsoluteHostPath(path.empty() ? "." : path);
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    std::replace(path.begin(), path.end(), '/', '\\');
    dosPath = "C:" + path;
    return true;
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
