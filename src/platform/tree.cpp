// Directory trees: made with their parents, copied, removed.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/host.h"
#include "platform/system.h"

namespace dos {

int ListHostDir(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    DIR* d = ::opendir(dir.c_str());
    if (!d) return errno;
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // the two apart.
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    // Taken before closedir, which may change errno. After an error the names read so far stay in
    // the list.
    const int error = errno;
    ::closedir(d);
    return error;
}

int CopyHostEntry(const std::string& from, const std::string& to, bool& made) {
    made = false;
    struct stat st;
    if (::stat(from.c_str(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) {
        if (::mkdir(to.c_str(), st.st_mode & 07777) != 0) return errno;
        // Set before the filling starts, so that a copy failing halfway is still reported as made.
        // When mkdir fails because the name exists, it stays false and the caller does not remove
        // a directory that was there before.
        made = true;
        return CopyTree(from, to);
    }
    if (!S_ISREG(st.st_mode)) return EINVAL;  // a FIFO or device: not copied, never opened
    return CopyPlainEntry(from, to, made);
}

int MakeHostDirectories(const std::string& hostPath) {
    if (hostPath.empty()) return EINVAL;
    // The search starts at 1 so that a leading slash is not a part of its own: "/a/b" makes "/a"
    // and then "/a/b". Prefixes ending in a slash, from doubled or trailing ones, are passed over
    // below.
    for (size_t slash = hostPath.find('/', 1);; slash = hostPath.find('/', slash + 1)) {
        const bool last = slash == std::string::npos;
        const std::string part = last ? hostPath : hostPath.substr(0, slash);
        if (part.back() != '/' && ::mkdir(part.c_str(), 0777) != 0) {
            // Any part may be there already; the last one only as a directory.
            if (errno != EEXIST) return errno;
            if (last && HostFileKind(part) != FileKind::Directory) return EEXIST;
        }
        if (last) return 0;
    }
}

int IsEmptyDirectory(const std::string& hostPath, bool& empty) {
    std::vector<std::string> names;
    const int error = ListHostDir(hostPath, names);
    empty = error == 0 && names.empty();
    return error;
}

void RemoveTree(const std::string& hostPath) {
    struct stat st;
    // lstat looks at a symbolic link itself, so a link to a directory is unlinked and the tree it
    // points to stays.
    if (::lstat(hostPath.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(hostPath.c_str());
        return;
    }
    std::vector<std::string> names;
    // All names are gathered before the first removal, so no directory is changed while it is
    // being read. Failures are not reported: whatever cannot be removed makes the rmdir of its
    // parent fail and stays.
    ListHostDir(hostPath, names);
    for (const std::string& name : names) RemoveTree(JoinHostPath(hostPath, name));
    ::rmdir(hostPath.c_str());
}

}  // namespace dos
