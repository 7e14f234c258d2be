// The program on a terminal of 24 rows: row 25 is not shown, so the info line is row 24, the
// full-height windows are a row shorter or start a row higher, and every other screen is as
// on 25 rows.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/text.h"
#include "queued_run.h"

namespace {

using ui::Key::Down;
using ui::Key::End;
using ui::Key::Enter;

// The whole program on `keys` at `rows` rows, from a fresh state; true when it waits for more.
bool RunAt(int rows, const std::vector<int>& keys) {
    return RunQueued({"/O"}, [&] {
               ui::SetScreenRows(rows);
               ui::QueueKeys(keys);
           }) == -1;
}

std::string At(int row, int col, size_t length) { return ui::ScreenRow(row).substr(static_cast<size_t>(col - 1), length); }

bool RowIsBlank(int row) { return Trimmed(ui::ScreenRow(row)).empty(); }

// Text and attributes of rows 1 to `last`.
std::vector<std::string> Rows(int last) {
    std::vector<std::string> rows;
    for (int r = 1; r <= last; ++r) {
        std::string attrs;
        for (int c = 1; c <= ui::kCols; ++c) attrs += static_cast<char>(ui::AttrAt(r, c));
        rows.push_back(ui::ScreenRow(r) + attrs);
    }
    return rows;
}

class ShortScreen : public ::testing::Test {
protected:
    void SetUp() override { WriteSampleCampaigns(dir_); }
    TempGameDir dir_;
};

TEST_F(ShortScreen, InfoLineOnRow24AndNothingOnRow25) {
    ASSERT_TRUE(RunAt(24, {}));
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), "  File  Analysis  Report  Utilities  Data  Model");
    EXPECT_EQ(Trimmed(ui::ScreenRow(24)), " Tankplot 2.0: File Operations and Printing.");
    EXPECT_EQ(ui::AttrAt(24, 1), 176);
    EXPECT_EQ(ui::AttrAt(23, 1), 23) << "the desktop ends above it";
    EXPECT_TRUE(RowIsBlank(25));
    EXPECT_EQ(ui::AttrAt(25, 1), 7) << "nothing is drawn on the row not shown";
}

TEST_F(ShortScreen, ViewerIsOneRowShorter) {
    ASSERT_TRUE(RunAt(24, {'A', Enter, Enter}));
    EXPECT_NE(ui::ScreenRow(3).find("Summary Analysis:  Fuel Required for SQUAD1.CAM"), std::string::npos);
    const std::vector<std::string> lines = text::SplitLines(dir_.Read("workyeah.tmp"));
    ASSERT_GT(lines.size(), 18u) << "the report must be longer than the window";
    // Rows 5 to 22 hold the first 18 lines; the bottom frame is row 23, the footer row 24.
    EXPECT_EQ(Trimmed(At(5, 2, 78)), Trimmed(lines[0]));
    EXPECT_EQ(Trimmed(At(22, 2, 78)), Trimmed(lines[17]));
    EXPECT_EQ(At(23, 1, 1), "\xc0");
    EXPECT_EQ(At(23, 80, 1), "\xd9");
    EXPECT_NE(ui::ScreenRow(24).find("  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"),
              std::string::npos)
        << ui::ScreenRow(24);
    EXPECT_TRUE(RowIsBlank(25));

    ASSERT_TRUE(RunAt(24, {'A', Enter, Enter, End}));
    EXPECT_EQ(Trimmed(At(22, 2, 78)), Trimmed(lines.back())) << "End shows the last line on the last row";
    EXPECT_EQ(Trimmed(At(5, 2, 78)), Trimmed(lines[lines.size() - 18]));
    EXPECT_EQ(At(23, 1, 1), "\xc0");
}

TEST_F(ShortScreen, CalculatorKeepsItsLastTextAboveTheFrame) {
    ASSERT_TRUE(RunAt(24, {'A', Down, Down, Enter}));
    EXPECT_NE(ui::ScreenRow(3).find("Manual Mission Entry"), std::string::npos);
    EXPECT_EQ(At(22, 2, 40), "     THE ABOVE TANK/COMBINATION PROVIDES");
    EXPECT_EQ(ui::AttrAt(22, 43), 31) << "its field";
    EXPECT_EQ(At(23, 1, 1), "\xc0");
    EXPECT_NE(ui::ScreenRow(24).find("  Enter data.  ESCAPE to exit.  F1 to clear all fields. "), std::string::npos)
        << ui::ScreenRow(24);
}

TEST_F(ShortScreen, ReferenceTablesKeepEveryLine) {
    struct Case {
        int item;
        int frameRow, frameCol;
        int lastRow;  // the row of the table's last line
        const char* last;
    } cases[] = {
        {1, 2, 15, 22, "  See the manuals for more info.  Hit any key.  "},
        {2, 1, 3, 22, "       See the Falcon manuals for more information.  Hit any key.       "},
        {3, 1, 21, 23, "────────────┴────────────┴──────────"},  // drawn over the bottom frame
        {4, 1, 3, 22, "        See the Falcon manuals for more information.  Hit any key.       "},
    };
    for (const auto& c : cases) {
        std::vector<int> keys{'D'};
        for (int i = 1; i < c.item; ++i) keys.push_back(Down);
        keys.push_back(Enter);
        ASSERT_TRUE(RunAt(24, keys)) << c.item;
        EXPECT_EQ(At(c.frameRow, c.frameCol, 1), "\xda") << c.item;
        const std::string last = text::Cp437(c.last);
        EXPECT_EQ(At(c.lastRow, c.frameCol + 1, last.size()), last) << c.item;
        EXPECT_TRUE(RowIsBlank(25)) << c.item;
        EXPECT_EQ(At(24, 1, 15), " Tankplot 2.0: ") << c.item;
    }
    // Formations, rows 2 to 23, casts its shadow on the info line.
    ASSERT_TRUE(RunAt(24, {'D', Enter}));
    EXPECT_EQ(ui::AttrAt(24, 17), 8);
    EXPECT_EQ(At(24, 1, 15), " Tankplot 2.0: ");
}

// A pick list, message boxes and dialogs stand where they stand on 25 rows.
TEST_F(ShortScreen, OtherScreensAsOn25Rows) {
    const std::vector<std::vector<int>> screens = {
        {'A', Enter},                      // the campaign pick list
        {'F', Enter},                      // no saved report: a message box
        {'F', Down, Down, Down, Down, Enter},  // About
        {'M', Down, Down, Down, Enter},    // the efficiency dialog
        {'R'},                             // a menu list
    };
    for (const auto& keys : screens) {
        ASSERT_TRUE(RunAt(25, keys));
        const std::vector<std::string> tall = Rows(23);
        const std::string info = Trimmed(ui::ScreenRow(25));
        ASSERT_TRUE(RunAt(24, keys));
        EXPECT_EQ(Rows(23), tall) << keys[0];
        EXPECT_EQ(Trimmed(ui::ScreenRow(24)), info) << keys[0];
    }
}

}  // namespace
