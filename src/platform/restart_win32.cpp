// Going on as a new start of the program on Windows, which has no exec: the start-up runs
// again in this process. The program's own executable; a key on the console.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/system.h"

namespace dos {

std::string OwnExecutable(const std::string& argv0) {
    const std::string self = ExecutablePath();
    return self.empty() ? argv0 : self;
}

// The message about a missing emulator would be wiped at once by the batch file's CLS and the
// new start: it stays until a key is pressed.
void WaitForKey() {
    HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (in == INVALID_HANDLE_VALUE || !::GetConsoleMode(in, &mode)) return;
    std::fputs("Press any key to continue . . .", stdout);
    std::fflush(stdout);
    ::FlushConsoleInputBuffer(in);  // a key typed before the message does not answer it
    for (;;) {
        INPUT_RECORD record;
        DWORD got = 0;
        if (!::ReadConsoleInputW(in, &record, 1, &got) || got == 0) break;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
    }
    std::fputs("\n", stdout);
}

// Windows has no exec, and a new process for each round trip would leave this one waiting:
// the new start is this process's own, made by the program's main from a clean state.
int StartProgramAgain(const std::string&, const std::vector<std::string>& args) {
    // The new start takes the directory lock again.
    UnlockCurrentDirectory();
    std::fflush(nullptr);
    throw StartAgain{args};
}

}  // namespace dos
