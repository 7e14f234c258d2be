// The emulator that runs DOS programs on Windows: the one TANKPLOT_DOSBOX names, DOSBox or
// DOSBox-X on the PATH, or one where the usual installers put it.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include "platform/host.h"
#include "platform/process.h"
#include "platform/system.h"

namespace dos {

namespace {

// An environment variable as UTF-8 (paths may hold any letter); empty when it is not set.
std::string Environment(const wchar_t* name) {
    wchar_t buffer[32768];
    const DWORD n = GetEnvironmentVariableW(name, buffer, static_cast<DWORD>(sizeof buffer / sizeof buffer[0]));
    if (n == 0 || n >= sizeof buffer / sizeof buffer[0]) return "";
    const int size = WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(n), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

bool IsFile(const std::string& hostPath) { return HostFileKind(hostPath) == FileKind::Regular; }

// A bare name on the PATH, with ".exe" added when it has no extension of its own.
std::string OnPath(const std::string& name) {
    std::string found = FindOnPath(name);
    if (found.empty() && name.find('.') == std::string::npos) found = FindOnPath(name + ".exe");
    return found;
}

}  // namespace

std::string FindEmulator(std::string& why) {
    why.clear();
    const std::string command = Environment(L"TANKPLOT_DOSBOX");
    if (!command.empty()) {
        std::string found;
        if (command.find_first_of("\\/:") == std::string::npos) found = OnPath(command);
        else if (IsFile(command)) found = AbsoluteHostPath(command);  // the emulator runs elsewhere
        if (found.empty()) why = "TANKPLOT_DOSBOX names \"" + command + "\", which cannot be run.";
        return found;
    }
    for (const char* name : {"dosbox.exe", "dosbox-x.exe"}) {
        const std::string found = FindOnPath(name);
        if (!found.empty()) return found;
    }
    // DOSBox 0.74-3's installer is 32-bit; DOSBox-X and DOSBox Staging install for all users
    // or for the user alone.
    const std::string programs32 = Environment(L"ProgramFiles(x86)"), programs = Environment(L"ProgramFiles"),
                      local = Environment(L"LOCALAPPDATA");
    const struct {
        const std::string& base;
        const char* rest;
    } kFolders[] = {
        {programs32, "\\DOSBox-0.74-3\\DOSBox.exe"},
        {programs, "\\DOSBox-X\\dosbox-x.exe"},
        {local, "\\Programs\\DOSBox-X\\dosbox-x.exe"},
        {programs, "\\DOSBox Staging\\dosbox.exe"},
        {local, "\\Programs\\DOSBox Staging\\dosbox.exe"},
    };
    for (const auto& folder : kFolders) {
        if (folder.base.empty()) continue;
        const std::string candidate = folder.base + folder.rest;
        if (IsFile(candidate)) return candidate;
    }
    why = "install DOSBox (www.dosbox.com), or name it in TANKPLOT_DOSBOX.";
    return "";
}

const char* SystemName() { return "Windows"; }

std::vector<std::string> EmulatorArgs(const std::string& emulator, const std::string& dosCommand) {
    return {HostBaseOf(emulator), "-noautoexec", "-c", "mount c .", "-c", "c:", "-c", dosCommand, "-c", "exit"};
}

}  // namespace dos
