// Files on Windows: what a path names, replace-by-rename writing, reading, deleting, and the
// lock that keeps one program per directory. Every path goes through the wide API.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace dos {

namespace {

// The modes the program's rules read: DOS's read-only attribute is a file without write bits.
constexpr unsigned kReadOnlyMode = 0444, kWritableMode = 0666;

uint64_t Join(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

DWORD AttributesOf(const std::string& hostPath) { return ::GetFileAttributesW(win32::WidePath(hostPath).c_str()); }

// Opens a path as a handle, links followed; INVALID_HANDLE_VALUE with errno set.
HANDLE OpenHandle(const std::string& hostPath, DWORD access, DWORD flags = 0) {
    HANDLE h = ::CreateFileW(win32::WidePath(hostPath).c_str(), access,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             flags | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) win32::SetErrnoFromLastError();
    return h;
}

// The temporary names this writer gives: "." + the file's name + ".tankplot." + six letters or
// digits, the same form as on Linux, so that one game directory shared by both is cleaned up.
const char kTemporaryMark[] = ".tankplot.";

bool IsTemporaryOf(const std::string& entry, const std::string& base) {
    const size_t mark = sizeof kTemporaryMark - 1;
    if (entry.size() != 1 + base.size() + mark + 6 || entry[0] != '.') return false;
    if (text::Upper(entry.substr(1, base.size())) != text::Upper(base)) return false;
    if (entry.compare(1 + base.size(), mark, kTemporaryMark) != 0) return false;
    for (size_t i = 1 + base.size() + mark; i < entry.size(); ++i) {
        char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// Removes what an earlier write of this file left when it was killed before its rename. A
// write still under way keeps its temporary file open without sharing deletion, so deleting
// it fails and it is left alone.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileExW(win32::WidePath(JoinHostPath(dir, ".*")).c_str(), FindExInfoBasic, &data,
                                  FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = win32::Utf8(data.cFileName);
        if (IsTemporaryOf(name, base) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ::DeleteFileW(win32::WidePath(JoinHostPath(dir, name)).c_str());
    } while (::FindNextFileW(h, &data));
    ::FindClose(h);
}

// Six letters or digits that no other write of this second takes.
std::string RandomLetters(unsigned attempt) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    uint64_t x = static_cast<uint64_t>(now.QuadPart) ^ (static_cast<uint64_t>(::GetCurrentProcessId()) << 32) ^
                 (static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ULL);
    std::string out;
    for (int i = 0; i < 6; ++i) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        out += kLetters[x % 62];
    }
    return out;
}

// The path of an open file or directory with every link resolved, as the system names it;
// empty when it cannot be told.
std::string FinalPathOf(HANDLE h) {
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    if (n >= final.size()) {
        final.resize(n);
        n = ::GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= final.size()) return "";
    final.resize(n);
    if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) final = L"\\\\" + final.substr(8);
    else if (final.rfind(L"\\\\?\\", 0) == 0) final = final.substr(4);
    std::string out = win32::Utf8(final);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// The path with every link resolved, as the system names it; empty when there is nothing of
// that name.
std::string FinalPath(const std::string& hostPath) {
    HANDLE h = OpenHandle(hostPath.empty() ? "." : hostPath, 0);
    if (h == INVALID_HANDLE_VALUE) return "";
    const std::string final = FinalPathOf(h);
    ::CloseHandle(h);
    return final;
}

// Whether a final path lies in (or is) a directory's final path, compared as the file system
// compares names.
bool FinalPathWithin(const std::string& finalPath, const std::string& finalDir) {
    if (finalPath.empty() || finalDir.empty()) return false;
    const std::string path = text::Upper(finalPath), dir = text::Upper(finalDir);
    if (win32::IsSeparator(dir.back())) return path.compare(0, dir.size(), dir) == 0;
    return path == dir || (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
                           win32::IsSeparator(path[dir.size()]));
}

// Whether the open temporary file still lies in the directory that was checked: a directory
// on its way swapped for a link would show in its final path.
bool TemporaryInChecked(const Replacement& r) {
    HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(r.fd));
    if (h == INVALID_HANDLE_VALUE) return false;
    const std::string temp = FinalPathOf(h);
    return FinalPathWithin(temp, r.checkedDir) &&
           text::Upper(HostDirOf(temp)) == text::Upper(FinalPathOf(static_cast<HANDLE>(r.dirHandle)));
}

// Lets the directory held by the writer go.
void ReleaseDirectory(Replacement& r) {
    if (r.dirHandle) ::CloseHandle(static_cast<HANDLE>(r.dirHandle));
    r.dirHandle = nullptr;
}

// The file a path stands for once symbolic links are followed: a link is replaced by writing
// its target (kLinkLeadsNowhere when there is none). A link is known by its final path, which
// is not its own name in its own directory: a reparse point, and also a link that wine shows
// as a plain file (one made on the Linux side of its drive).
bool FollowLinks(std::string& path) {
    const DWORD attributes = AttributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    const bool reparse = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const std::string final = FinalPath(path);
    if (final.empty()) {
        if (!reparse) return true;
        errno = kLinkLeadsNowhere;
        return false;
    }
    const std::string dir = FinalPath(HostDirOf(path));
    if (dir.empty() && !reparse) return true;
    if (!dir.empty() && text::Upper(final) == text::Upper(JoinHostPath(dir, HostBaseOf(path)))) return true;
    path = final;
    return true;
}

struct LockState {
    HANDLE mutex = nullptr;
};
LockState Lock;

}  // namespace

// Each write asks the system only for the names that start with a dot: nothing is kept.
void ForgetCleanedDirectories() {}

InputFile::~InputFile() {
    if (fd >= 0) ::_close(fd);
}

FileKind HostFileKind(const std::string& hostPath) {
    HANDLE h = OpenHandle(hostPath, 0);
    // A name Windows cannot give a file ("SQUAD?.CAM") names nothing.
    if (h == INVALID_HANDLE_VALUE) return errno == ENOENT || errno == EINVAL ? FileKind::Missing : FileKind::Unreadable;
    BY_HANDLE_FILE_INFORMATION info;
    const bool disk = ::GetFileType(h) == FILE_TYPE_DISK;
    const bool known = disk && ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!disk) return FileKind::Other;
    if (!known) return FileKind::Unreadable;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Directory : FileKind::Regular;
}

bool IsInsideDirectory(const std::string& hostPath, const std::string& hostDir) {
    const std::string dir = FinalPath(hostDir);
    if (dir.empty()) return false;
    std::string path = FinalPath(hostPath);
    if (path.empty()) {
        const std::string parent = FinalPath(HostDirOf(hostPath));
        if (parent.empty()) return false;
        path = JoinHostPath(parent, HostBaseOf(hostPath));
    }
    // Names differ only in case on the same file: compared as the file system does.
    return FinalPathWithin(path, dir);
}

int OwnFileRefusal(const std::string& hostPath) {
    std::string target = hostPath;
    if (!FollowLinks(target)) return kLinkLeadsNowhere;
    if (target == hostPath) return 0;
    return IsInsideDirectory(target, HostDirOf(hostPath)) ? 0 : kLinkLeadsOut;
}

bool HostEntryExists(const std::string& hostPath) { return AttributesOf(hostPath) != INVALID_FILE_ATTRIBUTES; }

bool CanRead(const std::string& hostPath) {
    HANDLE h = OpenHandle(hostPath, GENERIC_READ);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

bool CanEnter(const std::string& hostPath) {
    const DWORD attributes = AttributesOf(hostPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return true;  // a file: may be run
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileExW(win32::WidePath(JoinHostPath(hostPath, "*")).c_str(), FindExInfoBasic, &data,
                                  FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    ::FindClose(h);
    return true;
}

bool OpenForReading(const std::string& hostPath, InputFile& file) {
    if (file.fd >= 0) ::_close(file.fd);
    file.fd = -1;
    file.error = 0;
    const DWORD attributes = AttributesOf(hostPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        file.error = ENOENT;
        return false;
    }
    HANDLE h = ::CreateFileW(win32::WidePath(hostPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        file.error = win32::SetErrnoFromLastError();
        return false;
    }
    // A device (CON, NUL, a pipe) named like a file is no file here, and is never read.
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info)) {
        ::CloseHandle(h);
        file.error = ENOENT;
        return false;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        file.error = EMFILE;
        return false;
    }
    file.fd = fd;
    file.size = static_cast<int64_t>(Join(info.nFileSizeHigh, info.nFileSizeLow));
    file.mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? kReadOnlyMode : kWritableMode;
    file.accessedNs = win32::UnixNsOf(Join(info.ftLastAccessTime.dwHighDateTime, info.ftLastAccessTime.dwLowDateTime));
    file.modifiedNs = win32::UnixNsOf(Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    return true;
}

int64_t ReadUpTo(InputFile& file, char* data, size_t count) {
    size_t got = 0;
    while (got < count) {
        const unsigned want = static_cast<unsigned>(std::min<size_t>(count - got, 1u << 30));
        const int n = ::_read(file.fd, data + got, want);
        if (n < 0) {
            file.error = errno;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(got);
}

bool CopyTimes(const InputFile& from, Replacement& to) {
    const uint64_t accessed = win32::FileTimeOf(from.accessedNs), modified = win32::FileTimeOf(from.modifiedNs);
    FILETIME a{static_cast<DWORD>(accessed), static_cast<DWORD>(accessed >> 32)};
    FILETIME m{static_cast<DWORD>(modified), static_cast<DWORD>(modified >> 32)};
    HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(to.fd));
    int failed = ObservedStep(ReplaceStep::Times);
    if (failed == 0 && h != INVALID_HANDLE_VALUE && ::SetFileTime(h, nullptr, &a, &m)) return true;
    if (failed == 0) failed = win32::SetErrnoFromLastError();
    if (to.error == 0) to.error = failed;
    return false;
}

int64_t FreeSpaceOf(const std::string& hostDir) {
    ULARGE_INTEGER available;
    if (!::GetDiskFreeSpaceExW(win32::WidePath(hostDir).c_str(), &available, nullptr, nullptr)) return -1;
    return static_cast<int64_t>(available.QuadPart);
}

bool IsOutOfSpace(int error) { return error == ENOSPC || error == EFBIG; }

bool MakeDirectory(const std::string& dosPath) {
    if (::CreateDirectoryW(win32::WidePath(HostPath(dosPath)).c_str(), nullptr)) return true;
    win32::SetErrnoFromLastError();
    return false;
}

bool BeginReplaceHost(const std::string& hostPath, Replacement& r) {
    r = Replacement{};
    r.target = hostPath;
    if (!FollowLinks(r.target)) {
        r.error = errno;
        return false;
    }
    // A game directory unpacked from an archive may carry links that lead anywhere: one is
    // written through only to a file that stays inside the directory its name is in.
    if (r.target != hostPath && !IsInsideDirectory(r.target, HostDirOf(hostPath))) {
        r.error = kLinkLeadsOut;
        return false;
    }
    const std::string dir = HostDirOf(r.target), base = HostBaseOf(r.target);
    if (base.empty()) {
        r.error = EISDIR;
        return false;
    }
    const DWORD old = AttributesOf(r.target);
    r.replacing = old != INVALID_FILE_ATTRIBUTES;
    if (r.replacing) {
        // DOS's read-only file is never replaced; nor is a device.
        if (old & FILE_ATTRIBUTE_DIRECTORY) r.error = EISDIR;
        else if (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) r.error = EACCES;
        else if (HostFileKind(r.target) != FileKind::Regular) r.error = EACCES;
        if (r.error) return false;
    }
    r.mode = kWritableMode;
    // The directory written in is held, not shared for deletion, so that it cannot be renamed
    // or replaced until the rename; the file lands in the directory checked or nowhere.
    // A link's target is checked: its final path, by the open directory and then by the open
    // temporary file, must lie inside the directory the link's name is in.
    if (r.target != hostPath) r.checkedDir = FinalPath(HostDirOf(hostPath));
    HANDLE held = ::CreateFileW(win32::WidePath(dir).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        r.error = win32::SetErrnoFromLastError();
        return false;
    }
    r.dirHandle = held;
    if (!r.checkedDir.empty() && !FinalPathWithin(FinalPathOf(held), r.checkedDir)) {
        ReleaseDirectory(r);
        r.error = kLinkLeadsOut;
        return false;
    }
    RemoveStaleTemporaries(dir, base);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = JoinHostPath(dir, "." + base + kTemporaryMark + RandomLetters(attempt));
        // Not shared for deletion: a later writer's clean-up leaves a write under way alone.
        HANDLE h = ::CreateFileW(win32::WidePath(temp).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_FILE_EXISTS) continue;
            r.error = win32::SetErrnoFromLastError();
            ReleaseDirectory(r);
            return false;
        }
        r.fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
        if (r.fd < 0) {
            FILE_DISPOSITION_INFO gone{TRUE};
            ::SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
            ::CloseHandle(h);
            ReleaseDirectory(r);
            r.error = EMFILE;
            return false;
        }
        r.temp = temp;
        if (!r.checkedDir.empty() && !TemporaryInChecked(r)) {
            AbandonReplace(r);
            r.error = kLinkLeadsOut;
            return false;
        }
        return true;
    }
    ReleaseDirectory(r);
    r.error = EEXIST;
    return false;
}

bool WriteReplace(Replacement& r, const char* data, size_t size) {
    while (r.error == 0 && size > 0) {
        if ((r.error = ObservedStep(ReplaceStep::Write)) != 0) break;
        const unsigned want = static_cast<unsigned>(std::min<size_t>(size, 1u << 30));
        const int n = ::_write(r.fd, data, want);
        if (n <= 0) {
            r.error = n == 0 ? EIO : errno;
            break;
        }
        data += n;
        size -= static_cast<size_t>(n);
        r.written += n;
    }
    return r.error == 0;
}

bool CommitReplace(Replacement& r) {
    if (r.fd < 0) {
        AbandonReplace(r);
        return false;
    }
    HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(r.fd));
    if (r.error == 0 && (r.error = ObservedStep(ReplaceStep::Sync)) == 0 && !::FlushFileBuffers(h))
        r.error = win32::SetErrnoFromLastError();
    // Checked once more by the open file itself, just before it is renamed.
    if (r.error == 0 && !r.checkedDir.empty() && !TemporaryInChecked(r)) r.error = kLinkLeadsOut;
    if (::_close(r.fd) != 0 && r.error == 0) r.error = errno;
    r.fd = -1;
    const std::wstring temp = win32::WidePath(r.temp), target = win32::WidePath(r.target);
    // A copy of a read-only file is read-only too; moving it is allowed.
    if (r.error == 0 && IsReadOnlyMode(r.mode) && !::SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_READONLY))
        r.error = win32::SetErrnoFromLastError();
    if (r.error == 0 && (r.error = ObservedStep(ReplaceStep::Rename)) == 0 &&
        !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        r.error = win32::SetErrnoFromLastError();
    if (r.error != 0) {
        ::SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(temp.c_str());
        r.temp.clear();
        ReleaseDirectory(r);
        return false;
    }
    r.temp.clear();
    ReleaseDirectory(r);
    return true;
}

void AbandonReplace(Replacement& r) {
    if (r.fd >= 0) {
        // Removed by its handle: the file this writer made, wherever its name has gone.
        HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(r.fd));
        FILE_DISPOSITION_INFO gone{TRUE};
        if (h != INVALID_HANDLE_VALUE && ::SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone))
            r.temp.clear();
        ::_close(r.fd);
    }
    r.fd = -1;
    if (!r.temp.empty()) ::DeleteFileW(win32::WidePath(r.temp).c_str());
    r.temp.clear();
    ReleaseDirectory(r);
}

bool ReadBytesAt(const std::string& name, int64_t offset, size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    InputFile in;
    if (name.empty() || !OpenForReading(HostPath(name), in)) return false;
    if (::_lseeki64(in.fd, offset, SEEK_SET) != offset) {
        bytes.clear();
        return false;
    }
    const int64_t got = ReadUpTo(in, bytes.data(), count);
    bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return got == static_cast<int64_t>(count);
}

bool DeleteFile(const std::string& name) {
    if (name.empty()) return true;
    const std::string p = HostPath(name);
    const DWORD attributes = AttributesOf(p);
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) ::RemoveDirectoryW(win32::WidePath(p).c_str());
    else ::DeleteFileW(win32::WidePath(p).c_str());
    return AttributesOf(p) == INVALID_FILE_ATTRIBUTES;
}

LockResult LockCurrentDirectory() {
    UnlockCurrentDirectory();
    // A named mutex for the directory itself (its volume and file index, whatever name or
    // case leads to it): nothing is created in the directory, and the system drops it with
    // the last process holding it, so a killed program never leaves it behind.
    HANDLE dir = OpenHandle(".", 0);
    if (dir == INVALID_HANDLE_VALUE) return LockResult::NotLocked;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = ::GetFileInformationByHandle(dir, &info);
    ::CloseHandle(dir);
    if (!known) return LockResult::NotLocked;
    wchar_t name[96];
    std::swprintf(name, 96, L"Local\\Tankplot-%08lx-%08lx%08lx", static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh), static_cast<unsigned long>(info.nFileIndexLow));
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name);
    if (!mutex) return LockResult::NotLocked;
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return LockResult::HeldElsewhere;
    }
    Lock.mutex = mutex;
    return LockResult::Locked;
}

void UnlockCurrentDirectory() {
    if (Lock.mutex) ::CloseHandle(Lock.mutex);
    Lock.mutex = nullptr;
}

}  // namespace dos
