// The window toolkit: every screen of the program is drawn through these operations.
//
// The screen is 80 x 25 cells of (CP437 byte, attribute). Rows and columns count from 1; a
// row or column of 100 centres. Colour = 16 x background + foreground (+128 blink); an input
// colour + 1000 asks for a bright field. Border code H x 100 + S x 10 + B: frame B (0 blank,
// 1 single, 2 double), shadow S (0 none, 1 right-below, 2 left-below, 3 left-above,
// 4 right-above), H = 1: title on the first inside row above a separator, else in the top
// frame row. A title starting "@" is centred without the "@".
//
// Window geometry: MAKEWIND's row and column are the screen position of the frame's top-left
// corner, width and rows its outer size (frame included). PRINTW's row 1, column 1 is the
// first cell inside the frame, below the title and its separator when H = 1; a row may reach
// the bottom frame row and is then drawn over the frame.
//
// Keys are character codes, or 256 x scan code for keys without one (see Key below). Exit
// F-keys named in an exit-key list come back as their number 1 to 10.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// Key codes as GETKEY returns them.
namespace Key {
constexpr int Enter = 13, Esc = 27, Tab = 9, Backspace = 8;
constexpr int Up = 72 * 256, Down = 80 * 256, Left = 75 * 256, Right = 77 * 256;
constexpr int PgUp = 73 * 256, PgDn = 81 * 256, Home = 71 * 256, End = 79 * 256;
constexpr int Insert = 82 * 256, Delete = 83 * 256, ShiftTab = 15 * 256;
constexpr int F1 = 59 * 256;  // F1..F10 are F1 + (n - 1) * 256
constexpr int F(int n) { return F1 + (n - 1) * 256; }
constexpr int None = -1;  // no key came within a wait's time
// What MULTINPT returns when the cursor leaves a field upwards or downwards.
constexpr int FieldAbove = 16, FieldBelow = 19;
// A mouse button press; the position is in MouseRow()/MouseCol(). With MOUSEKEYS(13, 27)
// GETKEY reports the left button as Enter and the right as Esc; screens that can act on the
// position (the menu bar, pick lists) ask MouseRow()/MouseCol() after such a key.
}  // namespace Key
int MouseRow();   // screen row of the last mouse press, 0 when the last key was no mouse press
int MouseCol();

// The colours of the roles the screens share (16 x background + foreground).
namespace Colour {
constexpr int Plain = 7;                      // grey on black: the screen the program ends on
constexpr int Desktop = 16 * 1 + 7;           // grey on blue
constexpr int MenuBar = 48, MenuHotKey = 62;  // black on cyan, yellow on cyan
constexpr int InfoLine = 176;                 // black on cyan, the bottom row
constexpr int Error = 192;                    // black on red: error boxes
constexpr int Notice = 176;                   // black on cyan: notices and questions
constexpr int Window = 48;                    // black on cyan: pick lists, selections, input
constexpr int ReportWindow = 112;             // black on grey: the report viewer, manual entry
constexpr int EntryField = 31;                // white on blue: the manual entry's fields
constexpr int FileWindow = 32;                // black on green: backup paths, copying files
constexpr int TableWindow = 96;               // black on brown: the reference tables
constexpr int AboutWindow = 80;               // black on magenta
constexpr int Highlight = 15;                 // white on black: the highlight bar of lists
constexpr int Greyed = 55, Current = 223;     // menu item marks: not available, the current choice
constexpr int Bright = 1000;                  // added to an input colour: a bright field
}  // namespace Colour

// Border codes the screens share (H x 100 + S x 10 + B, see above).
namespace Border {
constexpr int Shadowed = 11;         // single frame, shadow right-below: message boxes, menu lists
constexpr int TitledShadowed = 111;  // the same with a title row
constexpr int TitledFlat = 101;      // title row, single frame, no shadow: full-width windows
}  // namespace Border

// Set-up.
void WINDINIT(int video, int sound, int third);  // the toolkit itself never sounds
void BEEP();                                      // the bell

// Windows 1 to 20.
void MAKEWIND(int window, const std::string& title, int row, int col, int width, int rows,
              int colour, int border);
void PRINTW(const std::string& text, int row, int col);  // into the active window
void CLOSWIND(int window, int freeFlag);  // restore what it covered; freeFlag 1 frees it
void KILLWIND(int window);                 // free without restoring the screen
void CLRWIND();                            // blank the active window's inside
void WINDATTR(int colour);                 // recolour the active window's inside
void MOVEWIND(int window, int row, int col, int width, int rows);
bool NOWIND(int window);  // true when the window is not defined
// Fills the whole screen with blanks of one colour (the desktop, or 7 on 0 at exit).
void CLEARSCREEN(int colour);
// Prints at a screen position outside any window (the farewell line).
void PRINTAT(const std::string& text, int row, int col, int colour);

// The info line (status line).
void SETINFO(int row, int col, int width, int colour);
void INFOPFX(const std::string& prefix);
void INFOLINE(const std::string& text);  // shows prefix + text

// The pull-down menu bar. The table holds, per menu, the title, the title's help text, the
// item texts and "***"; "ENDPULL" after the last menu. "-" alone is a separator. An "@" at the
// third position or later marks the character before it as hot key; without "@" the first
// character is. A title's hot key is its first letter.
void SETPULL(int row, int col, int width, const std::vector<std::string>& table);
// Runs the bar. help: one text per item in running order (separators included). menu and item
// come back (item counts separators); key is 13 for a choice, 27 with menu 0 for Esc on the
// bar (exit key "E"). On entry, menu/item say where to start (0 = first title, bar only).
// The chosen item's list stays open until CLOSPULL. When the keyboard buffer holds a single Esc
// (STUFFKB), the bar is drawn and the call returns at once with key 27.
void PULLDOWN(const std::vector<std::string>& help, int& menu, int& item,
              const std::string& exitKeys, int& key, int colour, int hotColour, int listBorder);
void CLOSPULL(int flag);
// Mark an item: colour modulo 128 is drawn; a non-zero mark makes the item not selectable.
void MARKITEM(int menu, int item, int colour);

// One-field input window. type "A" text, "0" number. valid: allowed characters ("" = any).
// Enter gives key 13; Esc gives key 27 and restores the value the field held when the call
// began. The window stays until CLOSINPT.
void INPTWIND(const std::string& title, const std::string& type, int row, int col, int width,
              int colour, const std::string& valid, std::string& value, int& key, int border);
void CLOSINPT(int freeFlag);
void INPTDFLT(int dateFormat, int decimalPoint, const std::string& options);

// Forms. A field's code: editable, display only, or a one-character mark field (display only,
// the cursor stands on it); End after the last field. Colour + 1000 is bright.
namespace Field {
constexpr int Editable = 21000, Display = 100, Mark = 30007, End = 9999;
}
struct FieldDef {
    int code = Field::Display, row = 1, col = 1, width = 1, colour = 7, flag = 99;
    std::string valid;  // allowed characters; "" or " " = any
    // A number: typing takes digits, one leading "-" and one "."; a text that starts with a
    // digit is drawn one column in, where the sign blank of a computed number stands.
    bool number = false;
};
// Defines form `form` (1 or 2) with its fields, drawn in the active window (rows and columns of
// fields are screen positions). exitKeys: "E" makes Esc an exit; digits "1".."9" and "0" name
// F1..F10 as exit keys.
void SETINPT(int form, int width, const std::string& exitKeys, const std::vector<FieldDef>& fields,
             const std::vector<std::string>& values, int colour);
// Runs the form. mode "VIEW" draws it and returns; "U" edits and returns each time the cursor
// leaves a field: key 13 (Enter), Key::FieldBelow (Down, Tab), Key::FieldAbove (Up,
// Shift-Tab), 27 (Esc), or an exit F-key's number; field comes back as the number of the
// field left (1-based) and the next call starts in the field the cursor moved to. values are
// read and written in place.
void MULTINPT(int form, int& field, const std::string& mode, int& key, std::vector<std::string>& values);
void RELEASEFORM(int form);  // releases a form's tables

// Pick lists and scrolling views in the active window. info: the info text of each item (one
// entry = the same text for all). options "A" pick list, "L" view (no highlight bar beyond the
// current line). item and row: on entry the current item (1-based) and the highlighted row
// inside the window (0 = choose); on return the item chosen and its row. key: 13, 27, or an
// exit key given to SCRLOPT ("E" Esc, "R" Enter, digits F-keys, returned as 1..10).
// firstCol: the first column of the text shown (Left/Right scroll sideways).
void SCRLWIND(const std::vector<std::string>& list, const std::vector<std::string>& info, int count,
              const std::string& options, int& item, int& row, int& key, int firstCol);
void SCRLSTYL(int scrollBar, int unused, int highlightColour);
void SCRLOPT(const std::string& exitKeys);
// For the next SCRLWIND only: every `milliseconds`, keys or not, the list calls `check`; when
// it answers true the list ends with key 0, item and row as they stand. A check that answers
// false leaves the list as it is (nothing is redrawn for it).
void SCRLIDLE(int milliseconds, bool (*check)());
// For the next SCRLWIND only, with SCRLIDLE: the wait for a key also ends when the system handle
// `wake` is ready (a platform WatchWaitHandle; -1 for none), and the check is made then; after
// each check `nextLook` says in how many milliseconds the next one is due (-1: only when the
// handle wakes the wait), in place of SCRLIDLE's fixed interval.
void SCRLWAKE(intptr_t wake, int (*nextLook)());

// Message box centred on the prompt. valid: allowed keys (upper-cased); with valid keys the
// answer's initial value is the default that Enter returns. Without valid keys any key ends it
// and the answer is empty. Esc gives "\x1b".
void GETANS(const std::string& prompt, const std::string& valid, std::string& answer, int row,
            int col, int colour, int border);
// The message boxes of every screen: a GETANS box centred on the screen's width at `row` (8 or
// 9), single frame with shadow, black on red for errors and black on cyan for notices; any key
// dismisses it. They return "\x1b" for Esc, else an empty text.
std::string ErrorBox(const std::string& text, int row = 9);
std::string NoticeBox(const std::string& text, int row = 9);

// Directory listing. attrLetters "AHSROL"; "L" asks for size, date and time.
struct DirItem {
    std::string name;  // 8.3, upper-cased
    long long size = 0;
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::string attributes;
};
std::vector<DirItem> DIRLIST(const std::string& fileSpec, const std::string& attrLetters);
std::string CURDIR();

int GETKEY();
// Waits at most `milliseconds` for a key, showing the screen first as GETKEY does; Key::None
// when none came. It sleeps in the backend while it waits.
int GETKEYWAIT(int milliseconds);
// As GETKEYWAIT (a negative time: no end), and Key::None as well when the handle `wake` turns
// ready; headless, a tick or a delay waited through stands for that.
int GETKEYWAKE(int milliseconds, intptr_t wake);
// A steady clock in milliseconds for timed waits and texts shown for a while (headless: it
// moves only by the ticks waited through).
long long Milliseconds();
void MOUSEON(int mode);
void MOUSEKEYS(int leftKey, int rightKey);
void STUFFKB(const std::string& text);  // replaces the keyboard buffer
bool PRTREADY(int printer);
bool DISKREADY(int drive);

// Ends the program: restores the terminal, runs what the keyboard buffer holds, exits with
// `code`. In the headless backend it throws ProgramEnded instead.
[[noreturn]] void EndProgram(int code);
struct ProgramEnded {
    int code;
};

// A request from outside to end the program (a signal, the console window closing). The
// toolkit's input loop takes it instead of the next key: whatever screen waits for a key, a
// message box, a pick list or a form, is left by EndRequested, which the main loop catches.
// Safe to call from a signal handler; `signal` gives the exit status 128 + signal.
void RequestEnd(int signal);
bool EndIsRequested();
struct EndRequested {
    int signal;
};

}  // namespace ui
