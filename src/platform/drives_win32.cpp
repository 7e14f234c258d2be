// Drives on Windows: the system's own drive letters, the current drive from the current
// directory, and the DOS device names that Windows still opens as devices in any folder.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace dos {

namespace {

char UpperLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

// Whether the drive's root can be read: no "insert a disk" box is shown for an empty drive.
bool DriveAnswers(char letter) {
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
    if (::GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) return false;
    const UINT old = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    ULARGE_INTEGER free{};
    const bool ok = ::GetDiskFreeSpaceExW(root, &free, nullptr, nullptr) != 0;
    ::SetErrorMode(old);
    return ok;
}

}  // namespace

bool FloppyReady(int drive) { return (drive == 0 || drive == 1) && DriveAnswers(static_cast<char>('A' + drive)); }

char CurrentDriveLetter() {
    const std::string cwd = CurrentHostDir();
    const char letter = cwd.size() >= 2 && cwd[1] == ':' ? UpperLetter(cwd[0]) : 0;
    return letter ? letter : 'C';
}

bool HasDrive(char letter) {
    letter = UpperLetter(letter);
    return letter && DriveAnswers(letter);
}

bool SelectDriveLetter(char letter) {
    letter = UpperLetter(letter);
    if (!letter) return false;
    if (letter == CurrentDriveLetter()) return true;
    // "X:" alone is that drive's own current directory, as DOS keeps one per drive.
    const wchar_t drive[] = {static_cast<wchar_t>(letter), L':', 0};
    if (DriveAnswers(letter)) ::SetCurrentDirectoryW(drive);
    return true;
}

bool NamesDevice(const std::string& path) {
    size_t i = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    while (i <= path.size()) {
        size_t j = path.find_first_of("\\/", i);
        if (j == std::string::npos) j = path.size();
        const std::string component = path.substr(i, j - i);
        if (!component.empty() && IsDeviceName(component)) return true;
        i = j + 1;
    }
    return false;
}

}  // namespace dos
