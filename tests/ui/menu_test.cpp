// The pull-down menu bar, headless, with the program's own menu table.
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/text.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

using namespace ui;

namespace {

const std::vector<std::string> kTable = {
    "File", "File Operations and Printing.",
    "Load Saved Report File...", "Save Report to File...", "Print Report...",
    "Print \"K@nee Board Sheet\"", "-", "About", "-", "Ex@it", "***",
    "Analysis", "Choose Which Mission to Analyze.",
    "Campaign...", "Red Flag...", "Manual Flight Entry", "***",
    "Report", "Choose Display Report Type.",
    "Summary Fuel Use", "Detailed Fuel Use", "Waypoint Timing", "***",
    "Utilities", "Run Falcon & Other Utilities.",
    "Run Falcon 3.01(.1)", "Run F@alconer", "Run F3M@aps", "-", "Backup Files...",
    "Res@tore Files...", "***",
    "Data", "Online Data to Assist in Mission Decisions.",
    "Formations", "Weapons & Targets", "StandOff Distances", "TWI Codes", "***",
    "Model", "Choose Flight Model for Calculations.",
    "HiFi/Complex", "Moderate", "Simplified", "-", "Efficiency...", "***",
    "ENDPULL",
};

std::vector<std::string> Help() {
    std::vector<std::string> h;
    for (int i = 1; i <= 29; ++i) h.push_back("help " + std::to_string(i));
    return h;
}

std::string Padded(std::string s) {
    s.resize(80, ' ');
    return s;
}

std::string Cols(int row, int from, int to) { return ScreenRow(row).substr(from - 1, to - from + 1); }

struct Result {
    int menu = 0, item = 0, key = 0;
};

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadless();
        ResetToolkit();
        dos::StuffKeyboard("");
        CLEARSCREEN(23);
        SETPULL(1, 1, 80, kTable);
        SETINFO(25, 1, 80, 176);
        INFOPFX(" Tankplot 2.0: ");
    }
    Result Run(int menu = 0, int item = 0) {
        Result r{menu, item, 0};
        PULLDOWN(Help(), r.menu, r.item, "E", r.key, 48, 62, 11);
        return r;
    }
};

}  // namespace

TEST_F(Menus, BarTitlesHotKeysAndInfoLine) {
    EXPECT_THROW(Run(), KeysExhausted);
    EXPECT_EQ(ScreenRow(1), Padded("  File  Analysis  Report  Utilities  Data  Model"));
    // Hot keys: the first letter of each title in 62; the rest of the bar in 48.
    for (int col : {9, 19, 27, 38, 44}) EXPECT_EQ(AttrAt(1, col), 62) << col;
    for (int col : {10, 18, 28, 50, 80}) EXPECT_EQ(AttrAt(1, col), 48) << col;
    // The highlighted title, File, with a blank on each side, reversed.
    EXPECT_EQ(AttrAt(1, 2), 3);
    EXPECT_EQ(AttrAt(1, 4), 3);
    EXPECT_EQ(AttrAt(1, 7), 3);
    EXPECT_EQ(AttrAt(1, 3), 14);
    EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: File Operations and Printing."));
    EXPECT_EQ(AttrAt(25, 1), 176);
}

TEST_F(Menus, HotKeyOpensAListAndEnterChooses) {
    const std::string under = ScreenText();
    QueueKeys({'a', Key::Down});
    EXPECT_THROW(Run(), KeysExhausted);
    // Analysis: title at column 9, list from column 8, 19 characters wide items plus frame.
    EXPECT_EQ(Cols(2, 8, 30), text::Cp437("┌─────────────────────┐"));
    EXPECT_EQ(Cols(3, 8, 30), text::Cp437("│ Campaign...         │"));
    EXPECT_EQ(Cols(5, 8, 30), text::Cp437("│ Manual Flight Entry │"));
    EXPECT_EQ(Cols(6, 8, 30), text::Cp437("└─────────────────────┘"));
    EXPECT_EQ(AttrAt(3, 12), 48);
    EXPECT_EQ(AttrAt(3, 10), 62);
    EXPECT_EQ(AttrAt(4, 12), 3);   // Red Flag highlighted
    EXPECT_EQ(AttrAt(4, 10), 14);  // its hot key on the highlight
    EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: help 10"));

    ResetToolkit();
    CLEARSCREEN(23);
    SETPULL(1, 1, 80, kTable);
    QueueKeys({'a', Key::Down, Key::Enter});
    Result r = Run();
    EXPECT_EQ(r.menu, 2);
    EXPECT_EQ(r.item, 2);
    EXPECT_EQ(r.key, 13);
    EXPECT_EQ(Cols(4, 8, 30), text::Cp437("│ Red Flag...         │"));  // stays until CLOSPULL
    CLOSPULL(0);
    EXPECT_EQ(ScreenText().substr(81), under.substr(81));
}

TEST_F(Menus, SeparatorsMarksAndItemHotKeys) {
    for (int item : {2, 3, 4}) MARKITEM(1, item, 55);
    QueueKeys({Key::Enter});
    EXPECT_THROW(Run(), KeysExhausted);
    // The longest item, "Load Saved Report File...", makes the list 29 wide.
    EXPECT_EQ(Cols(6, 2, 30), text::Cp437("│ Print \"Knee Board Sheet\"  │"));
    EXPECT_EQ(Cols(7, 2, 30), text::Cp437("├───────────────────────────┤"));
    EXPECT_EQ(Cols(10, 2, 30), text::Cp437("│ Exit                      │"));
    EXPECT_EQ(AttrAt(4, 5), 55);  // Save, disabled
    EXPECT_EQ(AttrAt(4, 4), 55);
    EXPECT_EQ(AttrAt(10, 5), 62);  // the hot key of Ex@it is x
    EXPECT_EQ(AttrAt(10, 4), 48);

    // Up and Down skip separators, stop on marked items and wrap; Enter and a hot key choose
    // only unmarked items, and refusing a marked one makes no sound. chosen 0: nothing chosen,
    // the list still open on `shown`.
    struct Case {
        std::vector<int> keys;
        int chosen, shown;
    };
    const std::vector<Case> cases = {
        {{Key::Enter, Key::Enter}, 1, 1},
        {{Key::Enter, Key::Down}, 0, 2},
        {{Key::Enter, Key::Down, Key::Enter}, 0, 2},
        {{Key::Enter, Key::Down, Key::Down, Key::Down}, 0, 4},
        {{Key::Enter, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter}, 6, 6},
        {{Key::Enter, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter}, 8, 8},
        {{Key::Enter, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter}, 1, 1},
        {{Key::Enter, Key::Up, Key::Enter}, 8, 8},
        {{Key::Enter, Key::Up, Key::Up, Key::Up}, 0, 4},
        {{Key::Enter, Key::End, Key::Enter}, 8, 8},  // End: the last item, past the separator
        {{Key::Enter, Key::End, Key::Home, Key::Enter}, 1, 1},
        {{'f', 'X'}, 8, 8},
        {{'f', 'k'}, 0, 4},              // a marked item's hot key shows it
        {{'f', 'k', 's', 'a'}, 6, 6},
    };
    WINDINIT(1, 1, 7);  // as the selection screens set the toolkit up: still no bell
    for (const Case& c : cases) {
        QueueKeys(c.keys);
        int beeps = BeepCount();
        if (c.chosen == 0) {
            EXPECT_THROW(Run(), KeysExhausted) << c.keys.size();
            EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: help " + std::to_string(c.shown))) << c.keys.size();
        } else {
            Result r = Run();
            EXPECT_EQ(r.menu, 1);
            EXPECT_EQ(r.item, c.chosen) << c.keys.size();
            EXPECT_EQ(r.key, 13);
        }
        EXPECT_EQ(BeepCount(), beeps) << c.keys.size();
        CLOSPULL(0);
    }
    // A highlighted marked item: the bar in the mark's foreground, grey on black.
    QueueKeys({'f', Key::Down});
    EXPECT_THROW(Run(), KeysExhausted);
    EXPECT_EQ(Cols(4, 2, 30), text::Cp437("│ Save Report to File...    │"));
    for (int col : {3, 4, 5, 28}) EXPECT_EQ(AttrAt(4, col), 7) << col;
    EXPECT_EQ(AttrAt(3, 5), 48);
    EXPECT_EQ(AttrAt(3, 4), 62);
    CLOSPULL(0);

    // A current choice is drawn in its mark colour modulo 128 and cannot be chosen; a list opens
    // on its first item that can be; Up shows the current choice, white on black.
    MARKITEM(3, 1, 223);
    QueueKeys({'r'});
    EXPECT_THROW(Run(), KeysExhausted);
    EXPECT_EQ(AttrAt(3, 22), 95);
    EXPECT_EQ(AttrAt(4, 22), 3);
    EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: help 13"));
    CLOSPULL(0);
    QueueKeys({'r', Key::Up});
    EXPECT_THROW(Run(), KeysExhausted);
    EXPECT_EQ(AttrAt(3, 22), 15);
    EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: help 12"));
    CLOSPULL(0);
    QueueKeys({'r', Key::Up, Key::Up, Key::Enter});
    Result r = Run();
    EXPECT_EQ(r.menu, 3);
    EXPECT_EQ(r.item, 3);
    EXPECT_EQ(AttrAt(3, 22), 95);
}

TEST_F(Menus, EscArrowsAndStartingPlace) {
    QueueKeys({Key::Esc});
    Result r = Run(2, 0);
    EXPECT_EQ(r.key, 27);
    EXPECT_EQ(r.menu, 0);
    EXPECT_EQ(AttrAt(1, 4), 48);  // the bar is left without a highlight

    // Esc in a list closes it back to the bar; Left and Right move between titles.
    QueueKeys({Key::Right, Key::Enter, Key::Esc, Key::Left, Key::Left, Key::Enter, Key::Enter});
    r = Run();
    EXPECT_EQ(r.menu, 6);
    EXPECT_EQ(r.item, 1);
    CLOSPULL(0);
    EXPECT_EQ(Cols(2, 40, 60), std::string(21, ' '));

    // In a list, Left and Right open the neighbouring list.
    QueueKeys({'d', Key::Right, Key::Down, Key::Enter});
    r = Run();
    EXPECT_EQ(r.menu, 6);
    EXPECT_EQ(r.item, 2);
    CLOSPULL(0);

    QueueKeys({});
    EXPECT_THROW(Run(4, 0), KeysExhausted);
    EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: Run Falcon & Other Utilities."));
    EXPECT_EQ(ScreenRow(2), std::string(80, ' '));
    EXPECT_THROW(Run(4, 5), KeysExhausted);
    EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: help 19"));
}

TEST_F(Menus, StuffedEscReturnsAtOnce) {
    dos::StuffKeyboard("\x1b");
    Result r = Run();
    EXPECT_EQ(r.key, 27);
    EXPECT_EQ(r.menu, 0);
    EXPECT_EQ(dos::StuffedText(), "");
    EXPECT_EQ(ScreenRow(1), Padded("  File  Analysis  Report  Utilities  Data  Model"));
    EXPECT_EQ(QueuedKeyCount(), 0u);
}

// A click on the last item of each list picks it.
TEST_F(Menus, MousePicksTheLastItemOfEveryList) {
    const struct {
        int col, row;  // a title's column on the bar, the last item's screen row
        int menu, item;
    } cases[] = {{4, 10, 1, 8}, {10, 5, 2, 3}, {20, 5, 3, 3}, {28, 8, 4, 6}, {39, 6, 5, 4}, {45, 7, 6, 5}};
    for (const auto& c : cases) {
        QueueMouse(1, c.col, true);
        QueueMouse(c.row, c.col + 2, true);
        Result r = Run();
        EXPECT_EQ(r.menu, c.menu);
        EXPECT_EQ(r.item, c.item) << "menu " << c.menu;
        EXPECT_EQ(r.key, 13);
        CLOSPULL(0);
    }
}

TEST_F(Menus, MousePicksTitlesAndItems) {
    QueueMouse(1, 39, true);  // on "Data"
    QueueMouse(5, 45, true);  // third item: StandOff Distances
    Result r = Run();
    EXPECT_EQ(r.menu, 5);
    EXPECT_EQ(r.item, 3);
    EXPECT_EQ(r.key, 13);
    CLOSPULL(0);

    MARKITEM(1, 2, 55);
    QueueMouse(1, 4, true);
    QueueMouse(4, 6, true);  // a disabled item is highlighted, silently, and not chosen
    int beeps = BeepCount();
    EXPECT_THROW(Run(), KeysExhausted);
    EXPECT_EQ(ScreenRow(25), Padded(" Tankplot 2.0: help 2"));
    EXPECT_EQ(AttrAt(4, 5), 7);
    EXPECT_EQ(BeepCount(), beeps);
    CLOSPULL(0);

    QueueMouse(1, 4, true);
    QueueMouse(4, 6, true);
    QueueMouse(7, 6, true);    // neither does a separator
    QueueMouse(8, 6, false);   // the right button is Esc: the list closes
    QueueMouse(1, 30, false);  // and Esc on the bar leaves it
    r = Run();
    EXPECT_EQ(r.key, 27);
    EXPECT_EQ(r.menu, 0);
}
