/*
 * Gives the tests the same system services through the Windows API. What has no counterpart here
 * reports so in its result: no swapper (-1), no FIFO (false), and a HangGuard that does nothing.
 * File modes shrink to the read-only attribute, and BusyFile relies on a handle's sharing mode
 * instead of a lock.
 */
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "test_system.h"

bool IsPosix() { return false; }
bool RunningAsRoot() { return false; }

bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    // Wine's ntdll exports this function and Windows' own does not.
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string MakeTempDirectory() {
    // At the root of the temporary directory's drive when it may be written there: a path as
    // short as Linux's /tmp/..., which the tests' window lines are measured with.
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (const std::filesystem::path& base : {temp.root_path(), temp}) {
        for (unsigned attempt = 0; attempt < 100; ++attempt) {
            // Consecutive attempts try consecutive numbers, going from 999999 round to 0; unsigned
            // overflow merely wraps.
            const unsigned n = (::GetCurrentProcessId() * 7919u + ::GetTickCount() + attempt) % 1000000;
            const std::filesystem::path dir = base / ("tankplot-test-" + std::to_string(n));
            std::error_code ec;
            // False for a name already taken as well as for an error, so an existing directory is
            // never reused. The error code keeps a root that refuses writing from throwing before
            // temp is tried.
            if (std::filesystem::create_directory(dir, ec)) return dir.generic_string();
        }
    }
    throw std::runtime_error("no temporary directory could be made");
}

void SetEnv(const std::string& name, const std::string& value) { ::_putenv_s(name.c_str(), value.c_str()); }
// An empty value removes the variable, so SetEnv with "" does the same.
void UnsetEnv(const std::string& name) { ::_putenv_s(name.c_str(), ""); }
long StartSwapper(const std::string&, const std::string&) { return -1; }
void StopSwapper(long) {}

bool MakeFifo(const std::string&) { return false; }

bool SetMode(const std::string& path, unsigned mode) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // Any write bit clears the attribute: 0644 & 0222 is 0200, writable; 0444 & 0222 is 0,
    // read-only.
    const DWORD wanted = (mode & 0222) ? attributes & ~FILE_ATTRIBUTE_READONLY : attributes | FILE_ATTRIBUTE_READONLY;
    return ::SetFileAttributesA(path.c_str(), wanted) != 0;
}

bool SetFileTimes(const std::string& path, int64_t seconds) {
    // Backup semantics let the call open a directory too.
    HANDLE h = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // FILETIME counts 100 ns steps from 1601, so second 1 of 1970 becomes 116444736010000000. A
    // negative time wraps in the cast and the addition brings it back.
    const uint64_t t = static_cast<uint64_t>(seconds) * 10000000ULL + 116444736000000000ULL;
    const FILETIME ft{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
    // The null leaves the creation time as it was.
    const bool ok = ::SetFileTime(h, nullptr, &ft, &ft) != 0;
    ::CloseHandle(h);
    return ok;
}

int ExitStatusOf(int systemResult) { return systemResult; }

// Windows has no FIFO named like a file to block on.
HangGuard::HangGuard(unsigned) {}
HangGuard::~HangGuard() {}

BusyFile::BusyFile(const std::string& path) {
    // FILE_SHARE_DELETE is left out, so deleting or renaming the file fails while this handle is
    // open.
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    handle_ = reinterpret_cast<intptr_t>(h);
    held = true;
}

BusyFile::~BusyFile() {
    if (held) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
