// Windows, frames, shadows, titles, the info line, message boxes and keys, headless.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "screen_check.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

using namespace ui;

namespace {

// Every test starts from a fresh headless screen. Tests that loop over cases, or that leave a box
// open through an exception, call ResetToolkit again to get back to the empty screen.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadless();
        ResetToolkit();
    }
};

// Rows and columns count from 1 and both ends are included: Cols(3, 5, 14) takes ten characters
// from index 4. A screen row holds one byte per cell, so expected frames go through text::Cp437
// before they are compared.
std::string Cols(int row, int from, int to) { return ScreenRow(row).substr(from - 1, to - from + 1); }

}  // namespace

// The units digit of the border picks the frame: 1 single, 2 double, 0 none.
TEST_F(Windows, FrameKindsAndTitleInTheFrame) {
    // The arguments after the title are row, column, width, height, attribute and border. Width
    // and height include the frame, so this window ends at row 6, column 14.
    MAKEWIND(1, "Hi", 3, 5, 10, 4, 48, 1);
    EXPECT_EQ(Cols(3, 5, 14), text::Cp437("┌Hi──────┐"));
    EXPECT_EQ(Cols(4, 5, 14), text::Cp437("│        │"));
    EXPECT_EQ(Cols(6, 5, 14), text::Cp437("└────────┘"));
    EXPECT_EQ(AttrAt(4, 8), 48);
    // Column 15 is the first one to the right of the window, and 7 is the attribute of the empty
    // screen.
    EXPECT_EQ(AttrAt(4, 15), 7);  // no shadow

    // A leading @ is not shown but centres the title: 8 columns inside less 2 letters leaves 3
    // frame characters on each side.
    MAKEWIND(2, "@Ab", 10, 5, 10, 3, 31, 2);
    EXPECT_EQ(Cols(10, 5, 14), text::Cp437("╔═══Ab═══╗"));
    EXPECT_EQ(Cols(12, 5, 14), text::Cp437("╚════════╝"));

    // Without a frame the whole 10 by 3 area, edges included, is blanked in the window's
    // attribute.
    MAKEWIND(3, "", 15, 5, 10, 3, 112, 0);
    EXPECT_EQ(Cols(15, 5, 14), "          ");
    EXPECT_EQ(AttrAt(15, 5), 112);
    EXPECT_EQ(AttrAt(17, 14), 112);
}

TEST_F(Windows, TitleRowWithSeparatorCentredAndShadow) {
    // The About window: row 6, column 9, width 62, 14 rows, border 111.
    MAKEWIND(13, "@Tankplot 2.0", 6, 9, 62, 14, 80, 111);
    // PRINTW takes text, row and column and names no window; it writes in the one just opened. Row
    // 1 lies below the separator: frame on row 6, title on 7, separator on 8, so the text starts
    // on row 9, column 10.
    PRINTW("   The Falcon 3.01(.1) Automatic Mission Planner Assistant", 1, 1);
    EXPECT_EQ(Cols(6, 9, 9), text::Cp437("┌"));
    // Inner width 60, title 12 long: 24 blanks before it.
    EXPECT_EQ(Cols(7, 9, 70), text::Cp437("│") + std::string(24, ' ') + "Tankplot 2.0" + std::string(24, ' ') +
                                  text::Cp437("│"));
    EXPECT_EQ(Cols(8, 9, 11), text::Cp437("├──"));
    EXPECT_EQ(Cols(8, 70, 70), text::Cp437("┤"));
    EXPECT_EQ(Cols(9, 10, 67), "   The Falcon 3.01(.1) Automatic Mission Planner Assistant");
    EXPECT_EQ(Cols(19, 9, 9), text::Cp437("└"));
    // Shadow right and below: two columns to the right from the second row, one row below
    // from the third column; characters stay, shown 8.
    EXPECT_EQ(AttrAt(6, 71), 7);
    // The window ends at column 70, so 71 and 72 are its shadow columns, starting one row below
    // the top edge.
    EXPECT_EQ(AttrAt(7, 71), 8);
    EXPECT_EQ(AttrAt(20, 72), 8);
    EXPECT_EQ(AttrAt(20, 11), 8);
    EXPECT_EQ(AttrAt(20, 10), 7);
    EXPECT_EQ(AttrAt(21, 40), 7);
}

// The tens digit of the border picks the side of the shadow: 1 right and below, 2 left and below,
// 3 left and above, 4 right and above. The shadow is the box moved one row and two columns that
// way; for 11 it covers rows 11 to 15 and columns 32 to 41, as far as the box itself does not hide
// it.
TEST_F(Windows, ShadowPlacements) {
    // Box rows 10-14, columns 30-39.
    struct Case {
        int border;
        // Points are row and column. The shaded ones lie at the ends of the shadow, and the clear
        // ones just outside it, so a shadow off by one cell fails.
        std::vector<std::pair<int, int>> shaded, clear;
    };
    const std::vector<Case> cases = {
        {11, {{11, 40}, {15, 41}, {15, 32}}, {{10, 40}, {15, 31}, {16, 40}}},
        {21, {{11, 28}, {15, 29}, {15, 37}}, {{10, 28}, {15, 38}, {11, 27}}},
        {31, {{9, 28}, {13, 29}, {9, 37}}, {{14, 28}, {9, 38}, {8, 28}}},
        {41, {{9, 32}, {9, 41}, {13, 40}}, {{9, 31}, {14, 40}, {13, 42}}},
    };
    for (const Case& c : cases) {
        ResetToolkit();
        MAKEWIND(1, "", 10, 30, 10, 5, 48, c.border);
        for (auto [r, col] : c.shaded) EXPECT_EQ(AttrAt(r, col), 8) << c.border << " " << r << "," << col;
        for (auto [r, col] : c.clear) EXPECT_EQ(AttrAt(r, col), 7) << c.border << " " << r << "," << col;
        CLOSWIND(1, 1);
        // Closing must take the shadow away too, not just the box.
        EXPECT_EQ(AttrAt(c.shaded[0].first, c.shaded[0].second), 7);
    }
}

// A row or column of 100 means centred. On 80 columns a width of 20 leaves 30 on each side, so the
// box starts at column 31; on 25 rows a height of 5 leaves 10 above, so it starts at row 11.
TEST_F(Windows, CentringAndCentredText) {
    MAKEWIND(4, "", 100, 100, 20, 5, 48, 1);
    EXPECT_EQ(Cols(11, 31, 31), text::Cp437("┌"));
    EXPECT_EQ(Cols(15, 50, 50), text::Cp437("┘"));
    PRINTW("abcd", 100, 100);  // inside 18 x 3: column 8, middle row 2
    EXPECT_EQ(Cols(13, 32, 49), "       abcd       ");
}

TEST_F(Windows, ClosingRestoresWhatWasCovered) {
    CLEARSCREEN(23);
    PRINTAT("desktop text under the windows", 5, 10, 30);
    PRINTAT(text::Cp437("░▒▓"), 12, 40, 65);
    const std::string before = ScreenText();
    const ScreenShot shot = TakeScreenShot();

    // The two windows overlap in rows 8 to 14, columns 30 to 54, so window 2 covers part of window
    // 1 as well as the desktop. They are closed last opened first, each giving back what lay under
    // it.
    MAKEWIND(1, "@One", 3, 5, 50, 12, 48, 111);
    MAKEWIND(2, "Two", 8, 30, 40, 10, 96, 12);
    PRINTW("hello", 1, 1);
    EXPECT_NE(ScreenText(), before);
    CLOSWIND(2, 1);
    EXPECT_EQ(Cols(3, 5, 5), text::Cp437("┌"));
    CLOSWIND(1, 1);
    EXPECT_TRUE(ScreenIs(shot));
    EXPECT_TRUE(NOWIND(1));

    // KILLWIND frees without restoring; CLOSWIND without freeing keeps the window defined.
    MAKEWIND(3, "", 2, 2, 10, 3, 48, 1);
    KILLWIND(3);
    EXPECT_TRUE(NOWIND(3));
    // The frame is still on the screen although the window is no longer defined.
    EXPECT_EQ(Cols(2, 2, 2), text::Cp437("┌"));
    MAKEWIND(5, "", 2, 40, 10, 3, 48, 1);
    CLOSWIND(5, 0);
    EXPECT_FALSE(NOWIND(5));
    // The cell has the attribute from CLEARSCREEN(23) again: the window has left the screen but
    // keeps its number.
    EXPECT_EQ(AttrAt(2, 40), 23);
}

TEST_F(Windows, LineOnTheBottomFrameRow) {
    // The Standoff Distances table: 23 rows, title row and separator, 20 lines.
    MAKEWIND(6, "@Standoff Distances", 2, 21, 38, 23, 96, 111);
    PRINTW(text::Cp437("            │   20,000'  │   3 nm  "), 19, 1);
    // The 36 characters replace only the frame between the corners, which joins the table's column
    // lines to the frame.
    PRINTW(text::Cp437("────────────┴────────────┴──────────"), 20, 1);
    EXPECT_EQ(Cols(23, 21, 58), text::Cp437("│            │   20,000'  │   3 nm   │"));
    EXPECT_EQ(Cols(24, 21, 58), text::Cp437("└────────────┴────────────┴──────────┘"));
    PRINTW("beyond", 21, 1);  // nothing below the frame
    EXPECT_EQ(Cols(25, 22, 27), text::Cp437("      "));
}

TEST_F(Windows, ClearRecolourMoveAndClipping) {
    MAKEWIND(17, "@Copying Files", 4, 5, 72, 18, 32, 111);
    PRINTW("Copying A to B", 1, 2);
    EXPECT_EQ(Cols(7, 7, 20), "Copying A to B");
    PRINTW(std::string(80, 'x'), 2, 1);  // clipped at the inside edge
    EXPECT_EQ(Cols(8, 76, 76), text::Cp437("│"));
    // Only the text area is emptied. The title is 13 long in 70 columns, so it starts after 57 / 2
    // = 28 blanks, rounded down.
    CLRWIND();
    EXPECT_EQ(Cols(7, 6, 75), std::string(70, ' '));
    EXPECT_EQ(Cols(5, 6, 75).find("Copying Files"), 28u);  // the title stays
    // The new attribute reaches the text area at once, while the frame keeps the old one.
    WINDATTR(112);
    EXPECT_EQ(AttrAt(7, 6), 112);
    EXPECT_EQ(AttrAt(4, 5), 32);

    // The arguments are window, row, column, width and height: the window shrinks to rows 10 to
    // 14, columns 1 to 20, and its old place is given back.
    MOVEWIND(17, 10, 1, 20, 5);
    EXPECT_EQ(Cols(4, 5, 5), " ");
    EXPECT_EQ(Cols(10, 1, 1), text::Cp437("┌"));
    EXPECT_EQ(Cols(14, 20, 20), text::Cp437("┘"));
    // A window never opened only takes the place.
    MOVEWIND(20, 3, 1, 80, 21);
    // Moving it did not define it, and closing it afterwards must do no harm.
    EXPECT_TRUE(NOWIND(20));
    CLOSWIND(20, 1);
}

TEST_F(Windows, InfoLineIsPrefixAndText) {
    // The line is set by row, column, width and attribute. Text shorter than the width is filled
    // with blanks, so nothing of a longer earlier line remains.
    SETINFO(25, 1, 80, 176);
    INFOPFX(" Tankplot 2.0: ");
    INFOLINE("File Operations and Printing.");
    std::string expect = " Tankplot 2.0: File Operations and Printing.";
    expect.resize(80, ' ');
    EXPECT_EQ(ScreenRow(25), expect);
    EXPECT_EQ(AttrAt(25, 1), 176);
    EXPECT_EQ(AttrAt(25, 80), 176);
    INFOPFX("");
    INFOLINE("");
    EXPECT_EQ(ScreenRow(25), std::string(80, ' '));
}

TEST_F(Windows, MessageBoxAnyKey) {
    const std::string before = ScreenText();
    // The preset must be replaced, even by an ordinary key, which gives an empty answer.
    std::string answer = "left";
    // 24 characters: box 28 wide at column 27, rows 9 to 11, the prompt one blank in.
    EXPECT_THROW(GETANS("The Printer Isn't Ready!", "", answer, 9, 100, 192, 11), KeysExhausted);
    // With no key queued the box is drawn, then the wait throws and leaves it on the screen to be
    // looked at. The width is 24 + 4 = 28, and (80 - 28) / 2 = 26 columns stay free on the left.
    EXPECT_EQ(Cols(9, 27, 54), text::Cp437("┌──────────────────────────┐"));
    EXPECT_EQ(Cols(10, 27, 54), text::Cp437("│ The Printer Isn't Ready! │"));
    EXPECT_EQ(AttrAt(10, 30), 192);
    EXPECT_EQ(AttrAt(10, 55), 8);

    // The box left by the exception must go first, or the comparison with the text taken at the
    // start would fail.
    ResetToolkit();
    QueueText("x");
    GETANS("The Printer Isn't Ready!", "", answer, 9, 100, 192, 11);
    EXPECT_EQ(answer, "");
    EXPECT_EQ(ScreenText(), before);

    QueueKeys({Key::Esc});
    GETANS("Ready the printer and press any key to begin.", "", answer, 9, 100, 176, 11);
    EXPECT_EQ(answer, "\x1b");

    // A function key counts as any other key; Esc alone can be told from the rest by the answer.
    QueueKeys({Key::F1});
    GETANS("Hit any key.", "", answer, 100, 100, 48, 11);
    EXPECT_EQ(answer, "");
}

TEST_F(Windows, MessageTooWideForOneLineWrapsEvenlyAtBlanks) {
    std::string answer;
    // 79 characters: two lines of 38 and 40, the box 44 wide from column 19, rows 9 to 12.
    EXPECT_THROW(GETANS("No print spooler: install cups-client, or make a PDF with tankplot-report --pdf", "",
                        answer, 9, 100, 192, 11),
                 KeysExhausted);
    // A line holds at most 80 - 4 = 76 characters. Filling the first line as far as it goes would
    // leave a short second one; instead the break falls at the blank that makes the lines most
    // alike, and the longer one sets the width, 40 + 4.
    EXPECT_EQ(Cols(9, 19, 62), text::Cp437("┌──────────────────────────────────────────┐"));
    EXPECT_EQ(Cols(10, 19, 62), text::Cp437("│ No print spooler: install cups-client,   │"));
    EXPECT_EQ(Cols(11, 19, 62), text::Cp437("│ or make a PDF with tankplot-report --pdf │"));
    EXPECT_EQ(Cols(12, 19, 62), text::Cp437("└──────────────────────────────────────────┘"));
    ResetToolkit();
    // 76 characters still fit on one line: the box is the whole width.
    EXPECT_THROW(GETANS(std::string(76, 'w'), "", answer, 9, 100, 192, 11), KeysExhausted);
    EXPECT_EQ(Cols(10, 1, 80), text::Cp437("│ " + std::string(76, 'w') + " │"));
}

TEST_F(Windows, ErrorAndNoticeBoxes) {
    // Centred on the width at the row given (9 unless told), single frame and shadow, black on
    // red or black on cyan; any key ends them, Esc is told apart.
    struct Case {
        bool error;
        int row;  // 0: the default
        int top, attr;
    };
    // An attribute is background times 16 plus foreground: 192 is 12 x 16 and 176 is 11 x 16, both
    // with foreground 0.
    const std::vector<Case> cases = {{true, 0, 9, 192}, {true, 8, 8, 192}, {false, 0, 9, 176}, {false, 8, 8, 176}};
    for (const Case& c : cases) {
        ResetToolkit();
        const std::string text = "The Printer Isn't Ready!";
        // The row is left out when it is 0, so that the default argument itself is tested.
        auto show = [&] {
            if (c.error) return c.row ? ErrorBox(text, c.row) : ErrorBox(text);
            return c.row ? NoticeBox(text, c.row) : NoticeBox(text);
        };
        EXPECT_THROW(show(), KeysExhausted);
        EXPECT_EQ(Cols(c.top, 27, 54), text::Cp437("┌──────────────────────────┐")) << c.top;
        EXPECT_EQ(Cols(c.top + 1, 27, 54), text::Cp437("│ The Printer Isn't Ready! │"));
        EXPECT_EQ(AttrAt(c.top + 1, 30), c.attr);
        EXPECT_EQ(AttrAt(c.top + 1, 55), 8) << "shadow right";
        // The box is three rows high, so top + 3 is the row below it, and its shadow starts two
        // columns in from column 27, at 29.
        EXPECT_EQ(AttrAt(c.top + 3, 29), 8) << "shadow below";
        QueueText("x");
        EXPECT_EQ(show(), "");
        QueueKeys({Key::Esc});
        EXPECT_EQ(show(), "\x1b");
    }
}

TEST_F(Windows, MessageBoxValidKeys) {
    // Enter takes the default only when it is one of the valid keys; keys not offered are
    // passed over silently.
    struct Case {
        std::string preset;
        std::vector<int> keys;
        std::string answer;
    };
    // Letters match in either case and the answer comes back as the capital. Esc ends the box
    // though it is not among the valid keys. A preset of X is not offered, so Enter is passed over
    // and n decides.
    const std::vector<Case> cases = {
        {"Y", {Key::Enter}, "Y"},
        {"n", {Key::Enter}, "N"},
        {"Y", {'n'}, "N"},
        {"Y", {'q', Key::Down, 'y'}, "Y"},
        {"Y", {Key::Esc}, "\x1b"},
        {"X", {Key::Enter, 'n'}, "N"},
        {"", {Key::Enter, Key::Enter, 'y'}, "Y"},
    };
    for (const Case& c : cases) {
        ResetToolkit();
        QueueKeys(c.keys);
        // The same string carries the default in and the answer out.
        std::string answer = c.preset;
        GETANS("Do you want to clear all data?  Y/N", "YN", answer, 9, 100, 176, 11);
        EXPECT_EQ(answer, c.answer) << c.preset << " " << c.keys.size();
        EXPECT_EQ(QueuedKeyCount(), 0u) << "every key is read up to the answer";
        EXPECT_EQ(BeepCount(), 0);
    }
}

TEST_F(Windows, KeysMouseAndEnd) {
    // An empty queue throws instead of waiting for ever.
    EXPECT_THROW(GETKEY(), KeysExhausted);
    QueueKeys({'a', Key::F(3)});
    QueueMouse(5, 10, true);
    QueueMouse(7, 11, false);
    QueueText("\x1b");
    EXPECT_EQ(QueuedKeyCount(), 5u);
    EXPECT_EQ(GETKEY(), 'a');
    // A row of 0 marks a real key. This tells a right click, which also arrives as Esc, from the
    // Esc key itself.
    EXPECT_EQ(MouseRow(), 0);
    // A function key is its scan code in the high byte: F3 is 61 x 256.
    EXPECT_EQ(GETKEY(), 59 * 256 + 2 * 256);
    EXPECT_EQ(GETKEY(), Key::Enter);
    EXPECT_EQ(MouseRow(), 5);
    EXPECT_EQ(MouseCol(), 10);
    EXPECT_EQ(GETKEY(), Key::Esc);
    EXPECT_EQ(MouseRow(), 7);
    EXPECT_EQ(GETKEY(), Key::Esc);
    EXPECT_EQ(MouseRow(), 0);

    // Movement acts as the arrow keys: a row, or two columns, from where the pointer was.
    QueueMouse(5, 10, true);
    // One column is too little for a key. The next move makes it two from column 10 and gives
    // Right, so five moves yield four arrow keys.
    QueueMouseMove(5, 11);
    QueueMouseMove(5, 12);
    QueueMouseMove(4, 12);
    QueueMouseMove(4, 10);
    QueueMouseMove(5, 10);
    for (int key : {Key::Enter, Key::Right, Key::Up, Key::Left, Key::Down}) EXPECT_EQ(GETKEY(), key);
    EXPECT_EQ(MouseRow(), 0);

    // The buttons now give these codes instead of Enter and Esc.
    MOUSEKEYS(1, 2);
    QueueMouse(1, 1, true);
    EXPECT_EQ(GETKEY(), 1);
    // With the mouse off the queued click is passed over and the z behind it is read.
    MOUSEON(0);
    QueueMouse(1, 1, true);
    QueueKeys({'z'});
    EXPECT_EQ(GETKEY(), 'z');

    BEEP();
    EXPECT_EQ(BeepCount(), 1);
    try {
        // In headless runs the end of the program is an exception carrying the exit code, so the
        // test can go on; returning normally is a failure.
        EndProgram(3);
        FAIL();
    } catch (const ProgramEnded& e) {
        EXPECT_EQ(e.code, 3);
    }
}
