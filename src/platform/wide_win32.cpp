// The Windows files' shared helpers: UTF-8 and UTF-16, error numbers, file times.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <cerrno>

#include "platform/win32.h"

namespace dos::win32 {

// The first call only measures and the second fills the buffer. The length is passed explicitly,
// so no terminating zero is counted. Empty text returns early because the call rejects a length of
// 0.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return L"";
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// Measures and then fills, as Wide does in the other direction.
std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return "";
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// Short paths and those already in a "\\?\" or "\\.\" form come back unchanged, as does a path
// that cannot be made full.
std::wstring LongPathForm(const std::wstring& path) {
    // 248: the shortest limit, that of a directory to be made (MAX_PATH less an 8.3 name).
    if (path.size() < 248 || path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) return path;
    // The "\\?\" form takes the path as it is: made full first, "." and ".." gone.
    std::wstring full(path.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return path;
        // When the buffer is large enough, n is the length without the terminating zero; otherwise
        // it is the size needed with it. So n below the size means success, and anything else
        // means growing the buffer and asking again.
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n);
    }
    // A network path needs its own prefix: \\host\share\x becomes \\?\UNC\host\share\x.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
    return path;
}

std::wstring WidePath(const std::string& hostPath) {
    std::wstring wide = Wide(hostPath);
    // Slashes are turned first, because LongPathForm looks for backslash prefixes and Windows does
    // not convert slashes in a "\\?\" path.
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return LongPathForm(wide);
}

// Several Windows errors share one errno, so the mapping cannot be reversed. An error not listed
// gives EIO, so 0 comes back only for success.
int ErrnoOf(unsigned long error) {
    switch (error) {
        case ERROR_SUCCESS: return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_BUSY: return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_PARAMETER: return EINVAL;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST: return ENXIO;
        case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
        default: return EIO;
    }
}

// Call this straight after the failed call, since another API call may overwrite the last error.
int SetErrnoFromLastError() {
    errno = ErrnoOf(::GetLastError());
    return errno;
}

// 100 ns steps between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDifference = 116444736000000000LL;

// File time 116444736010000000, one second past the Unix epoch, gives 1000000000.
int64_t UnixNsOf(uint64_t fileTime) { return (static_cast<int64_t>(fileTime) - kEpochDifference) * 100; }

// The division drops what is below 100 ns, so a time taken there and back can differ by up to 99
// ns.
uint64_t FileTimeOf(int64_t unixNs) { return static_cast<uint64_t>(unixNs / 100 + kEpochDifference); }

}  // namespace dos::win32
