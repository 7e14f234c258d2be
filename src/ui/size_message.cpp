/*
 * Builds the text shown when the terminal is too small: one sentence with the needed and actual
 * size, then word-wrapped advice into which the caller puts a phrase such as GrowTerminalWays
 * returns.
 */
#include "ui/size_message.h"

#include <cstring>

namespace ui {

namespace {

std::string Size(int cols, int rows) { return std::to_string(cols) + " x " + std::to_string(rows); }

}  // namespace

// tmux is tested before `term`, so its advice wins whatever the terminal type; a null `term` gets
// the window advice.
std::string GrowTerminalWays(const char* term, bool inTmux) {
    // xterm refuses the resize request unless allowWindowOps is set, and so does resize(1).
    if (inTmux)
        return "in tmux, make the terminal around tmux larger, or close the panes beside this one";
    if (term != nullptr && std::strcmp(term, "linux") == 0) return "on the Linux console, type stty rows 25 cols 80";
    return "drag the window's edge; start xterm as xterm -geometry 80x25, or set its allowWindowOps";
}

std::string TooSmallLine(int cols, int rows, int needRows) {
    return "Tankplot needs a terminal of at least " + Size(kCols, needRows) + "; this one is " + Size(cols, rows) +
           ".";
}

std::string TooSmallMessage(int cols, int rows, const std::string& ways) {
    const std::string how = "Make it at least " + Size(kCols, kShortRows) + " (" + ways + "), then start Tankplot again.";
    std::string message = TooSmallLine(cols, rows), line;
    size_t at = 0;
    while (at < how.size()) {
        size_t end = how.find(' ', at);
        if (end == std::string::npos) end = how.size();
        const std::string word = how.substr(at, end - at);
        // The 1 counts the joining space, so a line holds at most 79 characters: 73 plus a
        // 5-letter word fits, a 6-letter word starts a new line. A longer single word is kept
        // whole.
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            message += "\n" + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty()) message += "\n" + line;
    return message;
}

}  // namespace ui
