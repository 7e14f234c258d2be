// The Windows console's input records as DOS key codes (the records as the console gives them:
// virtual key, UTF-16 character, control keys; mouse position, buttons and event flags).
#include <gtest/gtest.h>

#include "ui/internal.h"
#include "ui/toolkit.h"

using namespace ui;
using namespace ui::detail::console;
using ui::detail::ConsoleKeyCode;
using ui::detail::ConsoleMouseKey;
using ui::detail::TermKey;

TEST(ConsoleInput, KeysAsDosKeyCodes) {
    const struct {
        const char* what;
        unsigned vk, ch;
        unsigned long control;
        int key;
    } cases[] = {
        {"Up", VkUp, 0, 0, 72 * 256},
        {"Down on the keypad, Num Lock off", VkDown, 0, 0, 80 * 256},
        {"Left", VkLeft, 0, 0, 75 * 256},
        {"Right with Ctrl", VkRight, 0, LeftCtrl, 77 * 256},
        {"PgUp", VkPrior, 0, 0, 73 * 256},
        {"PgDn", VkNext, 0, 0, 81 * 256},
        {"Home", VkHome, 0, 0, 71 * 256},
        {"End", VkEnd, 0, 0, 79 * 256},
        {"Insert", VkInsert, 0, 0, 82 * 256},
        {"Delete", VkDelete, 0, 0, 83 * 256},
        {"F1", VkF1, 0, 0, 59 * 256},
        {"F10", VkF10, 0, 0, 68 * 256},
        {"F11, which DOS's key codes of the toolkit do not have", 0x7A, 0, 0, 0},
        {"Esc with its character", VkEscape, 27, 0, 27},
        {"Esc without one, as wine gives it", VkEscape, 0, 0, 27},
        {"Enter", VkReturn, 13, 0, 13},
        {"Ctrl-Enter, a line feed", VkReturn, 10, LeftCtrl, 13},
        {"Backspace", VkBack, 8, 0, 8},
        {"Ctrl-Backspace", VkBack, 127, RightCtrl, 8},
        {"Tab", VkTab, 9, 0, 9},
        {"Shift-Tab", VkTab, 9, Shift, 15 * 256},
        {"a", 'A', 'a', 0, 'a'},
        {"Shift-A", 'A', 'A', Shift, 'A'},
        {"1", '1', '1', 0, '1'},
        {"Ctrl-C, a key", 'C', 3, LeftCtrl, 3},
        {"Alt-F", 'F', 'f', LeftAlt, 33 * 256},
        {"Alt-X with the right Alt", 'X', 'x', RightAlt, 45 * 256},
        {"AltGr-Q on a German keyboard, @", 'Q', '@', RightAlt | LeftCtrl, '@'},
        {"e acute", 0, 0xE9, 0, 130},
        {"one half", 0, 0xBD, 0, 171},
        {"a box line", 0, 0x2550, 0, 205},
        {"the euro sign, not in CP437", 0, 0x20AC, 0, 0},
        {"half of a character beyond the BMP", 0, 0xD83D, 0, 0},
        {"Shift alone", 0x10, 0, Shift, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ConsoleKeyCode(c.vk, c.ch, c.control), c.key) << c.what;
}

TEST(ConsoleInput, MouseButtonsMovementAndWheel) {
    unsigned long held = 0;
    TermKey t;
    auto is = [](const TermKey& k, int key, int row, int col, int button) {
        return k.key == key && k.mouseRow == row && k.mouseCol == col && k.button == button;
    };
    // A left click at the screen's row 5, column 10: the press is a key, the release none.
    ASSERT_TRUE(ConsoleMouseKey(9, 4, LeftButton, 0, held, t));
    EXPECT_TRUE(is(t, 0, 5, 10, 1));
    EXPECT_FALSE(ConsoleMouseKey(9, 4, 0, 0, held, t));
    // The second press of a double click is a press again.
    ASSERT_TRUE(ConsoleMouseKey(9, 4, LeftButton, 0x02, held, t));
    EXPECT_TRUE(is(t, 0, 5, 10, 1));
    // The right button pressed while the left is held.
    ASSERT_TRUE(ConsoleMouseKey(0, 0, LeftButton | RightButton, 0, held, t));
    EXPECT_TRUE(is(t, 0, 1, 1, 2));
    // The left one let go: nothing new is pressed.
    EXPECT_FALSE(ConsoleMouseKey(0, 0, RightButton, 0, held, t));
    EXPECT_EQ(held, RightButton);
    // Movement, buttons held or not.
    ASSERT_TRUE(ConsoleMouseKey(79, 24, RightButton, Moved, held, t));
    EXPECT_TRUE(is(t, 0, 25, 80, 3));
    // The wheel: the distance in the high word, away from the user (positive) is up.
    ASSERT_TRUE(ConsoleMouseKey(3, 3, 0x00780000UL, Wheeled, held, t));
    EXPECT_TRUE(is(t, Key::Up, 0, 0, 0));
    ASSERT_TRUE(ConsoleMouseKey(3, 3, 0xFF880000UL, Wheeled, held, t));
    EXPECT_TRUE(is(t, Key::Down, 0, 0, 0));
    EXPECT_EQ(held, RightButton);  // the wheel tells nothing of the buttons
    EXPECT_FALSE(ConsoleMouseKey(3, 3, 0x00780000UL, HorizontallyWheeled, held, t));
}

// Typed from the console's virtual key numbers and the PC keyboard's scan codes, not from the
// names above: Delete is virtual key 0x2E and scan code 83; Alt with a letter is 256 x the
// letter key's scan code, and the toolkit's hot keys are built on these.
TEST(ConsoleInput, DeleteAndEveryAltLetterByTheirNumbers) {
    EXPECT_EQ(ConsoleKeyCode(0x2E, 0, 0), 83 * 256) << "Delete";
    EXPECT_EQ(ConsoleKeyCode(0x2E, 0, Shift), 83 * 256) << "Shift-Delete";
    const int scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (unsigned letter = 'A'; letter <= 'Z'; ++letter) {
        const unsigned lower = letter - 'A' + 'a';
        EXPECT_EQ(ConsoleKeyCode(letter, lower, 0x02), 256 * scan[letter - 'A']) << "left Alt-" << char(letter);
        EXPECT_EQ(ConsoleKeyCode(letter, lower, 0x01), 256 * scan[letter - 'A']) << "right Alt-" << char(letter);
        EXPECT_EQ(ConsoleKeyCode(letter, lower, 0), static_cast<int>(lower)) << char(letter) << " without Alt";
    }
}
