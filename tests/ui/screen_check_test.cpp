// The whole-screen comparison of tests/common on a screen the toolkit draws alike every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_check.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

// A framed window without a title row or shadow at row 3, column 5, 10 x 4, on a blank screen.
void DrawSmallWindow() {
    ui::StartHeadless();
    ui::ResetToolkit();
    ui::MAKEWIND(1, "Hi", 3, 5, 10, 4, 48, 1);
}

// Index 2 is screen row 3. The four leading spaces put the frame in columns 5 to 14, and rows left
// as empty strings are expected to match blank rows.
std::vector<std::string> SmallWindowText() {
    std::vector<std::string> rows(25);
    rows[2] = "    ┌Hi──────┐";
    rows[3] = "    │        │";
    rows[4] = "    │        │";
    rows[5] = "    └────────┘";
    return rows;
}

std::vector<std::string> SmallWindowAttrs() {
    std::vector<std::string> rows(25, ".");
    // Four dots, then ten W for columns 5 to 14. The last dot has to stand for the rest of the
    // row, as the single dot does in the other rows.
    for (int r = 2; r <= 5; ++r) rows[static_cast<size_t>(r)] = "....WWWWWWWWWW.";
    return rows;
}

TEST(ScreenCheck, WholeScreenOfTextAndAttributes) {
    DrawSmallWindow();
    EXPECT_TRUE(ScreenIs(SmallWindowText()));
    EXPECT_TRUE(ScreenIs(SmallWindowText(), SmallWindowAttrs(), {{'.', 7}, {'W', 48}}));
}

TEST(ScreenCheck, NamesTheRowsThatDiffer) {
    DrawSmallWindow();
    std::vector<std::string> text = SmallWindowText();
    // Index 3 is screen row 4, hence the number sought in the message; the x falls in column 8,
    // inside the frame.
    text[3] = "    │  x     │";
    const ::testing::AssertionResult textResult = ScreenIs(text);
    EXPECT_FALSE(textResult);
    EXPECT_NE(std::string(textResult.message()).find("row 4 expected: \"    │  x     │"), std::string::npos)
        << textResult.message();

    std::vector<std::string> attrs = SmallWindowAttrs();
    // Row 25 is blank with attribute 7, so asking for W, 48, must fail at column 1 although the
    // text matches.
    attrs[24] = "W";
    const ::testing::AssertionResult attrResult = ScreenIs(SmallWindowText(), attrs, {{'.', 7}, {'W', 48}});
    EXPECT_FALSE(attrResult);
    EXPECT_NE(std::string(attrResult.message()).find("row 25 column 1: expected attribute 48, shown 7"),
              std::string::npos)
        << attrResult.message();

    EXPECT_FALSE(ScreenIs(std::vector<std::string>(24))) << "25 rows or none";
    EXPECT_FALSE(ScreenIs(SmallWindowText(), SmallWindowAttrs(), {{'.', 7}})) << "a letter without attribute";
}

TEST(ScreenCheck, ScreenShotOfAnEarlierScreen) {
    DrawSmallWindow();
    const ScreenShot shot = TakeScreenShot();
    EXPECT_TRUE(ScreenIs(shot));
    // One changed character is enough to fail both the full comparison and the one of text alone.
    ui::PRINTW("x", 1, 1);
    EXPECT_FALSE(ScreenIs(shot));
    EXPECT_FALSE(ScreenTextIs(shot));
}

}  // namespace
