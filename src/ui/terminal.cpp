// The terminal backend: ncurses.
#include "ui/internal.h"
#include "ui/screen.h"

namespace ui {
bool StartTerminal(std::string& why) {
    why = "The terminal backend is not built yet.";
    return false;
}
void RestoreTerminal() {}
namespace detail {
TermKey TerminalKey() { return TermKey{27, 0, 0, 0}; }
void TerminalFlush() {}
void TerminalBeep() {}
void PrintFinalScreen() {}
}  // namespace detail
}  // namespace ui
