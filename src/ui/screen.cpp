// The cell screen, backend selection, keys and the headless backend.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <functional>

#include "platform/dos.h"
#include "platform/host.h"
#include "ui/internal.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// Set by a signal handler: nothing but this one word.
volatile std::sig_atomic_t EndSignal = 0;

// One entry of the headless input script; NextKey also turns a terminal event into this form, so
// both backends share the mouse handling at its end. kind decides what is read: delayMs counts
// only for Delay, action only for Action, the key and mouse fields only for Press.
struct QueuedKey {
    int key = 0;
    int mouseRow = 0, mouseCol = 0;
    int button = 0;
    enum { Press, Tick, Delay, Action } kind = Press;
    long long delayMs = 0;
    std::function<void()> action;
};

QueuedKey Press(int key, int mouseRow = 0, int mouseCol = 0, int button = 0) {
    QueuedKey k;
    k.key = key;
    k.mouseRow = mouseRow;
    k.mouseCol = mouseCol;
    k.button = button;
    return k;
}

struct ConsoleState {
    Screen screen;
    Backend backend = Backend::Headless;
    std::deque<QueuedKey> queue;
    int beeps = 0;
    bool mouseOn = true;
    int leftKey = Key::Enter, rightKey = Key::Esc;
    int mouseRow = 0, mouseCol = 0;
    // Zero can stand for "not seen yet" because mouse positions count from 1.
    int moveRow = 0, moveCol = 0;  // where the pointer was last seen, 0 before any mouse event
    long long headlessClock = 0;   // milliseconds, moved on by ticks
    int rows = kRows;              // the rows the screens are laid out for
};
ConsoleState Console;

// Mouse movement acts as the arrow keys: a row up or down, or two columns (a cell is about
// half as wide as it is high) left or right; 0 while the pointer has not moved that far.
int MovementKey(int row, int col) {
    // The first sighting only sets the reference point; measured against 0 it would pass for a
    // move down.
    if (Console.moveRow == 0) {
        Console.moveRow = row;
        Console.moveCol = col;
        return 0;
    }
    int key = 0;
    if (row != Console.moveRow) {
        key = row < Console.moveRow ? Key::Up : Key::Down;
        // One event gives at most one key, however many rows were crossed. The column reference
        // stays as it was, so sideways drift adds up: from column 10, column 11 gives nothing and
        // column 12 gives Right.
        Console.moveRow = row;
    } else if (col <= Console.moveCol - 2 || col >= Console.moveCol + 2) {
        key = col < Console.moveCol ? Key::Left : Key::Right;
        Console.moveCol = col;
    }
    return key;
}

}  // namespace

Screen& TheScreen() { return Console.screen; }

int ScreenRows() { return Console.rows; }

void SetScreenRows(int rows) {
    // Anything other than kShortRows selects the full height.
    Console.rows = rows == kShortRows ? kShortRows : kRows;
    // PutCell refuses rows beyond Console.rows, so in the short layout nothing could later
    // overwrite what was left in the bottom row.
    for (int c = 0; c < kCols; ++c) Console.screen.cells[kRows - 1][c] = Cell{};
}

void PutCell(int row, int col, unsigned char ch, unsigned char attr) {
    // Cells off the screen are dropped silently, so text that runs past the right edge is cut and
    // does not wrap.
    if (row < 1 || row > Console.rows || col < 1 || col > kCols) return;
    Console.screen.cells[row - 1][col - 1] = Cell{ch, attr};
}

void PutText(int row, int col, const std::string& cp437, unsigned char attr) {
    for (size_t i = 0; i < cp437.size(); ++i)
        PutCell(row, col + static_cast<int>(i), static_cast<unsigned char>(cp437[i]), attr);
}

void StartHeadless() { Console.backend = Backend::Headless; }
Backend CurrentBackend() { return Console.backend; }

void Refresh() {
    if (Console.backend == Backend::Terminal) detail::TerminalFlush();
}

void QueueKeys(const std::vector<int>& keys) {
    for (int k : keys) Console.queue.push_back(Press(k, 0, 0, 0));
}

void QueueText(const std::string& cp437) {
    for (unsigned char c : cp437) Console.queue.push_back(Press(c, 0, 0, 0));
}

void QueueMouse(int row, int col, bool left) { Console.queue.push_back(Press(0, row, col, left ? 1 : 2)); }
void QueueMouseMove(int row, int col) { Console.queue.push_back(Press(0, row, col, 3)); }

void QueueTick(int count) {
    for (int i = 0; i < count; ++i) {
        QueuedKey k;
        k.kind = QueuedKey::Tick;
        Console.queue.push_back(k);
    }
}

void QueueDelay(int milliseconds) {
    QueuedKey k;
    k.kind = QueuedKey::Delay;
    k.delayMs = milliseconds > 0 ? milliseconds : 0;
    Console.queue.push_back(k);
}

void QueueAction(std::function<void()> action) {
    QueuedKey k;
    k.kind = QueuedKey::Action;
    k.action = std::move(action);
    Console.queue.push_back(std::move(k));
}

size_t QueuedKeyCount() { return Console.queue.size(); }

std::string ScreenRow(int row) {
    std::string s;
    // Checked against kRows, not Console.rows: the whole cell array can be read in the short
    // layout too.
    if (row < 1 || row > kRows) return s;
    for (int c = 0; c < kCols; ++c) s += static_cast<char>(Console.screen.cells[row - 1][c].ch);
    return s;
}

std::string ScreenText() {
    std::string s;
    for (int r = 1; r <= kRows; ++r) {
        if (r > 1) s += '\n';
        s += ScreenRow(r);
    }
    return s;
}

int AttrAt(int row, int col) {
    // -1 cannot be mistaken for an attribute, which is a byte from 0 to 255.
    if (row < 1 || row > kRows || col < 1 || col > kCols) return -1;
    return Console.screen.cells[row - 1][col - 1].attr;
}

int BeepCount() { return Console.beeps; }

// Only the backend survives. The queue, the headless clock, the beep count, the row count and the
// mouse keys go back to their defaults, so a script has to be queued after this call. EndSignal
// lies outside Console and needs its own reset.
void ResetToolkit() {
    Backend keep = Console.backend;
    Console = ConsoleState{};
    Console.backend = keep;
    EndSignal = 0;
    detail::ResetWindows();
    detail::ResetPulldown();
    detail::ResetForms();
    detail::ResetScroll();
}

int MouseRow() { return Console.mouseRow; }
int MouseCol() { return Console.mouseCol; }

// The screen is always 80 x 25 text, and the toolkit makes no sound of its own: the bell rings
// only where the program calls BEEP.
void WINDINIT(int /*video*/, int /*sound*/, int /*third*/) {}

void BEEP() {
    ++Console.beeps;
    if (Console.backend == Backend::Terminal) detail::TerminalBeep();
}

void MOUSEON(int mode) { Console.mouseOn = mode != 0; }

void MOUSEKEYS(int leftKey, int rightKey) {
    Console.leftKey = leftKey;
    Console.rightKey = rightKey;
}

int GETKEY() { return detail::NextKey(); }

// A negative time becomes 0, a mere poll, whereas GETKEYWAKE takes it as no time limit.
int GETKEYWAIT(int milliseconds) { return detail::NextKey(milliseconds < 0 ? 0 : milliseconds); }
int GETKEYWAKE(int milliseconds, intptr_t wake) { return detail::NextKey(milliseconds < 0 ? -1 : milliseconds, wake); }

long long Milliseconds() {
    // Headless time moves only through queued ticks and delays, so a scripted run does not depend
    // on the speed of the machine.
    if (Console.backend == Backend::Headless) return Console.headlessClock;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RequestEnd(int signal) {
    // The first signal is kept. A number of 0 or less is stored as 1, since 0 means that no end
    // was requested.
    if (EndSignal == 0) EndSignal = signal > 0 ? signal : 1;
}

bool EndIsRequested() { return EndSignal != 0; }

namespace detail {

bool FinalScreenLines(std::vector<std::string>& lines) {
    const Screen& s = TheScreen();
    int last = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // A single cell in another colour marks a drawn screen; lines is then left untouched.
            if (s.cells[r][c].attr != 7) return false;
            if (s.cells[r][c].ch != ' ') last = r + 1;
        }
    lines.clear();
    for (int r = 1; r <= last; ++r) {
        std::string row = ScreenRow(r);
        // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased. The empty line is still added, which keeps the spacing between lines of text.
        row.erase(row.find_last_not_of(' ') + 1);
        lines.push_back(row);
    }
    return true;
}

void SetBackend(Backend backend) { Console.backend = backend; }

SignalAction ActionForSignal(int signal, bool takesRequests) {
    // Tested before takesRequests, so a repeated hangup is passed over even while no requests are
    // taken.
    if (EndSignal != 0) return signal == kHangup ? SignalAction::PassOver : SignalAction::EndNow;
    return takesRequests ? SignalAction::Request : SignalAction::EndNow;
}

void ThrowIfEndRequested() {
    // The exception is raised here, in normal program flow, because one must not leave a signal
    // handler.
    if (EndSignal != 0) throw EndRequested{EndSignal};
}

int NextKey(int timeoutMs, intptr_t wake) {
    Refresh();
    // Fixed once before the loop, so ignored mouse events do not lengthen the wait. Without a time
    // limit the value is not used.
    const long long deadline = timeoutMs < 0 ? 0 : Milliseconds() + timeoutMs;
    for (;;) {
        ThrowIfEndRequested();
        QueuedKey k;
        if (Console.backend == Backend::Headless) {
            // Waiting on an empty script would never end.
            if (Console.queue.empty()) throw KeysExhausted{};
            k = std::move(Console.queue.front());
            // Taken off the queue before it is handled, so an action may itself queue more input.
            Console.queue.pop_front();
            if (k.kind == QueuedKey::Action) {
                k.action();
                Refresh();
                continue;
            }
            if (k.kind == QueuedKey::Tick) {
                // A tick ends a timed wait at its deadline and a wake-only wait at once; a plain
                // wait for a key skips it.
                if (timeoutMs < 0 && wake < 0) continue;
                if (timeoutMs < 0) return Key::None;  // what woke the wait
                Console.headlessClock = std::max(Console.headlessClock, deadline);
                return Key::None;
            }
            if (k.kind == QueuedKey::Delay) {
                // A timed wait that runs out on the way ends at its deadline; the rest of the
                // time passes in what waits next.
                if (timeoutMs >= 0 && Console.headlessClock + k.delayMs >= deadline) {
                    // Example: a delay of 250 at clock 0 meets a wait of 100. The wait ends at 100
                    // and 150 goes back to the front; a second such wait ends at 200 and leaves
                    // 50.
                    k.delayMs -= deadline - Console.headlessClock;
                    Console.headlessClock = deadline;
                    if (k.delayMs > 0) Console.queue.push_front(std::move(k));
                    return Key::None;
                }
                Console.headlessClock += k.delayMs;
                if (timeoutMs < 0 && wake >= 0) return Key::None;  // time the system may have told of a change in
                continue;
            }
        } else {
            // What is left of the time after mouse events that gave no key.
            int left = timeoutMs < 0 ? -1 : static_cast<int>(std::max(0LL, deadline - Milliseconds()));
            TermKey t = TerminalKey(left, wake);
            // A signal may have cut the wait short; without this second check it would look like a
            // timeout.
            ThrowIfEndRequested();
            if (t.key == Key::None && t.button == 0) return Key::None;
            k = Press(t.key, t.mouseRow, t.mouseCol, t.button);
        }
        if (k.button == 0) {
            // Position 0 tells the caller that the key came from the keyboard and not from a
            // click.
            Console.mouseRow = Console.mouseCol = 0;
            return k.key;
        }
        if (!Console.mouseOn) continue;
        if (k.button == 3) {
            int key = MovementKey(k.mouseRow, k.mouseCol);
            if (key == 0) continue;
            Console.mouseRow = Console.mouseCol = 0;
            return key;
        }
        // A click also moves the reference point for MovementKey: after a click on row 5, moving
        // to row 6 gives Down.
        Console.moveRow = k.mouseRow;
        Console.moveCol = k.mouseCol;
        Console.mouseRow = k.mouseRow;
        Console.mouseCol = k.mouseCol;
        return k.button == 1 ? Console.leftKey : Console.rightKey;
    }
}

}  // namespace detail

void EndProgram(int code) {
    // Thrown so that the caller of a headless run gets the code back and the process lives on.
    if (Console.backend == Backend::Headless) throw ProgramEnded{code};
    RestoreTerminal();
    detail::PrintFinalScreen();
    dos::RunStuffedText();
    // std::exit does not unwind the stack, so destructors of the callers' local objects do not
    // run.
    std::exit(dos::NoteEndStatus(code));
}

}  // namespace ui
