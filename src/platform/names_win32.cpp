// Names on Windows: DOS paths, directory searches, host paths, the current directory and the
// program's own path. Drive letters are real. Host paths are written with "/" as on Linux (the
// wide API takes either; "\" is read as one too), and a DOS path takes the letter case of the
// names that exist, so that the program names a file as it is on disk.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace dos {

namespace {

using win32::IsSeparator;

// The drive letter of a path that starts with one ("c:\x" gives 'C'), else 0.
char DriveLetter(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return 0;
    return text::Upper(path.substr(0, 1))[0];
}

// How much of a host path is its root: "C:\", "C:", "\" or "\\server\share\" (0 for none).
size_t RootLength(const std::string& p) {
    // For "//server/share/x" the first search, from index 2, finds the separator after "server"
    // and the second the one after "share", so the root is "//server/share/", 15 characters. When
    // either separator is absent the whole path is root.
    if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
        size_t at = p.find_first_of("\\/", 2);
        if (at != std::string::npos) at = p.find_first_of("\\/", at + 1);
        return at == std::string::npos ? p.size() : at + 1;
    }
    // "C:/x" has a root of 3 characters and "C:x" one of 2: without the separator the rest is
    // relative to the current directory of that drive.
    if (DriveLetter(p)) return p.size() >= 3 && IsSeparator(p[2]) ? 3 : 2;
    return !p.empty() && IsSeparator(p[0]) ? 1 : 0;
}

// What the file system says of a path, links followed.
bool InfoOf(const std::string& hostPath, BY_HANDLE_FILE_INFORMATION& info) {
    // An access of 0 asks for no right to the data, so a file another program holds open can still
    // be queried. CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE h = ::CreateFileW(win32::WidePath(hostPath).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Names such as NUL can be opened too; the type test keeps out what is not on a disk.
    const bool ok = ::GetFileInformationByHandle(h, &info) && ::GetFileType(h) == FILE_TYPE_DISK;
    ::CloseHandle(h);
    return ok;
}

bool IsPlainFile(const BY_HANDLE_FILE_INFORMATION& info) {
    return (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// The name an existing entry has on disk, in its own letter case; empty when there is none.
std::string ActualName(const std::string& hostPath) {
    // FindFirstFileExW takes these two as wildcards and would answer with the name of some entry
    // that matches.
    if (hostPath.find_first_of("*?") != std::string::npos) return "";
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileExW(win32::WidePath(hostPath).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                  nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return "";
    ::FindClose(h);
    // cFileName holds the last component alone, which is why HostPath asks once per component.
    return win32::Utf8(data.cFileName);
}

// The cast comes before the shift, since a 32-bit value cannot be shifted by 32. High 1 and low 0
// give 4294967296.
uint64_t Join(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

void FillTime(const FILETIME& ft, DirEntry& e) {
    // Whole seconds are enough for a directory entry; StampOf keeps the nanoseconds.
    const std::time_t t = static_cast<std::time_t>(win32::UnixNsOf(Join(ft.dwHighDateTime, ft.dwLowDateTime)) / 1000000000);
    const std::tm* local = std::localtime(&t);
    // localtime gives null for a time it cannot convert; the entry then keeps the date and time it
    // was created with.
    if (!local) return;
    // tm_year counts from 1900 and tm_mon from 0, so 95 and 11 become 1995 and 12.
    e.year = local->tm_year + 1900;
    e.month = local->tm_mon + 1;
    e.day = local->tm_mday;
    e.hour = local->tm_hour;
    e.minute = local->tm_min;
    e.second = local->tm_sec;
}

}  // namespace

// The system finds a name in any case by itself: no listing is kept.
void ForgetListings() {}

// Rebuilds the path from its root, looking up each name in the directory resolved so far. With
// "Games" on disk and no such file in it, "c:\GAMES\NEW.DAT" gives "c:/Games/NEW.DAT". The root
// itself stays as typed.
std::string HostPath(const std::string& dosPath) {
    if (dosPath.empty()) return ".";
    std::string s = dosPath;
    std::replace(s.begin(), s.end(), '\\', '/');
    const size_t root = RootLength(s);
    std::string out = s.substr(0, root);
    bool resolving = true;
    size_t i = root;
    while (i < s.size()) {
        while (i < s.size() && s[i] == '/') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != '/') ++j;
        if (j == i) break;
        std::string comp = s.substr(i, j - i);
        // "." and ".." are copied as they stand and do not end the lookups for the names after
        // them.
        if (resolving && comp != "." && comp != "..") {
            const std::string found = ActualName(JoinHostPath(out, comp));
            // From the first name not found on, the rest is kept as typed with no more disk
            // searches, so a file about to be created gets the case it was asked for in.
            if (found.empty()) resolving = false;
            else comp = found;
        }
        out = JoinHostPath(out, comp);
        i = j;
    }
    // The loop drops separators, so one at the end is put back: "c:\data\" gives "c:/data/". A
    // bare root already ends in one and gets no second.
    if (s.back() == '/' && !out.empty() && out.back() != '/') out += '/';
    return out.empty() ? "." : out;
}

std::vector<DirEntry> FindFiles(const std::string& spec, bool includeHidden, bool includeDirectories) {
    std::vector<DirEntry> found;
    size_t cut = spec.find_last_of("\\/");
    // "A:*.DAT" has no separator, so the cut falls on the colon: directory part "A:", pattern
    // "*.DAT".
    if (cut == std::string::npos && DriveLetter(spec)) cut = 1;
    const std::string dirPart = cut == std::string::npos ? "" : spec.substr(0, cut + 1);
    const std::string pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
    // A spec that ends in a separator names a directory and no pattern, and finds nothing.
    if (pattern.empty()) return found;
    const std::string dir = dirPart.empty() ? "" : HostPath(dirPart);
    WIN32_FIND_DATAW data;
    // The whole directory is listed with "*" and WildcardMatch picks from it, so that the
    // program's own wildcard rules hold and not those of Windows.
    HANDLE h = ::FindFirstFileExW(win32::WidePath(JoinHostPath(dir, "*")).c_str(), FindExInfoBasic, &data,
                                  FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    // A directory that cannot be listed gives the same empty result as one without a match.
    if (h == INVALID_HANDLE_VALUE) return found;
    std::vector<std::pair<std::string, WIN32_FIND_DATAW>> entries;
    do {
        entries.emplace_back(win32::Utf8(data.cFileName), data);
    } while (::FindNextFileW(h, &data));
    ::FindClose(h);
    // The order FindNextFileW returns depends on the file system. Sorting by upper-case name makes
    // it fixed; names that differ only in case are then ordered by their exact bytes.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        std::string ua = text::Upper(a.first), ub = text::Upper(b.first);
        return ua != ub ? ua < ub : a.first < b.first;
    });
    for (const auto& [n, d] : entries) {
        if (!WildcardMatch(pattern, n)) continue;
        DirEntry e;
        // The name is shown in capitals as DOS does, while hostPath keeps the case on disk for
        // opening the file.
        e.name = text::Upper(n);
        e.hostPath = JoinHostPath(dir, n);
        e.directory = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) continue;
        if (e.directory && !includeDirectories) continue;
        // The listing also holds "." and "..", which this rule makes hidden: they come back only
        // when both hidden entries and directories are wanted and the pattern matches them.
        e.hidden = n[0] == '.' || (d.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        if (e.hidden && !includeHidden) continue;
        e.size = e.directory ? 0 : static_cast<int64_t>(Join(d.nFileSizeHigh, d.nFileSizeLow));
        e.readOnly = (d.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        FillTime(d.ftLastWriteTime, e);
        found.push_back(e);
    }
    return found;
}

bool FileExists(const std::string& name) {
    // With a wildcard the answer comes from a search, under the default choices of FindFiles about
    // hidden entries and directories.
    if (name.find_first_of("*?") != std::string::npos) return !FindFiles(name).empty();
    BY_HANDLE_FILE_INFORMATION info;
    return !name.empty() && InfoOf(HostPath(name), info) && IsPlainFile(info);
}

// -1 stands for an empty name, a missing file or a directory, so that 0 can mean a file without
// content.
int64_t FileSize(const std::string& name) {
    BY_HANDLE_FILE_INFORMATION info;
    if (name.empty() || !InfoOf(HostPath(name), info) || !IsPlainFile(info)) return -1;
    return static_cast<int64_t>(Join(info.nFileSizeHigh, info.nFileSizeLow));
}

FileStamp StampOf(const std::string& name) {
    FileStamp stamp;
    BY_HANDLE_FILE_INFORMATION info;
    // On failure the stamp goes back as constructed; exists is set only after the query has
    // succeeded.
    if (name.empty() || !InfoOf(HostPath(name), info) || !IsPlainFile(info)) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(Join(info.nFileSizeHigh, info.nFileSizeLow));
    stamp.modifiedNs = win32::UnixNsOf(Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    // The volume serial number and the file index together identify a file, in the part that
    // device and inode play on Linux.
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = Join(info.nFileIndexHigh, info.nFileIndexLow);
    return stamp;
}

std::string CurrentDir() {
    std::string cwd = CurrentHostDir();
    std::replace(cwd.begin(), cwd.end(), '/', '\\');
    // CurrentHostDir gives an empty string on failure; the root of C: then stands in, so callers
    // get a path in either case.
    return cwd.empty() ? "C:\\" : cwd;
}

bool ChangeDir(const std::string& dosPath) { return ChangeHostDir(HostPath(dosPath)); }

// Windows writes DOS paths: shown as they are, with "\".
std::string SystemPath(const std::string& dosPath) {
    std::string path = dosPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A bare drive ("A:") keeps DOS's reading, the floppy test included; anything else is a
// Windows path, made full from the current directory.
bool FromSystemPath(const std::string& typed, std::string& dosPath) {
    // dosPath is left untouched here and on the failure below; it is written only when the result
    // is true.
    if (typed.size() == 2 && DriveLetter(typed)) return false;
    // An empty entry means the current directory. AbsoluteHostPath ends "." in a separator, which
    // the step below takes off again.
    std::string path = AbsoluteHostPath(typed.empty() ? "." : typed);
    if (path.empty()) return false;
    std::replace(path.begin(), path.end(), '/', '\\');
    // "C:\DATA\" loses its last separator, but "C:\" is no longer than its root and keeps it,
    // since "C:" would mean another directory.
    if (path.size() > RootLength(path) && IsSeparator(path.back())) path.pop_back();
    dosPath = path;
    return true;
}

std::vector<std::string> HostEntriesWhere(const std::string& hostDir, bool (*keep)(const std::string& name)) {
    std::vector<std::string> names, kept;
    ListHostDir(hostDir, names);
    for (const std::string& name : names)
        if (keep(name)) kept.push_back(name);
    return kept;
}

std::string JoinHostPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    // A bare drive gets no separator: "C:" and "x" must give "C:x", in the current directory of
    // that drive, where "C:/x" would name the root.
    if (IsSeparator(dir.back()) || (dir.size() == 2 && DriveLetter(dir))) return dir + name;
    return dir + "/" + name;
}

std::string HostDirOf(const std::string& hostPath) {
    const size_t root = RootLength(hostPath);
    const size_t cut = hostPath.find_last_of("\\/");
    // No separator beyond the root: "C:/a" gives "C:/", "C:a" gives "C:" and plain "a" gives ".".
    // For "C:/a/b" the cut lies past the root and the result is "C:/a".
    if (cut == std::string::npos || cut < root) return root ? hostPath.substr(0, root) : ".";
    return cut + 1 == root ? hostPath.substr(0, root) : hostPath.substr(0, cut);
}

std::string HostBaseOf(const std::string& hostPath) {
    const size_t root = RootLength(hostPath);
    const size_t cut = hostPath.find_last_of("\\/");
    // The root is never part of the base: "C:a" gives "a", and "C:/" gives an empty string, which
    // AbsoluteHostPath reads as a directory.
    if (cut == std::string::npos || cut < root) return hostPath.substr(root);
    return hostPath.substr(cut + 1);
}

std::string AbsoluteHostPath(const std::string& hostPath) {
    if (hostPath.empty()) return "";
    const std::wstring wide = win32::WidePath(hostPath);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return "";
        // On success n is the length without the terminator; when the buffer is too small it is
        // the size needed with it. So n below the size means done, otherwise the loop grows the
        // buffer to n and asks again.
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n);
    }
    std::string out = win32::Utf8(full);
    std::replace(out.begin(), out.end(), '\\', '/');
    // A path that named a directory by a separator, "." or ".." ends in one, as on Linux.
    const std::string base = HostBaseOf(hostPath);
    const bool directory = base.empty() || base == "." || base == "..";
    if (directory && !out.empty() && !IsSeparator(out.back())) out += '/';
    return out;
}

std::string CurrentHostDir() {
    // With no buffer the call returns the size including the terminator; the second call returns
    // the length without it. A result of n or more means that the directory changed to a longer
    // one in between.
    const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return "";
    std::wstring cwd(n, L'\0');
    const DWORD got = ::GetCurrentDirectoryW(n, cwd.data());
    if (got == 0 || got >= n) return "";
    cwd.resize(got);
    std::string out = win32::Utf8(cwd);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool ChangeHostDir(const std::string& hostPath) {
    if (::SetCurrentDirectoryW(win32::WidePath(hostPath).c_str())) return true;
    // The Windows error is carried into errno, where callers shared with Linux can look for it.
    win32::SetErrnoFromLastError();
    return false;
}

std::string ExecutablePath() {
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (n == 0) return "";
        // GetModuleFileNameW cuts a long path to fit and returns the buffer size, without telling
        // the size needed. A result equal to the size therefore counts as cut, and the buffer
        // doubles.
        if (n < self.size()) {
            self.resize(n);
            std::string out = win32::Utf8(self);
            std::replace(out.begin(), out.end(), '\\', '/');
            return out;
        }
        self.resize(self.size() * 2);
    }
}

}  // namespace dos
