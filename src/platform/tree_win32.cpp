// Directory trees on Windows: made with their parents, copied, removed.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <cerrno>
#include <vector>

#include "platform/host.h"
#include "platform/system.h"
#include "platform/win32.h"

namespace dos {

int ListHostDir(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileExW(win32::WidePath(JoinHostPath(dir, "*")).c_str(), FindExInfoBasic, &data,
                                  FindExSearchNameMatch, nullptr, 0);
    // No match at all means an empty list, not an error: a drive's root has no "." and ".."
    // entries, so an empty one matches nothing.
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : win32::SetErrnoFromLastError();
    do {
        const std::string name = win32::Utf8(data.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(h, &data));
    // Read before FindClose can replace it. The loop ends the same way at the end of the directory
    // and on an error, and only this code tells which it was.
    const DWORD last = ::GetLastError();
    ::FindClose(h);
    return last == ERROR_NO_MORE_FILES ? 0 : win32::ErrnoOf(last);
}

int CopyHostEntry(const std::string& from, const std::string& to, bool& made) {
    made = false;
    switch (HostFileKind(from)) {
        case FileKind::Directory:
            if (!::CreateDirectoryW(win32::WidePath(to).c_str(), nullptr)) return win32::SetErrnoFromLastError();
            // From here on a failure leaves something behind, so the caller must know of it even
            // when CopyTree does not finish. A directory that was there already returns above with
            // made still false.
            made = true;
            return CopyTree(from, to);
        case FileKind::Regular: break;
        case FileKind::Other: return EINVAL;  // a device or pipe: not copied, never opened
        case FileKind::Missing: return ENOENT;
        // Relies on errno as HostFileKind left it, so no other call may come in between.
        case FileKind::Unreadable: return errno;
    }
    return CopyPlainEntry(from, to, made);
}

int MakeHostDirectories(const std::string& hostPath) {
    if (hostPath.empty()) return EINVAL;
    // The root ("C:\", "\\server\share\") is there or not; the parts after it are made.
    size_t at = 0;
    // For "\\server\share\a" the first search finds the separator after the server and the second
    // the one after the share, so at becomes 15, the start of "a". A path that ends with the
    // server or the share has nothing to make and gives 0.
    if (hostPath.size() >= 2 && win32::IsSeparator(hostPath[0]) && win32::IsSeparator(hostPath[1])) {
        at = hostPath.find_first_of("\\/", 2);
        at = at == std::string::npos ? std::string::npos : hostPath.find_first_of("\\/", at + 1);
        if (at == std::string::npos) return 0;
        ++at;
    } else if (hostPath.size() >= 2 && hostPath[1] == ':') {
        // "C:\a" starts at 3. "C:a", relative to the current directory of that drive, starts at 2.
        at = hostPath.size() > 2 && win32::IsSeparator(hostPath[2]) ? 3 : 2;
    } else if (win32::IsSeparator(hostPath[0])) {
        at = 1;
    }
    for (;;) {
        const size_t sep = hostPath.find_first_of("\\/", at);
        const bool last = sep == std::string::npos;
        const std::string part = last ? hostPath : hostPath.substr(0, sep);
        // Each part is the whole path up to its separator, not the bare name. An empty one, from a
        // doubled or trailing separator, has its end at the starting point and is passed over.
        if ((last ? hostPath.size() : sep) > at && !::CreateDirectoryW(win32::WidePath(part).c_str(), nullptr)) {
            // Any part may be there already; the last one only as a directory.
            const DWORD error = ::GetLastError();
            // Windows can answer "access denied" for a directory that exists, such as a drive's
            // root, so this error is not final until the kind of the part has been looked at.
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) return win32::ErrnoOf(error);
            // What is in the way decides the error: access denied with no directory there gives
            // EACCES, a file under the last name EEXIST, and a file where a parent should be
            // ENOTDIR.
            if (HostFileKind(part) != FileKind::Directory) return error != ERROR_ALREADY_EXISTS ? EACCES : last ? EEXIST : ENOTDIR;
        }
        if (last) return 0;
        at = sep + 1;
    }
}

int IsEmptyDirectory(const std::string& hostPath, bool& empty) {
    std::vector<std::string> names;
    // A plain file is sorted out first, so it gives ENOTDIR whatever error a listing of it would
    // bring.
    const int error = HostFileKind(hostPath) == FileKind::Regular ? ENOTDIR : ListHostDir(hostPath, names);
    empty = error == 0 && names.empty();
    return error;
}

void RemoveTree(const std::string& hostPath) {
    const std::wstring wide = win32::WidePath(hostPath);
    // These are the attributes of the link itself when the path is a link, which is what the
    // reparse point test below needs.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // A read-only file goes too; a link (a reparse point) is removed, not followed.
    if (attributes & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::DeleteFileW(wide.c_str());
        return;
    }
    // The entries seen through a directory link belong to its target, so they are left alone;
    // RemoveDirectoryW then takes away just the link.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        std::vector<std::string> names;
        ListHostDir(hostPath, names);
        for (const std::string& name : names) RemoveTree(JoinHostPath(hostPath, name));
    }
    ::RemoveDirectoryW(wide.c_str());
}

}  // namespace dos
