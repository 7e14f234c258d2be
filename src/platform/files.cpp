// Files: what a path names, replace-by-rename writing, reading, deleting, and the lock that
// keeps one program per directory.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/system.h"
#include "platform/text.h"

namespace dos {

namespace {

std::string RealPath(const std::string& hostPath);

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of symbolic links

// The file a path stands for once symbolic links are followed: a link is replaced by writing
// its target. False (errno set) for a chain of links that does not end.
bool FollowLinks(std::string& path) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return false;
        link.resize(static_cast<size_t>(n));
        path = link[0] == '/' ? link : HostDirOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// The temporary names this writer gives: "." + the file's name + ".tankplot." + six letters or
// digits, a form a player's own hidden files ("name.backup") never take.
const char kTemporaryMark[] = ".tankplot.";

// Any name this writer gives: "." + a name + the mark + six letters or digits.
bool IsTemporary(const std::string& entry) {
    const size_t mark = sizeof kTemporaryMark - 1;
    if (entry.size() < 1 + 1 + mark + 6 || entry[0] != '.') return false;
    const size_t at = entry.size() - 6 - mark;
    if (entry.compare(at, mark, kTemporaryMark) != 0) return false;
    for (size_t i = at + mark; i < entry.size(); ++i) {
        char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

bool IsTemporaryOf(const std::string& entry, const std::string& base) {
    const size_t mark = sizeof kTemporaryMark - 1;
    return entry.size() == 1 + base.size() + mark + 6 && IsTemporary(entry) &&
           text::Upper(entry.substr(1, base.size())) == text::Upper(base);
}

// The temporary files found in a directory at its first write in this run: a directory is
// listed for them once, not at every write.
struct CleanedDirectory {
    uint64_t device = 0, inode = 0;
    std::vector<std::string> temporaries;  // not yet removed
};
struct CleanupState {
    std::vector<CleanedDirectory> directories;
};
CleanupState Cleanup;

// Removes what an earlier write of this file left when it was killed before its rename. A
// write still under way holds a lock on its temporary file, so it is left alone.
void RemoveStaleTemporaries(int dirFd, const std::string& dir, const std::string& base) {
    struct stat st;
    if (::fstat(dirFd, &st) != 0) return;
    auto cleaned = std::find_if(Cleanup.directories.begin(), Cleanup.directories.end(), [&](const CleanedDirectory& c) {
        return c.device == st.st_dev && c.inode == st.st_ino;
    });
    if (cleaned == Cleanup.directories.end()) {
        CleanedDirectory c{st.st_dev, st.st_ino, HostEntriesWhere(dir, IsTemporary)};
        cleaned = Cleanup.directories.insert(Cleanup.directories.end(), std::move(c));
    }
    std::vector<std::string>& left = cleaned->temporaries;
    for (auto name = left.begin(); name != left.end();) {
        if (!IsTemporaryOf(*name, base)) {
            ++name;
            continue;
        }
        int fd = ::openat(dirFd, name->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        bool gone = fd < 0 && errno == ENOENT;
        if (fd >= 0) {
            struct stat tmp;
            if (::fstat(fd, &tmp) == 0 && S_ISREG(tmp.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                gone = ::unlinkat(dirFd, name->c_str(), 0) == 0;
            ::close(fd);
        }
        name = gone ? left.erase(name) : name + 1;
    }
}

// The directory that `target` lies in, opened from the directory of `hostPath` (the name as the
// program gave it, which may be reached through links), each step below it that the link check
// resolved taken as a directory that is no link. -1 with errno set when that cannot be done; a
// step that has become a link since the check (the file would land outside) is kLinkLeadsOut.
int OpenCheckedDirectory(const std::string& hostPath, const std::string& target) {
    const std::string named = HostDirOf(hostPath);
    // O_PATH: a directory the program may write in but not list is held as well.
    int fd = ::open(named.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || target == hostPath) return fd;
    const std::string from = RealPath(named), to = RealPath(HostDirOf(target));
    const bool inside = !from.empty() && !to.empty() &&
                        (to == from || (to.compare(0, from.size(), from) == 0 &&
                                        (from == "/" || (to.size() > from.size() && to[from.size()] == '/'))));
    if (!inside) {
        ::close(fd);
        errno = kLinkLeadsOut;
        return -1;
    }
    for (size_t at = from == "/" ? 1 : from.size() + 1; to != from && at < to.size();) {
        size_t end = to.find('/', at);
        if (end == std::string::npos) end = to.size();
        const std::string step = to.substr(at, end - at);
        at = end + 1;
        const int next = ::openat(fd, step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int failed = errno;
        ::close(fd);
        if (next < 0) {
            errno = failed == ELOOP || failed == ENOTDIR ? kLinkLeadsOut : failed;
            return -1;
        }
        fd = next;
    }
    return fd;
}

// Six letters or digits for a temporary file's name.
std::string RandomLetters() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint64_t x = 0;
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    x ^= static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
         (static_cast<uint64_t>(::getpid()) << 48);
    std::string out;
    for (int i = 0; i < 6; ++i) {
        x += 0x9E3779B97F4A7C15ULL;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        out += kLetters[(z ^ (z >> 31)) % 62];
    }
    return out;
}

// Drops the temporary file, if one is left, and lets the directory go.
void DropTemporary(Replacement& r) {
    if (r.fd >= 0) ::close(r.fd);
    r.fd = -1;
    if (r.dirFd >= 0 && !r.tempName.empty()) ::unlinkat(r.dirFd, r.tempName.c_str(), 0);
    if (r.dirFd >= 0) ::close(r.dirFd);
    r.dirFd = -1;
    r.temp.clear();
    r.tempName.clear();
}

struct LockState {
    int fd = -1;
};
LockState Lock;

// The path with every link resolved; empty when there is nothing of that name.
std::string RealPath(const std::string& hostPath) {
    std::string real;
    if (char* p = ::realpath(hostPath.empty() ? "." : hostPath.c_str(), nullptr)) {
        real = p;
        std::free(p);
    }
    return real;
}

int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

struct timespec TimeOf(int64_t ns) {
    struct timespec t;
    int64_t sec = ns / 1000000000, rest = ns % 1000000000;
    if (rest < 0) {
        rest += 1000000000;
        --sec;
    }
    t.tv_sec = static_cast<time_t>(sec);
    t.tv_nsec = static_cast<long>(rest);
    return t;
}

}  // namespace

void ForgetCleanedDirectories() { Cleanup = CleanupState{}; }

InputFile::~InputFile() {
    if (fd >= 0) ::close(fd);
}

FileKind HostFileKind(const std::string& hostPath) {
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unreadable;
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    return S_ISDIR(st.st_mode) ? FileKind::Directory : FileKind::Other;
}

bool IsInsideDirectory(const std::string& hostPath, const std::string& hostDir) {
    const std::string dir = RealPath(hostDir);
    if (dir.empty()) return false;
    std::string path = RealPath(hostPath);
    if (path.empty()) {
        const std::string parent = RealPath(HostDirOf(hostPath));
        if (parent.empty()) return false;
        path = JoinHostPath(parent, HostBaseOf(hostPath));
    }
    if (dir == "/") return true;
    return path == dir || (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/');
}

int OwnFileRefusal(const std::string& hostPath) {
    std::string target = hostPath;
    if (!FollowLinks(target)) return kLinkLeadsNowhere;  // a chain of links that does not end
    if (target == hostPath) return 0;
    if (!HostEntryExists(target)) return kLinkLeadsNowhere;
    return IsInsideDirectory(target, HostDirOf(hostPath)) ? 0 : kLinkLeadsOut;
}

bool HostEntryExists(const std::string& hostPath) {
    struct stat st;
    return ::lstat(hostPath.c_str(), &st) == 0;
}

bool CanRead(const std::string& hostPath) { return ::access(hostPath.c_str(), R_OK) == 0; }
bool CanEnter(const std::string& hostPath) { return ::access(hostPath.c_str(), X_OK) == 0; }

bool OpenForReading(const std::string& hostPath, InputFile& file) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    file.error = 0;
    // Not blocking in open: a FIFO or a device named like a file is refused, never waited on.
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.error = ENOENT;
        return false;
    }
    file.fd = fd;
    file.size = static_cast<int64_t>(st.st_size);
    file.mode = st.st_mode & 07777;
    file.accessedNs = Nanoseconds(st.st_atim);
    file.modifiedNs = Nanoseconds(st.st_mtim);
    return true;
}

int64_t ReadUpTo(InputFile& file, char* data, size_t count) {
    size_t got = 0;
    while (got < count) {
        ssize_t n = ::read(file.fd, data + got, count - got);
        if (n < 0 && errno == EINTR) continue;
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
    const struct timespec times[2] = {TimeOf(from.accessedNs), TimeOf(from.modifiedNs)};
    int failed = ObservedStep(ReplaceStep::Times);
    if (failed == 0 && ::futimens(to.fd, times) == 0) return true;
    if (failed == 0) failed = errno;
    if (to.error == 0) to.error = failed;
    return false;
}

int64_t FreeSpaceOf(const std::string& hostDir) {
    struct statvfs vfs;
    if (::statvfs(hostDir.c_str(), &vfs) != 0) return -1;
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

bool IsOutOfSpace(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

bool MakeDirectory(const std::string& dosPath) { return ::mkdir(HostPath(dosPath).c_str(), 0777) == 0; }

bool BeginReplaceHost(const std::string& hostPath, Replacement& r) {
    r = Replacement{};
    r.target = hostPath;
    if (!FollowLinks(r.target)) {
        r.error = errno;
        return false;
    }
    // A game directory unpacked from an archive may carry links that lead anywhere: one is
    // written through only to a file that stays inside the directory its name is in.
    if (r.target != hostPath) {
        if (!HostEntryExists(r.target)) r.error = kLinkLeadsNowhere;
        else if (!IsInsideDirectory(r.target, HostDirOf(hostPath))) r.error = kLinkLeadsOut;
        if (r.error) return false;
    }
    const std::string dir = HostDirOf(r.target), base = HostBaseOf(r.target);
    if (base.empty()) {
        r.error = EISDIR;
        return false;
    }
    r.dirFd = OpenCheckedDirectory(hostPath, r.target);
    if (r.dirFd < 0) {
        r.error = errno;
        return false;
    }
    struct stat old;
    r.replacing = ::fstatat(r.dirFd, base.c_str(), &old, 0) == 0;
    if (r.replacing) {
        // A file without any write bit is DOS's read-only file: never replaced, not even by root.
        if (S_ISDIR(old.st_mode)) r.error = EISDIR;
        else if (!S_ISREG(old.st_mode) || IsReadOnlyMode(old.st_mode)) r.error = EACCES;
        r.mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        r.mode = 0666 & ~mask;
    }
    if (r.error) {
        DropTemporary(r);
        return false;
    }
    RemoveStaleTemporaries(r.dirFd, dir, base);
    // Another program's clean-up may remove the file between its making and its lock: a file
    // that has lost its name is made again.
    for (int tries = 0;; ++tries) {
        r.tempName = "." + base + kTemporaryMark + RandomLetters();
        r.fd = ::openat(r.dirFd, r.tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (r.fd < 0 && errno == EEXIST && tries < 100) continue;
        if (r.fd < 0) {
            r.error = errno;
            r.tempName.clear();
            DropTemporary(r);
            return false;
        }
        r.temp = JoinHostPath(dir, r.tempName);
        ::flock(r.fd, LOCK_EX);
        struct stat made;
        if (tries >= 3 || (::fstat(r.fd, &made) == 0 && made.st_nlink > 0)) break;
        ::close(r.fd);
        r.fd = -1;
    }
    // Root replacing a player's file leaves it the player's (ignored where it is not allowed).
    if (r.replacing && ::fchown(r.fd, old.st_uid, old.st_gid) != 0) {
    }
    return true;
}

bool WriteReplace(Replacement& r, const char* data, size_t size) {
    while (r.error == 0 && size > 0) {
        if ((r.error = ObservedStep(ReplaceStep::Write)) != 0) break;
        ssize_t n = ::write(r.fd, data, size);
        if (n < 0 && errno == EINTR) continue;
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
        DropTemporary(r);
        return false;
    }
    if (r.error == 0 && ::fchmod(r.fd, static_cast<mode_t>(r.mode)) != 0) r.error = errno;
    if (r.error == 0 && (r.error = ObservedStep(ReplaceStep::Sync)) == 0 && ::fsync(r.fd) != 0) r.error = errno;
    if (::close(r.fd) != 0 && r.error == 0) r.error = errno;
    r.fd = -1;
    // Within the directory that was checked: the file lands there or nowhere.
    if (r.error == 0 && (r.error = ObservedStep(ReplaceStep::Rename)) == 0 &&
        ::renameat(r.dirFd, r.tempName.c_str(), r.dirFd, HostBaseOf(r.target).c_str()) != 0)
        r.error = errno;
    if (r.error != 0) {
        DropTemporary(r);
        return false;
    }
    r.tempName.clear();
    const int sync = ::openat(r.dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sync >= 0) {
        ::fsync(sync);
        ::close(sync);
    }
    DropTemporary(r);
    return true;
}

void AbandonReplace(Replacement& r) { DropTemporary(r); }

bool ReadBytesAt(const std::string& name, int64_t offset, size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    InputFile in;
    if (name.empty() || !OpenForReading(HostPath(name), in)) return false;
    size_t got = 0;
    while (got < count) {
        const off_t at = static_cast<off_t>(offset) + static_cast<off_t>(got);
        ssize_t n = ::pread(in.fd, bytes.data() + got, count - got, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return got == count;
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

LockResult LockCurrentDirectory() {
    UnlockCurrentDirectory();
    // The directory itself is locked, so that nothing has to be created in it; the lock goes
    // with the last descriptor, so a killed program never leaves it behind, and an exec (the
    // batch file starting the program again) closes it.
    int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LockResult::NotLocked;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? LockResult::HeldElsewhere : LockResult::NotLocked;
    }
    Lock.fd = fd;
    return LockResult::Locked;
}

void UnlockCurrentDirectory() {
    if (Lock.fd >= 0) ::close(Lock.fd);
    Lock.fd = -1;
}

}  // namespace dos
