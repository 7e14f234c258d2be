// The console the program runs in, on Windows. Standard output and error are binary from the
// start, so that a report is the same bytes as on Linux (CP437 keeps its CR LF, nothing adds
// one); text shown in the console is UTF-8, as the program writes it.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace dos {

namespace {

struct ConsoleState {
    UINT outputCodePage = 0;  // the console's own, put back at exit
    int endStatus = 0;        // the status the program ends with, as noted last
    std::vector<std::string> words;  // the command line as UTF-8
    std::vector<char*> argv;
};
ConsoleState Console;

bool IsConsole(HANDLE h) {
    DWORD mode;
    return h != INVALID_HANDLE_VALUE && ::GetFileType(h) == FILE_TYPE_CHAR && ::GetConsoleMode(h, &mode);
}

void RestoreCodePage() {
    if (Console.outputCodePage) ::SetConsoleOutputCP(Console.outputCodePage);
}

// Before main: every program of this build writes its standard streams this way.
struct StandardStreams {
    StandardStreams() {
        ::_setmode(::_fileno(stdout), _O_BINARY);
        ::_setmode(::_fileno(stderr), _O_BINARY);
        ::_setmode(::_fileno(stdin), _O_BINARY);
        if (IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE)) || IsConsole(::GetStdHandle(STD_ERROR_HANDLE))) {
            Console.outputCodePage = ::GetConsoleOutputCP();
            ::SetConsoleOutputCP(CP_UTF8);
            std::atexit(RestoreCodePage);
        }
    }
};
const StandardStreams Streams;

// The end of a program whose console closes with it: an error waits for a key first.
void HoldAtExit() {
    HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode, processes[4];
    if (in == INVALID_HANDLE_VALUE || !::GetConsoleMode(in, &mode)) return;
    if (!HoldsWindowAtEnd(::GetConsoleProcessList(processes, 4), Console.endStatus)) return;
    std::fflush(nullptr);
    const char* line = "\r\nPress any key to close this window.";
    DWORD wrote;
    HANDLE out = ::GetStdHandle(STD_ERROR_HANDLE);
    if (!IsConsole(out)) out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::WriteFile(out, line, static_cast<DWORD>(std::strlen(line)), &wrote, nullptr);
    ::SetConsoleMode(in, ENABLE_EXTENDED_FLAGS);
    ::FlushConsoleInputBuffer(in);  // a key typed before the message does not answer it
    for (;;) {
        INPUT_RECORD record;
        DWORD got = 0;
        if (!::ReadConsoleInputW(in, &record, 1, &got) || got == 0) break;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
    }
    ::SetConsoleMode(in, mode);
}

}  // namespace

bool IsWindowsBuild() { return true; }

void HoldWindowOnErrorEnd() { std::atexit(HoldAtExit); }

int NoteEndStatus(int status) {
    Console.endStatus = status;
    return status;
}

void Utf8Arguments(int& argc, char**& argv) {
    // Split here, not by CommandLineToArgvW, so that a quoted folder may end in "\".
    Console.words = text::SplitCommandLine(win32::Utf8(::GetCommandLineW()));
    const int count = static_cast<int>(Console.words.size());
    Console.argv.clear();
    for (std::string& w : Console.words) Console.argv.push_back(w.data());
    Console.argv.push_back(nullptr);
    argc = count;
    argv = Console.argv.data();
}

bool OutputIsTerminal() { return IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE)); }

void ClearConsole() {
    std::fflush(stdout);
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!IsConsole(out) || !::GetConsoleScreenBufferInfo(out, &info)) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done;
    ::FillConsoleOutputCharacterW(out, L' ', cells, COORD{0, 0}, &done);
    ::FillConsoleOutputAttribute(out, info.wAttributes, cells, COORD{0, 0}, &done);
    ::SetConsoleCursorPosition(out, COORD{0, 0});
}

}  // namespace dos
