/*
 * Words the size complaint and word-wraps the advice after it; the size line itself goes in whole,
 * unwrapped.
 */
#include "ui/size_message.h"

#include "ui/screen.h"

namespace ui {

const char* const kGrowTerminalWindow =
    "drag the window's edge, or type resize -s 25 80 in xterm; in tmux, make the pane 25 rows high";

std::string TooSmallLine(int cols, int rows) {
    return "Tankplot needs a terminal of at least " + std::to_string(kCols) + " x " + std::to_string(kRows) +
           "; this one is " + std::to_string(cols) + " x " + std::to_string(rows) + ".";
}

std::string TooSmallMessage(int cols, int rows, const std::string& ways) {
    const std::string how = "Make it at least " + std::to_string(kCols) + " x " + std::to_string(kRows) + " (" +
                            ways + "), then start Tankplot again.";
    std::string message = TooSmallLine(cols, rows), line;
    size_t at = 0;
    while (at < how.size()) {
        size_t end = how.find(' ', at);
        if (end == std::string::npos) end = how.size();
        const std::string word = how.substr(at, end - at);
        // The 1 is the joining space: after 70 characters a word of 8 still fits (79), one of 9
        // starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            message += "\n" + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // Steps over the space; after the last word this passes the end and stops the loop.
        at = end + 1;
    }
    // The loop stores a line only when the next word overflows it, so the last one is added here.
    if (!line.empty()) message += "\n" + line;
    return message;
}

}  // namespace ui
