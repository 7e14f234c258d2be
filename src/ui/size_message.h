// What a terminal smaller than the screen is told, the same from every backend.
#pragma once

#include <string>

#include "ui/screen.h"

namespace ui {

// The size line, shown while the running program's terminal is too small; `needRows` is what
// the screen is laid out for (at start, the smallest screen).
std::string TooSmallLine(int cols, int rows, int needRows = kShortRows);
// The refusal at start: the size line, then how to make the window bigger and to start again,
// in at most three lines of 79 columns. `ways`: how that kind of terminal grows.
std::string TooSmallMessage(int cols, int rows, const std::string& ways);
// How a Linux terminal grows where it is: in tmux (`inTmux`), on the Linux console
// (TERM=linux), else in a terminal window such as xterm.
std::string GrowTerminalWays(const char* term, bool inTmux);

}  // namespace ui
