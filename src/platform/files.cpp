// Files: replace-by-rename writing, reading, deleting, and the lock that keeps one program per
// directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/text.h"

namespace dos {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of symbolic links

std::string DirOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string BaseOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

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
        path = link[0] == '/' ? link : DirOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// The temporary names this writer gives: "." + the file's name + "." + six letters or digits.
bool IsTemporaryOf(const std::string& entry, const std::string& base) {
    if (entry.size() != base.size() + 8 || entry[0] != '.' || entry[base.size() + 1] != '.') return false;
    if (text::Upper(entry.substr(1, base.size())) != text::Upper(base)) return false;
    for (size_t i = base.size() + 2; i < entry.size(); ++i) {
        char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// Removes what an earlier write of this file left when it was killed before its rename. A
// write still under way holds a lock on its temporary file, so it is left alone.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!IsTemporaryOf(name, base)) continue;
        const std::string path = dir + "/" + name;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(d);
}

void SyncDirectory(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

struct LockState {
    int fd = -1;
};
LockState Lock;

}  // namespace

bool BeginReplace(const std::string& name, Replacement& r) {
    r = Replacement{};
    if (name.empty()) {
        r.error = ENOENT;
        return false;
    }
    r.target = HostPath(name);
    if (!FollowLinks(r.target)) {
        r.error = errno;
        return false;
    }
    const std::string dir = DirOf(r.target), base = BaseOf(r.target);
    if (base.empty()) {
        r.error = EISDIR;
        return false;
    }
    struct stat old;
    r.replacing = ::stat(r.target.c_str(), &old) == 0;
    if (r.replacing) {
        // A file without any write bit is DOS's read-only file: never replaced, not even by root.
        if (S_ISDIR(old.st_mode)) r.error = EISDIR;
        else if (!S_ISREG(old.st_mode) || IsReadOnlyMode(old.st_mode)) r.error = EACCES;
        if (r.error) return false;
        r.mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        r.mode = 0666 & ~mask;
    }
    RemoveStaleTemporaries(dir, base);
    r.temp = dir + "/." + base + ".XXXXXX";
    r.fd = ::mkostemp(r.temp.data(), O_CLOEXEC);
    if (r.fd < 0) {
        r.error = errno;
        r.temp.clear();
        return false;
    }
    ::flock(r.fd, LOCK_EX);
    // Root replacing a player's file leaves it the player's (ignored where it is not allowed).
    if (r.replacing && ::fchown(r.fd, old.st_uid, old.st_gid) != 0) {
    }
    return true;
}

bool WriteReplace(Replacement& r, const char* data, size_t size) {
    while (r.error == 0 && size > 0) {
        ssize_t n = ::write(r.fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            r.error = n == 0 ? EIO : errno;
            break;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return r.error == 0;
}

bool CommitReplace(Replacement& r) {
    if (r.fd < 0) return false;
    if (r.error == 0 && ::fchmod(r.fd, static_cast<mode_t>(r.mode)) != 0) r.error = errno;
    if (r.error == 0 && ::fsync(r.fd) != 0) r.error = errno;
    if (::close(r.fd) != 0 && r.error == 0) r.error = errno;
    r.fd = -1;
    if (r.error == 0 && ::rename(r.temp.c_str(), r.target.c_str()) != 0) r.error = errno;
    if (r.error != 0) {
        ::unlink(r.temp.c_str());
        r.temp.clear();
        return false;
    }
    r.temp.clear();
    SyncDirectory(DirOf(r.target));
    return true;
}

void AbandonReplace(Replacement& r) {
    if (r.fd >= 0) ::close(r.fd);
    r.fd = -1;
    if (!r.temp.empty()) ::unlink(r.temp.c_str());
    r.temp.clear();
}

bool WriteFileAtomic(const std::string& name, const std::string& bytes) {
    Replacement r;
    if (!BeginReplace(name, r)) return false;
    if (!WriteReplace(r, bytes.data(), bytes.size())) {
        AbandonReplace(r);
        return false;
    }
    return CommitReplace(r);
}

bool ReadHostFile(const std::string& hostPath, std::string& bytes) {
    bytes.clear();
    // Not blocking in open: a FIFO or a device named like a file is refused, never waited on.
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

bool ReadFile(const std::string& name, std::string& bytes) {
    bytes.clear();
    return !name.empty() && ReadHostFile(HostPath(name), bytes);
}

bool ReadBytesAt(const std::string& name, int64_t offset, size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    int fd = name.empty() ? -1 : ::open(HostPath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    size_t got = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < count) {
            const off_t at = static_cast<off_t>(offset) + static_cast<off_t>(got);
            ssize_t n = ::pread(fd, bytes.data() + got, count - got, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
    }
    ::close(fd);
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
