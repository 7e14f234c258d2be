// What a terminal smaller than the 80 x 25 screen is told, the same from every backend.
#pragma once

#include <string>

namespace ui {

// The size line, shown while the running program's terminal is too small.
std::string TooSmallLine(int cols, int rows);
// The refusal at start: the size line, then how to make the window bigger and to start again,
// in at most three lines of 79 columns. `ways`: how that kind of terminal grows.
std::string TooSmallMessage(int cols, int rows, const std::string& ways);
// The ways of a Linux terminal window.
extern const char* const kGrowTerminalWindow;

}  // namespace ui
