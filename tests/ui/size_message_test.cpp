#include <gtest/gtest.h>

#include <sstream>

#include "ui/size_message.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The refusal names the smallest screen and advice that works where it is read: xterm refuses
// the resize request, a tmux pane cannot outgrow the terminal around tmux.
TEST(SizeMessage, RefusalFitsThreeLinesWithTheAdviceOfItsTerminal) {
    struct Case {
        const char* term;
        bool tmux;
        const char* advice;
    } cases[] = {
        {"xterm", false, "xterm -geometry 80x25"},
        {"xterm-256color", false, "allowWindowOps"},
        {nullptr, false, "drag the window's edge"},
        {"screen", true, "the terminal around tmux"},
        {"xterm", true, "close the panes beside this one"},
        {"linux", false, "stty rows 25 cols 80"},
    };
    for (const auto& c : cases) {
        const std::string message = ui::TooSmallMessage(70, 20, ui::GrowTerminalWays(c.term, c.tmux));
        const auto lines = Lines(message);
        ASSERT_GE(lines.size(), 2u) << message;
        EXPECT_LE(lines.size(), 3u) << message;
        EXPECT_EQ(lines[0], "Tankplot needs a terminal of at least 80 x 24; this one is 70 x 20.");
        EXPECT_EQ(lines[1].rfind("Make it at least 80 x 24 (", 0), 0u) << lines[1];
        for (const auto& line : lines) EXPECT_LE(line.size(), 79u) << line;
        std::string joined;
        for (const auto& line : lines) joined += line + " ";
        EXPECT_NE(joined.find(c.advice), std::string::npos) << joined;
        EXPECT_EQ(joined.find("resize -s"), std::string::npos) << "xterm refuses it: " << joined;
        EXPECT_NE(joined.find("then start Tankplot again."), std::string::npos);
    }
}

// While running, the line names the rows the screen was laid out for.
TEST(SizeMessage, RunningLineNamesTheScreensRows) {
    EXPECT_EQ(ui::TooSmallLine(80, 24, 25), "Tankplot needs a terminal of at least 80 x 25; this one is 80 x 24.");
    EXPECT_EQ(ui::TooSmallLine(79, 30, 24), "Tankplot needs a terminal of at least 80 x 24; this one is 79 x 30.");
}

}  // namespace
