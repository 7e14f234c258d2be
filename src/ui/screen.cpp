// The cell screen, backend selection, keys and the headless backend.
#include <cstdlib>
#include <deque>

#include "platform/dos.h"
#include "ui/internal.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

struct QueuedKey {
    int key = 0;
    int mouseRow = 0, mouseCol = 0;
    int button = 0;
};

struct KeyState {
    Screen screen;
    Backend backend = Backend::Headless;
    std::deque<QueuedKey> queue;
    int beeps = 0;
    int sound = 0;
    bool mouseOn = true;
    int leftKey = Key::Enter, rightKey = Key::Esc;
    int mouseRow = 0, mouseCol = 0;
    int moveRow = 0, moveCol = 0;  // where the pointer was last seen, 0 before any mouse event
};
KeyState g;

// Mouse movement acts as the arrow keys: a row up or down, or two columns (a cell is about
// half as wide as it is high) left or right; 0 while the pointer has not moved that far.
int MovementKey(int row, int col) {
    if (g.moveRow == 0) {
        g.moveRow = row;
        g.moveCol = col;
        return 0;
    }
    int key = 0;
    if (row != g.moveRow) {
        key = row < g.moveRow ? Key::Up : Key::Down;
        g.moveRow = row;
    } else if (col <= g.moveCol - 2 || col >= g.moveCol + 2) {
        key = col < g.moveCol ? Key::Left : Key::Right;
        g.moveCol = col;
    }
    return key;
}

}  // namespace

Screen& TheScreen() { return g.screen; }

void PutCell(int row, int col, unsigned char ch, unsigned char attr) {
    if (row < 1 || row > kRows || col < 1 || col > kCols) return;
    g.screen.cells[row - 1][col - 1] = Cell{ch, attr};
}

void PutText(int row, int col, const std::string& cp437, unsigned char attr) {
    for (size_t i = 0; i < cp437.size(); ++i)
        PutCell(row, col + static_cast<int>(i), static_cast<unsigned char>(cp437[i]), attr);
}

void StartHeadless() { g.backend = Backend::Headless; }
Backend CurrentBackend() { return g.backend; }

void Refresh() {
    if (g.backend == Backend::Terminal) detail::TerminalFlush();
}

void QueueKeys(const std::vector<int>& keys) {
    for (int k : keys) g.queue.push_back(QueuedKey{k, 0, 0, 0});
}

void QueueText(const std::string& cp437) {
    for (unsigned char c : cp437) g.queue.push_back(QueuedKey{c, 0, 0, 0});
}

void QueueMouse(int row, int col, bool left) { g.queue.push_back(QueuedKey{0, row, col, left ? 1 : 2}); }
void QueueMouseMove(int row, int col) { g.queue.push_back(QueuedKey{0, row, col, 3}); }

size_t QueuedKeyCount() { return g.queue.size(); }

std::string ScreenRow(int row) {
    std::string s;
    if (row < 1 || row > kRows) return s;
    for (int c = 0; c < kCols; ++c) s += static_cast<char>(g.screen.cells[row - 1][c].ch);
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
    if (row < 1 || row > kRows || col < 1 || col > kCols) return -1;
    return g.screen.cells[row - 1][col - 1].attr;
}

int BeepCount() { return g.beeps; }

void ResetToolkit() {
    Backend keep = g.backend;
    g = KeyState{};
    g.backend = keep;
    detail::ResetWindows();
    detail::ResetMenus();
    detail::ResetForms();
    detail::ResetScroll();
}

int MouseRow() { return g.mouseRow; }
int MouseCol() { return g.mouseCol; }

void WINDINIT(int /*video*/, int sound, int /*third*/) { g.sound = sound; }

void BEEP() {
    ++g.beeps;
    if (g.backend == Backend::Terminal) detail::TerminalBeep();
}

void MOUSEON(int mode) { g.mouseOn = mode != 0; }

void MOUSEKEYS(int leftKey, int rightKey) {
    g.leftKey = leftKey;
    g.rightKey = rightKey;
}

int GETKEY() { return detail::NextKey(); }

namespace detail {

void SetBackend(Backend backend) { g.backend = backend; }

int NextKey() {
    Refresh();
    for (;;) {
        QueuedKey k;
        if (g.backend == Backend::Headless) {
            if (g.queue.empty()) throw KeysExhausted{};
            k = g.queue.front();
            g.queue.pop_front();
        } else {
            TermKey t = TerminalKey();
            k = QueuedKey{t.key, t.mouseRow, t.mouseCol, t.button};
        }
        if (k.button == 0) {
            g.mouseRow = g.mouseCol = 0;
            return k.key;
        }
        if (!g.mouseOn) continue;
        if (k.button == 3) {
            int key = MovementKey(k.mouseRow, k.mouseCol);
            if (key == 0) continue;
            g.mouseRow = g.mouseCol = 0;
            return key;
        }
        g.moveRow = k.mouseRow;
        g.moveCol = k.mouseCol;
        g.mouseRow = k.mouseRow;
        g.mouseCol = k.mouseCol;
        return k.button == 1 ? g.leftKey : g.rightKey;
    }
}

}  // namespace detail

void EndProgram(int code) {
    if (g.backend == Backend::Headless) throw ProgramEnded{code};
    RestoreTerminal();
    detail::PrintFinalScreen();
    dos::RunStuffedText();
    std::exit(code);
}

}  // namespace ui
