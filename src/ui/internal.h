// What the toolkit's source files share among themselves; not for callers outside src/ui.
#pragma once

#include <string>
#include <vector>

#include "ui/screen.h"

namespace ui::detail {

// A screen area saved before something is drawn over it.
struct SavedArea {
    int top = 0, left = 0, width = 0, rows = 0;
    std::vector<Cell> cells;
};
SavedArea SaveArea(int top, int left, int width, int rows);
void RestoreArea(const SavedArea& area);

// Attribute byte of a colour argument (an added 1000 and bits above the byte dropped).
unsigned char AttrOf(int colour);
// The attribute of an input field: colour + 1000 asks for the bright (intensity) foreground.
unsigned char FieldAttrOf(int colour);
// Foreground and background swapped: the highlight of menu entries.
unsigned char Reverse(unsigned char attr);

// A box: frame, title, separator and shadow. Geometry is the outer frame; the shadow lies
// outside it.
struct Box {
    int top = 1, left = 1, width = 2, rows = 2;
    int border = 0;  // H x 100 + S x 10 + B
};
int FrameKind(const Box& b);    // B
int ShadowKind(const Box& b);   // S
bool TitleRow(const Box& b);    // H = 1
// The area a box and its shadow cover.
void CoveredArea(const Box& b, int& top, int& left, int& width, int& rows);
SavedArea SaveBox(const Box& b);
void DrawBox(const Box& b, const std::string& title, unsigned char attr);
// First inside row and column and the inside size (below the title row and its separator).
int InnerTop(const Box& b);
int InnerLeft(const Box& b);
int InnerWidth(const Box& b);
int InnerRows(const Box& b);
// Row or column 100 centres a size on the screen.
int Centre(int pos, int size, int screenSize);

// The active window's box and colour; false when no window is open.
bool ActiveBox(Box& box, unsigned char& attr);

// Line editing shared by INPTWIND and the forms.
struct Edit {
    std::string text;
    int pos = 0;
    bool fresh = true;  // the first character typed replaces the text
    int from = 0;       // first character shown when the text scrolls sideways in its field
};
// Applies a key; true when the key was an editing key (handled, or refused without a sound).
// maxLen: the longest text typing may make.
// number: only what keeps the text a number (blanks, one "-", digits with one ".") is typed.
bool EditKey(Edit& e, int key, int maxLen, const std::string& valid, bool number = false);
// Draws a field's text, what fits, from the left or slid so that the cursor shows; returns the
// cursor's offset inside the field.
int DrawField(int row, int col, int width, const std::string& value, unsigned char attr,
               int cursorPos);
// Draws the text being edited, scrolled sideways only as far as the cursor needs, and returns
// the cursor's offset inside the field. At the end of a text that fills the field the cursor
// stands on the last character, so that no character is pushed out of sight before typing.
int DrawEdit(int row, int col, int width, Edit& e, unsigned char attr);

// A key from the backend with the mouse position kept for MouseRow/MouseCol; with a time
// limit (milliseconds, 0 or more) Key::None when none came in time.
int NextKey(int timeoutMs = -1);

// Resets of the separate parts, called by ResetToolkit.
void ResetWindows();
void ResetPulldown();
void ResetForms();
void ResetScroll();

}  // namespace ui::detail

namespace ui::detail {

// The terminal backend (terminal.cpp).
struct TermKey {
    int key = 0;
    int mouseRow = 0, mouseCol = 0;
    int button = 0;  // 0 no mouse event, 1 left press, 2 right press, 3 movement
};
// Waits for a key, at most timeoutMs when it is 0 or more (Key::None when none came).
TermKey TerminalKey(int timeoutMs);
void SetBackend(Backend backend);
// Throws EndRequested once RequestEnd was called.
void ThrowIfEndRequested();
// What an ending signal does (a hangup is 1, also for the console window closing): ask the main
// loop to end the program, be passed over, or end it at once. A repeated hangup, which the
// shell passes on while the program ends, is passed over; a second interrupt or terminate ends
// it at once, and so does any of them while the toolkit takes no requests. Signal-safe.
enum class SignalAction { Request, PassOver, EndNow };
constexpr int kHangup = 1;
SignalAction ActionForSignal(int signal, bool takesRequests);
void TerminalFlush();
void TerminalBeep();
// The rows of the final screen up to its last one with text, each without its trailing
// blanks, when it is plain grey-on-black text (the farewell line); false for a drawn screen.
bool FinalScreenLines(std::vector<std::string>& lines);
// Prints the final screen as plain lines after the terminal is restored, when it is plain
// grey-on-black text (the farewell line): the terminal is cleared first, so the lines stand
// on its top rows and stay in the shell like under DOS.
void PrintFinalScreen();

// The Windows console's input records as the backend reports them (console_input.cpp, apart
// from the system's headers so that the rules hold and are tested on every system). The
// values are the console's own; the Windows backend checks them against <windows.h>.
namespace console {
constexpr unsigned VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkEscape = 0x1B, VkPrior = 0x21,
                   VkNext = 0x22, VkEnd = 0x23, VkHome = 0x24, VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27,
                   VkDown = 0x28, VkInsert = 0x2D, VkDelete = 0x2E, VkF1 = 0x70, VkF10 = 0x79;
constexpr unsigned long RightAlt = 0x01, LeftAlt = 0x02, RightCtrl = 0x04, LeftCtrl = 0x08, Shift = 0x10;
constexpr unsigned long LeftButton = 0x01, RightButton = 0x02;
constexpr unsigned long Moved = 0x01, Wheeled = 0x04, HorizontallyWheeled = 0x08;
}  // namespace console
// A key press as its DOS key code: the character code, or 256 x scan code; 0 for a key that
// has neither (a modifier alone, a key DOS does not know). `ch` is the UTF-16 unit typed.
int ConsoleKeyCode(unsigned virtualKey, unsigned ch, unsigned long controlState);
// A mouse record (x, y from 0): a button newly pressed, movement, or the wheel as the arrow
// keys; false for a release. `held`: the buttons held at the last record, kept up to date.
bool ConsoleMouseKey(int x, int y, unsigned long buttons, unsigned long flags, unsigned long& held,
                     TermKey& out);

}  // namespace ui::detail
