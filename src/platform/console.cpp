// The console the program runs in, as a terminal shows it.
#include <unistd.h>

#include <cstdio>

#include "platform/dos.h"
#include "platform/host.h"

namespace dos {

void Utf8Arguments(int&, char**&) {}

bool OutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool IsWindowsBuild() { return false; }

// A terminal outlives the program here.
void HoldWindowOnErrorEnd() {}
int NoteEndStatus(int status) { return status; }

void ClearConsole() {
    if (OutputIsTerminal()) std::fputs("\x1b[H\x1b[2J", stdout);
    std::fflush(stdout);
}

}  // namespace dos
