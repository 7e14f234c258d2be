// The in-memory 80 x 25 screen and the two backends that show it and feed it keys.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui {

constexpr int kRows = 25, kCols = 80;
// The screen is laid out for 25 rows, or for 24 on a terminal of exactly 24 rows (a default
// xterm): then row 25 is not shown, nothing is drawn there, and the screens that used it are
// one row shorter or start a row higher.
constexpr int kShortRows = 24;
int ScreenRows();
void SetScreenRows(int rows);  // kRows or kShortRows; ResetToolkit sets kRows again

struct Cell {
    unsigned char ch = ' ';
    unsigned char attr = 7;
};

// The screen is the truth: windows save what they cover and put it back when closed.
struct Screen {
    Cell cells[kRows][kCols];
    int cursorRow = 0, cursorCol = 0;  // 1-based; 0 hides the cursor
};
Screen& TheScreen();
void PutCell(int row, int col, unsigned char ch, unsigned char attr);  // 1-based, clipped
void PutText(int row, int col, const std::string& cp437, unsigned char attr);

// Backend selection, once at start-up.
enum class Backend { Terminal, Headless };
// Terminal: sets up ncurses (raw keypad mode, colours, mouse, short Esc delay) and the signal
// handlers that restore the terminal. False with a message in `why` when the terminal is
// smaller than 80 x 24 or cannot be used; an 80 x 24
// terminal gets the 24-row screen.
bool StartTerminal(std::string& why);
void StartHeadless();
Backend CurrentBackend();
void Refresh();          // flushes changed cells to the terminal (no-op headless)
void RestoreTerminal();  // idempotent; the normal exit, fatal errors and signals use it

// Headless backend: keys come from a queue; when it is empty GETKEY throws KeysExhausted.
struct KeysExhausted {};
void QueueKeys(const std::vector<int>& keys);
void QueueText(const std::string& cp437);  // each byte as a key
void QueueMouse(int row, int col, bool left);  // a mouse press at a screen position
// The pointer moved to a screen position: a row up or down gives Up or Down, two columns
// Left or Right (the first movement only notes where the pointer is).
void QueueMouseMove(int row, int col);
// A tick: a wait with a time limit (GETKEYWAIT) takes it as its whole time passing without a
// key, and the headless clock moves on by that time; a wait without a limit passes over it.
void QueueTick(int count = 1);
// Time passing: the headless clock moves on by `milliseconds`. A timed wait whose time runs
// out meanwhile ends (Key::None) at its deadline and leaves the rest of the time in the queue.
void QueueDelay(int milliseconds);
// An action run when the queue reaches it, as if something outside the program happened
// between two keys (a test rewriting a game file).
void QueueAction(std::function<void()> action);
size_t QueuedKeyCount();
std::string ScreenRow(int row);       // 80 CP437 bytes of a row (1-based)
std::string ScreenText();             // 25 rows joined by "\n"
int AttrAt(int row, int col);         // attribute of a cell (1-based)
int BeepCount();                      // bells sounded since the last reset
// Resets the toolkit: no windows, no menus, no forms, blank screen, empty key queue.
void ResetToolkit();

}  // namespace ui
