// What the Windows files of this folder share: UTF-8 at the edge to the wide API, the C
// library's error numbers for Windows' own, and file times. Only the *_win32.cpp files
// include it; it does not include <windows.h>.
#pragma once

#include <cstdint>
#include <string>

namespace dos::win32 {

// UTF-8 to UTF-16 and back (invalid bytes become U+FFFD).
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// A host path for the wide API: UTF-16, every "/" a "\", and in the "\\?\" form (made full)
// when it is too long for the API without it (from 248 characters).
std::wstring WidePath(const std::string& hostPath);
std::wstring LongPathForm(const std::wstring& path);

// The errno value for a Windows error code (EIO for one without a match).
int ErrnoOf(unsigned long error);
// Sets errno from GetLastError() and gives it.
int SetErrnoFromLastError();

// A FILETIME (100 ns steps since 1601) as nanoseconds since 1970, and back.
int64_t UnixNsOf(uint64_t fileTime);
uint64_t FileTimeOf(int64_t unixNs);

// True when a separator of a Windows path.
inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace dos::win32
