// Pick lists and scrolling views, headless.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

using namespace ui;

namespace {

std::string Cols(int row, int from, int to) { return ScreenRow(row).substr(from - 1, to - from + 1); }

// The screen row of the scroll bar's thumb in a column, 0 when there is none.
int ThumbRow(int col) {
    for (int row = 1; row <= kRows; ++row)
        if (ScreenRow(row)[static_cast<size_t>(col - 1)] == '\xDB') return row;
    return 0;
}

std::string Padded(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

struct Pick {
    int item = 1, row = 1, key = 0;
};

class Scroll : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadless();
        ResetToolkit();
        CLEARSCREEN(23);
        SETINFO(25, 1, 80, 176);
        for (int i = 1; i <= 8; ++i) {
            names.push_back("SQUAD" + std::to_string(i) + ".CAM");
            infos.push_back(" description " + std::to_string(i));
        }
    }
    // The campaign list: window 2 at row 3, column 29, 21 wide, 10 rows, title row: the
    // inside is rows 6 to 11, columns 30 to 48.
    Pick PickFrom(std::vector<int> keys, Pick start = {}) {
        MAKEWIND(2, "@Select a Campaign", 3, 29, 21, 10, 48, 111);
        QueueKeys(keys);
        SCRLWIND(names, infos, static_cast<int>(names.size()), "A", start.item, start.row, start.key, 1);
        return start;
    }
    std::vector<std::string> names, infos;
};

}  // namespace

TEST_F(Scroll, PickListShowsItemsHighlightAndInfo) {
    SCRLSTYL(1, 0, 15);
    EXPECT_THROW(PickFrom({Key::Down}), KeysExhausted);
    EXPECT_EQ(Cols(6, 30, 48), Padded("SQUAD1.CAM", 19));
    EXPECT_EQ(Cols(11, 30, 48), Padded("SQUAD6.CAM", 19));
    EXPECT_EQ(AttrAt(6, 30), 48);
    EXPECT_EQ(AttrAt(7, 30), 15);
    EXPECT_EQ(AttrAt(7, 48), 15);
    EXPECT_EQ(ScreenRow(25), Padded(" description 2", 80));
    // Scroll bar on the right frame column.
    EXPECT_EQ(Cols(6, 49, 49), "\x18");
    EXPECT_EQ(Cols(11, 49, 49), "\x19");
    EXPECT_EQ(Cols(7, 49, 49), "\xDB");  // the thumb: second of eight, first track cell
    EXPECT_EQ(Cols(8, 49, 49), "\xB0");
    // The thumb stands (item - 1) x (track - 1) / (items - 1) cells down the track of rows 7
    // to 10, rounded down: the first item at the top, the last at the bottom.
    const std::vector<std::pair<std::vector<int>, int>> thumbs = {
        {{}, 7},
        {{Key::Down, Key::Down, Key::Down}, 8},             // item 4: 9/7
        {{Key::Down, Key::Down, Key::Down, Key::Down}, 8},  // item 5: 12/7
        {{Key::End, Key::Up, Key::Up}, 9},                  // item 6: 15/7
        {{Key::End}, 10},
    };
    for (const auto& [keys, row] : thumbs) {
        EXPECT_THROW(PickFrom(keys), KeysExhausted);
        EXPECT_EQ(ThumbRow(49), row) << keys.size();
        CLOSWIND(2, 1);
    }
    // A list that fits has no scroll bar.
    names.resize(6);
    EXPECT_THROW(PickFrom({}), KeysExhausted);
    EXPECT_EQ(Cols(6, 49, 49), text::Cp437("│"));
}

TEST_F(Scroll, PickListKeys) {
    struct Case {
        std::vector<int> keys;
        int item, row, key;
    };
    const std::vector<Case> cases = {
        {{Key::Enter}, 1, 1, 13},
        {{Key::Esc}, 1, 1, 27},
        {{Key::Down, Key::Down, Key::Enter}, 3, 3, 13},
        {{Key::Up, Key::Enter}, 1, 1, 13},
        {{Key::End, Key::Enter}, 8, 6, 13},
        {{Key::End, Key::Up, Key::Enter}, 7, 5, 13},
        {{Key::PgDn, Key::Enter}, 7, 5, 13},
        {{Key::PgDn, Key::PgDn, Key::Home, Key::Enter}, 1, 1, 13},
        {{Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter}, 7, 6, 13},
        {{Key::F(2), Key::Enter}, 1, 1, 13},  // no exit keys given: F2 does nothing
    };
    for (const Case& c : cases) {
        Pick p = PickFrom(c.keys);
        EXPECT_EQ(p.item, c.item) << c.keys.size();
        EXPECT_EQ(p.row, c.row) << c.keys.size();
        EXPECT_EQ(p.key, c.key);
        CLOSWIND(2, 1);
    }
    // Scrolled to item 7 on the last row: the window shows items 2 to 7.
    EXPECT_THROW(PickFrom({}, Pick{7, 6, 0}), KeysExhausted);
    EXPECT_EQ(Cols(6, 30, 39), "SQUAD2.CAM");
    EXPECT_EQ(AttrAt(11, 30), 15);
}

TEST_F(Scroll, MousePicksAnItem) {
    QueueMouse(8, 35, true);
    Pick p = PickFrom({});
    EXPECT_EQ(p.item, 3);
    EXPECT_EQ(p.key, 13);
    CLOSWIND(2, 1);
    QueueMouse(20, 5, true);   // outside the window: nothing
    QueueMouse(7, 35, false);  // the right button is Esc
    p = PickFrom({});
    EXPECT_EQ(p.key, 27);
    EXPECT_EQ(p.item, 1);
}

// A click on the last item picks it, whether the list is shorter than the window (rows 6 to
// 11), fills it, or scrolls; a click below the last item or on the frame picks nothing.
TEST_F(Scroll, MousePicksTheLastItemOfAnyList) {
    const struct {
        size_t count;
        std::vector<int> keys;  // before the click
        int row;                // of the click
        int item;               // picked; 0: the click is passed over, then Esc
    } cases[] = {
        {3, {}, 8, 3}, {3, {}, 9, 0}, {6, {}, 11, 6}, {6, {}, 12, 0},
        {8, {}, 11, 6}, {8, {Key::End}, 11, 8}, {1, {}, 6, 1}, {1, {}, 7, 0},
    };
    const std::vector<std::string> all = names;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " items, row " + std::to_string(c.row));
        names.assign(all.begin(), all.begin() + static_cast<long>(c.count));
        infos.assign(names.size(), "");
        MAKEWIND(2, "@Select a Campaign", 3, 29, 21, 10, 48, 111);
        QueueKeys(c.keys);
        QueueMouse(c.row, 40, true);
        QueueKeys({Key::Esc});
        Pick p;
        SCRLWIND(names, infos, static_cast<int>(names.size()), "A", p.item, p.row, p.key, 1);
        CLOSWIND(2, 1);
        EXPECT_EQ(p.key, c.item ? 13 : 27);
        if (c.item) {
            EXPECT_EQ(p.item, c.item);
        }
        EXPECT_EQ(QueuedKeyCount(), c.item ? 1u : 0u);
        if (c.item) {
            EXPECT_EQ(GETKEY(), Key::Esc);
        }
    }
}

TEST_F(Scroll, ViewScrollsAndSlidesSideways) {
    // The report viewer: window 1 at row 2, 80 wide, 23 rows, title row: 19 lines of 78.
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) lines.push_back("Line " + std::to_string(i));
    lines[1] = std::string(80, '-') + "END";  // 83 wide
    MAKEWIND(1, "@Summary Analysis:  Fuel Required for SQUAD1.CAM", 2, 1, 80, 23, 112, 101);
    SCRLSTYL(1, 0, 15);
    INFOPFX("  Enter for Menu");
    SCRLOPT("ER23");
    QueueKeys({Key::Right, Key::Right, Key::Right});
    Pick p;
    EXPECT_THROW(SCRLWIND(lines, {""}, 40, "L", p.item, p.row, p.key, 1), KeysExhausted);
    EXPECT_EQ(Cols(5, 2, 6), "e 1  ");
    EXPECT_EQ(Cols(6, 2, 79), std::string(77, '-') + "E");
    EXPECT_EQ(AttrAt(5, 2), 112);  // a view has no highlight bar
    EXPECT_EQ(ScreenRow(25), Padded("  Enter for Menu", 80));

    // At most the widest line's end comes into view.
    QueueKeys(std::vector<int>(20, Key::Right));
    EXPECT_THROW(SCRLWIND(lines, {""}, 40, "L", p.item, p.row, p.key, 1), KeysExhausted);
    EXPECT_EQ(Cols(6, 74, 79), "---END");

    // thumb: the scroll bar's thumb row in column 80. The track is rows 6 to 22 and runs over
    // the 22 top lines, so the thumb is (item - 1) x 16 / 21 cells down it, rounded down.
    struct Case {
        std::vector<int> keys;
        int item, key, thumb;
    };
    const std::vector<Case> cases = {
        {{Key::Down, Key::Down, Key::F(2)}, 3, 2, 7},
        {{Key::PgDn, Key::F(3)}, 20, 3, 20},
        {{Key::End, Key::Down, Key::Enter}, 22, 13, 22},  // 40 lines, 19 shown: the last top is 22
        {{Key::End, Key::PgUp, Key::Up, Key::Esc}, 2, 27, 6},
        {{Key::Left, Key::Home, Key::Enter}, 1, 13, 6},
    };
    for (const Case& c : cases) {
        SCRLOPT("ER23");
        QueueKeys(c.keys);
        p = Pick{1, 0, 0};
        SCRLWIND(lines, {""}, 40, "L", p.item, p.row, p.key, 1);
        EXPECT_EQ(p.item, c.item);
        EXPECT_EQ(p.key, c.key);
        EXPECT_EQ(ThumbRow(80), c.thumb) << c.item;
    }
    EXPECT_EQ(Cols(5, 2, 7), "Line 1");
    // The exit keys hold for one call only.
    QueueKeys({Key::F(2), Key::Enter});
    p = Pick{5, 1, 0};
    SCRLWIND(lines, {""}, 40, "L", p.item, p.row, p.key, 1);
    EXPECT_EQ(p.key, 13);
    EXPECT_EQ(p.item, 5);
    EXPECT_EQ(Cols(5, 2, 7), "Line 5");
}

namespace {
int checks = 0, answerTrueAt = 0;
bool CountingCheck() { return ++checks == answerTrueAt; }
}  // namespace

TEST(TimedWait, TicksPassTheTimeOfTimedWaitsOnly) {
    StartHeadless();
    ResetToolkit();
    QueueTick();
    QueueKeys({'a'});
    EXPECT_EQ(GETKEYWAIT(500), Key::None);
    EXPECT_EQ(Milliseconds(), 500);
    EXPECT_EQ(GETKEYWAIT(500), 'a');
    QueueTick(2);
    QueueKeys({'b'});
    EXPECT_EQ(GETKEY(), 'b') << "a wait without a limit passes over ticks";
    EXPECT_EQ(Milliseconds(), 500);
    bool ran = false;
    QueueAction([&] { ran = true; });
    QueueKeys({'c'});
    EXPECT_EQ(GETKEY(), 'c');
    EXPECT_TRUE(ran);
}

TEST(TimedWait, ListChecksOnItsIntervalAndEndsWhenTheCheckSaysSo) {
    StartHeadless();
    ResetToolkit();
    MAKEWIND(1, "", 2, 1, 80, 23, 112, 101);
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) lines.push_back("Line " + std::to_string(i));
    checks = 0;
    answerTrueAt = 3;
    // Two ticks answer false and leave the list waiting; keys in between do not put the next
    // check off; the third answers true and ends the list where it stands.
    QueueTick();
    QueueKeys({Key::Down, Key::Down});
    QueueTick(2);
    QueueKeys({Key::Enter});
    SCRLOPT("ER23");
    SCRLIDLE(500, CountingCheck);
    Pick p{1, 0, 0};
    SCRLWIND(lines, {""}, 40, "L", p.item, p.row, p.key, 1);
    EXPECT_EQ(p.key, 0);
    EXPECT_EQ(p.item, 3);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(QueuedKeyCount(), 1u);
    // The check holds for one call only: the next list takes the tick as nothing.
    QueueTick();
    SCRLWIND(lines, {""}, 40, "L", p.item, p.row, p.key, 1);
    EXPECT_EQ(p.key, 13);
    EXPECT_EQ(checks, 3);
}
