// Processes on Windows: spawning with CreateProcessW and no shell, the PATH search and what
// kind of program a file is.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace dos {

namespace {

void CloseIfOpen(HANDLE& h) {
    if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    h = nullptr;
}

// One argument as the C runtime of the program started splits its command line: quoted when
// it holds a blank, a tab or a quote, backslashes doubled where a quote follows them.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    if (!line.empty()) line += L' ';
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') line.append(backslashes * 2 + 1, L'\\');
        else line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// An inheritable handle of the null device, for the standard handles given nothing.
HANDLE NullDevice(bool write) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return ::CreateFileW(L"NUL", write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                         OPEN_EXISTING, 0, nullptr);
}

// An inheritable copy of one of this program's standard handles.
HANDLE InheritableCopy(DWORD which) {
    HANDLE own = ::GetStdHandle(which), copy = nullptr;
    if (own == nullptr || own == INVALID_HANDLE_VALUE) return nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
        return nullptr;
    return copy;
}

// A pipe whose one end (the child's) is inheritable.
bool Pipe(HANDLE& read, HANDLE& write, bool childReads) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    if (!::CreatePipe(&read, &write, &sa, 0)) return false;
    ::SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
    return true;
}

bool IsPlainFile(const std::string& hostPath) { return HostFileKind(hostPath) == FileKind::Regular; }

// A Windows program: an MZ header that leads to a PE header. A DOS program stops at MZ.
bool IsWindowsProgram(const std::string& hostPath) {
    InputFile in;
    if (!OpenForReading(hostPath, in)) return false;
    char head[64];
    if (ReadUpTo(in, head, sizeof head) != sizeof head || head[0] != 'M' || head[1] != 'Z') return false;
    uint32_t at = 0;
    std::memcpy(&at, head + 0x3c, sizeof at);
    std::string signature;
    return at > 0 && ReadBytesAt(hostPath, at, 4, signature) && signature == std::string("PE\0\0", 4);
}

// A batch file is run by cmd.exe, the system's own, never one that the PATH finds first.
std::string CommandInterpreter() {
    wchar_t dir[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return "";
    return win32::Utf8(std::wstring(dir, n)) + "\\cmd.exe";
}

bool IsScript(const std::string& hostPath) {
    const std::string name = text::Upper(HostBaseOf(hostPath));
    return name.size() > 4 && (name.ends_with(".BAT") || name.ends_with(".CMD"));
}

}  // namespace

ProgramKind ProgramKindOf(const std::string& hostPath) {
    if (!IsPlainFile(hostPath)) return ProgramKind::None;
    const std::string name = text::Upper(HostBaseOf(hostPath));
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    if (ext == ".BAT") return ProgramKind::Batch;
    if (ext != ".COM" && ext != ".EXE") return ProgramKind::None;
    return ext == ".EXE" && IsWindowsProgram(hostPath) ? ProgramKind::Native : ProgramKind::Dos;
}

std::vector<std::string> PathDirectories() {
    std::vector<std::string> dirs;
    const DWORD n = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring wide(n, L'\0');
    if (n == 0 || ::GetEnvironmentVariableW(L"PATH", wide.data(), n) >= n) return dirs;
    wide.resize(n - 1);
    const std::string all = win32::Utf8(wide);
    size_t i = 0;
    while (i <= all.size()) {
        size_t j = all.find(';', i);
        if (j == std::string::npos) j = all.size();
        std::string dir = all.substr(i, j - i);
        if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
        if (!dir.empty()) dirs.push_back(dir);
        i = j + 1;
    }
    return dirs;
}

int Spawn(const std::string& hostPath, const std::vector<std::string>& args, const SpawnOptions& how) {
    std::wstring line;
    std::string program = hostPath;
    if (IsScript(hostPath)) {
        // cmd.exe reads its own line by rules of its own (% expands, & starts a command): a word
        // that holds anything it would act on is refused, never passed.
        for (size_t i = 0; i <= args.size(); ++i) {
            const std::string& word = i == 0 ? hostPath : args[i - 1];
            if (i == 1) continue;  // the name the batch file is given: cmd.exe gets the path itself
            if (SafeForCommandInterpreter(word)) continue;
            if (how.terminal)
                std::fprintf(stderr, "Cannot run %s through cmd.exe: \"%s\" holds one of %% ^ & | < > ! \"\n",
                             hostPath.c_str(), word.c_str());
            return -1;
        }
        program = CommandInterpreter();
        if (program.empty()) return -1;
        // cmd /s /c takes the text between the first and the last quote as the command.
        std::wstring command;
        AppendQuoted(command, win32::WidePath(hostPath));
        if (command.front() != L'"') command = L'"' + command + L'"';
        for (size_t i = 1; i < args.size(); ++i) AppendQuoted(command, win32::Wide(args[i]));
        line = L"cmd.exe /d /s /c \"" + command + L"\"";
    } else {
        if (args.empty()) AppendQuoted(line, win32::Wide(hostPath));
        for (const std::string& a : args) AppendQuoted(line, win32::Wide(a));
    }

    HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr, err = nullptr;
    auto closeAll = [&] {
        for (HANDLE* h : {&inRead, &inWrite, &outRead, &outWrite, &err}) CloseIfOpen(*h);
    };
    bool ready = true;
    if (how.input) ready = Pipe(inRead, inWrite, true);
    else inRead = how.terminal ? InheritableCopy(STD_INPUT_HANDLE) : NullDevice(false);
    if (ready && how.output) ready = Pipe(outRead, outWrite, false);
    else if (ready) outWrite = how.terminal ? InheritableCopy(STD_OUTPUT_HANDLE) : NullDevice(true);
    if (ready) err = how.terminal ? InheritableCopy(STD_ERROR_HANDLE) : NullDevice(true);
    if (!ready) {
        closeAll();
        return -1;
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = inRead;
    si.hStdOutput = outWrite;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    std::fflush(nullptr);
    const std::wstring application = win32::WidePath(program);
    const std::wstring directory = win32::WidePath(how.directory);
    const BOOL started = ::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          how.directory.empty() ? nullptr : directory.c_str(), &si, &pi);
    const DWORD startError = ::GetLastError();
    // The child has its copies; these ends are the parent's no more.
    CloseIfOpen(inRead);
    CloseIfOpen(outWrite);
    CloseIfOpen(err);
    if (!started) {
        closeAll();
        if (how.terminal) std::fprintf(stderr, "Cannot run %s: %s\n", hostPath.c_str(), std::strerror(win32::ErrnoOf(startError)));
        return -1;
    }
    ::CloseHandle(pi.hThread);
    // As DOS left the keyboard to the program it ran: Ctrl-C is the other program's now.
    if (how.terminal) ::SetConsoleCtrlHandler(nullptr, TRUE);
    bool inputTaken = true;
    if (how.input) {
        size_t done = 0;
        while (done < how.input->size()) {
            DWORD wrote = 0;
            const DWORD want = static_cast<DWORD>(std::min<size_t>(how.input->size() - done, 1u << 20));
            if (!::WriteFile(inWrite, how.input->data() + done, want, &wrote, nullptr) || wrote == 0) {
                inputTaken = false;
                break;
            }
            done += wrote;
        }
        CloseIfOpen(inWrite);
    }
    if (how.output) {
        char buf[512];
        DWORD got = 0;
        while (::ReadFile(outRead, buf, sizeof buf, &got, nullptr) && got > 0) how.output->append(buf, got);
    }
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 0;
    const bool known = ::GetExitCodeProcess(pi.hProcess, &status);
    ::CloseHandle(pi.hProcess);
    if (how.terminal) ::SetConsoleCtrlHandler(nullptr, FALSE);
    closeAll();
    return known && inputTaken ? static_cast<int>(status) : -1;
}

std::string FindOnPath(const std::string& name) {
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) return "";
    for (const std::string& dir : PathDirectories()) {
        const std::string candidate = JoinHostPath(dir, name);
        // Absolute, so that it still names the program where another directory is current.
        if (IsPlainFile(candidate)) return AbsoluteHostPath(candidate);
    }
    return "";
}

}  // namespace dos
