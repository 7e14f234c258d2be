// The terminal backend on Windows: a screen buffer of the console's own, written cell by cell
// with the 16 DOS colours as they are, and keys and mouse from the console's input records as
// DOS key codes.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef DeleteFile
#undef CopyFile

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/internal.h"
#include "ui/screen.h"
#include "ui/size_message.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

struct ConsoleBackend {
    bool active = false;
    bool everStarted = false;
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;     // the buffer the console showed before
    HANDLE screen = INVALID_HANDLE_VALUE;  // this program's own buffer
    DWORD inMode = 0;
    // The console's own buffer as it was: its size (the scroll-back) and window, put back at the
    // end, whatever the console made of them while this program's buffer was shown.
    CONSOLE_SCREEN_BUFFER_INFO outInfo{};
    bool outInfoKnown = false;
    Cell shown[kRows][kCols];
    bool shownValid = false;
    int cursorRow = -1, cursorCol = -1;
    bool tooSmall = false;
    unsigned long buttons = 0;  // mouse buttons held at the last mouse event
    int repeat = 0;             // further presses of a key held down
    int repeatKey = 0;
};
ConsoleBackend Console;

// Set when the console's control handler asks the program to end, to wake the wait for a key.
HANDLE EndEvent = nullptr;

// How a Windows console grows.
const char* const kGrowConsole =
    "set Layout, Window Size in the console window's Properties, or type mode con: cols=80 lines=25";

bool WindowSize(HANDLE h, int& cols, int& rows) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h, &info)) return false;
    cols = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    return true;
}

// The buffer's window at its top left, grown to 80 x 25 where it is smaller than 80 x 24 and the
// screen has room for it (80 x 24 is kept: the screens fit it), and
// the buffer no larger than the window, so that nothing scrolls.
void FitScreenBuffer(HANDLE h) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h, &info)) return;
    const COORD largest = GetLargestConsoleWindowSize(h);
    int cols = info.srWindow.Right - info.srWindow.Left + 1, rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (cols < kCols && largest.X >= kCols) cols = kCols;
    if (rows < kShortRows && largest.Y >= kRows) rows = kRows;
    // The window must fit the buffer at every step: grow the buffer first, then the window.
    const COORD grown{static_cast<SHORT>(std::max<int>(info.dwSize.X, cols)),
                      static_cast<SHORT>(std::max<int>(info.dwSize.Y, rows))};
    SetConsoleScreenBufferSize(h, grown);
    const SMALL_RECT window{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(h, TRUE, &window);
    SetConsoleScreenBufferSize(h, COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)});
}

void WriteText(HANDLE h, const std::wstring& w) {
    DWORD written = 0;
    WriteConsoleW(h, w.data(), static_cast<DWORD>(w.size()), &written, nullptr);
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

void ShowCursor(bool visible) {
    CONSOLE_CURSOR_INFO info;
    if (!GetConsoleCursorInfo(Console.screen, &info)) info.dwSize = 25;
    info.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(Console.screen, &info);
}

void ShowTooSmall(int cols, int rows) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(Console.screen, &info)) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(Console.screen, L' ', cells, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(Console.screen, 7, cells, COORD{0, 0}, &done);
    SetConsoleCursorPosition(Console.screen, COORD{0, 0});
    WriteText(Console.screen, Wide(TooSmallLine(cols, rows, ScreenRows())));
    ShowCursor(false);
}

void CheckSize() {
    int cols = 0, rows = 0;
    if (!WindowSize(Console.screen, cols, rows)) return;
    Console.tooSmall = cols < kCols || rows < ScreenRows();
    Console.shownValid = false;
    if (Console.tooSmall)
        ShowTooSmall(cols, rows);
    else
        detail::TerminalFlush();
}

// The close button, logoff and shutdown end the program as a hangup and SIGTERM do on Linux, and
// Ctrl-Break (or a Ctrl-C event another program sends; typed, Ctrl-C is a key) as SIGINT does:
// the toolkit's end request, which the main loop takes where it waits for a key. This handler
// runs in a thread of its own and must not return before the program has ended, as the system
// ends the process then. A second event but a close ends it at once. While the toolkit does
// not run (a program started from here has the console, or this one is ending) Ctrl-C and
// Ctrl-Break are the other program's, and the rest end this one as the system does.
BOOL WINAPI OnConsoleControl(DWORD type) {
    const bool interrupt = type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT;
    const int signal = detail::ConsoleEventSignal(type);
    const detail::SignalAction action = detail::ActionForSignal(signal, Console.active);
    if (action == detail::SignalAction::PassOver) Sleep(INFINITE);
    if (action == detail::SignalAction::EndNow && EndIsRequested()) ExitProcess(128 + signal);
    if (!Console.active) return interrupt ? TRUE : FALSE;
    RequestEnd(signal);
    SetEvent(EndEvent);
    Sleep(INFINITE);
    return TRUE;
}

void RestoreAtExit() { RestoreTerminal(); }

// The console's own values, as the input rules use them.
namespace console = detail::console;
static_assert(console::VkBack == VK_BACK && console::VkTab == VK_TAB && console::VkReturn == VK_RETURN &&
              console::VkEscape == VK_ESCAPE && console::VkPrior == VK_PRIOR && console::VkNext == VK_NEXT &&
              console::VkEnd == VK_END && console::VkHome == VK_HOME && console::VkLeft == VK_LEFT &&
              console::VkUp == VK_UP && console::VkRight == VK_RIGHT && console::VkDown == VK_DOWN &&
              console::VkInsert == VK_INSERT && console::VkDelete == VK_DELETE && console::VkF1 == VK_F1 &&
              console::VkF10 == VK_F10);
static_assert(console::RightAlt == RIGHT_ALT_PRESSED && console::LeftAlt == LEFT_ALT_PRESSED &&
              console::RightCtrl == RIGHT_CTRL_PRESSED && console::LeftCtrl == LEFT_CTRL_PRESSED &&
              console::Shift == SHIFT_PRESSED);
static_assert(console::CtrlCEvent == CTRL_C_EVENT && console::CtrlBreakEvent == CTRL_BREAK_EVENT &&
              console::CtrlCloseEvent == CTRL_CLOSE_EVENT && console::CtrlLogoffEvent == CTRL_LOGOFF_EVENT &&
              console::CtrlShutdownEvent == CTRL_SHUTDOWN_EVENT);
static_assert(console::LeftButton == FROM_LEFT_1ST_BUTTON_PRESSED && console::RightButton == RIGHTMOST_BUTTON_PRESSED &&
              console::Moved == MOUSE_MOVED && console::Wheeled == MOUSE_WHEELED &&
              console::HorizontallyWheeled == MOUSE_HWHEELED);

// A console whose input can no longer be read is gone: the program ends as at the close button.
detail::TermKey LostConsole() {
    RequestEnd(detail::kHangup);
    return detail::TermKey{Key::None, 0, 0, 0};
}

}  // namespace

bool StartTerminal(std::string& why) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inMode = 0, outMode = 0;
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || !GetConsoleMode(in, &inMode) ||
        !GetConsoleMode(out, &outMode)) {
        why = "Tankplot needs a console window.";
        return false;
    }
    HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (screen == INVALID_HANDLE_VALUE) {
        why = "Tankplot cannot use this console.";
        return false;
    }
    const bool started = Console.everStarted;
    Console = ConsoleBackend{};
    Console.everStarted = started;
    Console.in = in;
    Console.out = out;
    Console.screen = screen;
    Console.inMode = inMode;
    Console.outInfoKnown = GetConsoleScreenBufferInfo(out, &Console.outInfo) != 0;
    if (!EndEvent) EndEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleActiveScreenBuffer(screen);
    Console.active = true;
    if (!Console.everStarted) {
        std::atexit(RestoreAtExit);
        SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    }
    Console.everStarted = true;
    // A console smaller than the screen is asked to grow; its own buffer keeps the size it had.
    FitScreenBuffer(screen);
    int cols = 0, rows = 0;
    WindowSize(screen, cols, rows);
    if (cols < kCols || rows < kShortRows) {
        RestoreTerminal();
        why = TooSmallMessage(cols, rows, kGrowConsole);
        return false;
    }
    SetScreenRows(rows >= kRows ? kRows : kShortRows);
    // No line editing, no echo, Ctrl-C a key; the mouse and size changes as input records.
    SetConsoleMode(in, ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
    ShowCursor(false);
    detail::SetBackend(Backend::Terminal);
    detail::TerminalFlush();
    return true;
}

void RestoreTerminal() {
    if (!Console.active) return;
    Console.active = false;
    SetConsoleMode(Console.in, Console.inMode);
    SetConsoleActiveScreenBuffer(Console.out);
    CONSOLE_SCREEN_BUFFER_INFO now;
    if (Console.outInfoKnown && GetConsoleScreenBufferInfo(Console.out, &now) &&
        (now.dwSize.X != Console.outInfo.dwSize.X || now.dwSize.Y != Console.outInfo.dwSize.Y)) {
        // The buffer may only grow past its window, and the window only fits a buffer: a
        // smaller buffer waits until the window is its own again.
        SetConsoleScreenBufferSize(Console.out, Console.outInfo.dwSize);
        SetConsoleWindowInfo(Console.out, TRUE, &Console.outInfo.srWindow);
        SetConsoleScreenBufferSize(Console.out, Console.outInfo.dwSize);
    }
    CloseHandle(Console.screen);
    Console.screen = INVALID_HANDLE_VALUE;
}

namespace detail {

void TerminalFlush() {
    if (!Console.active || Console.tooSmall) return;
    const Screen& s = TheScreen();
    for (int r = 0; r < kRows; ++r) {
        // One write per row, from its first changed cell to its last.
        int first = kCols, last = -1;
        for (int c = 0; c < kCols; ++c) {
            const Cell& cell = s.cells[r][c];
            const Cell& old = Console.shown[r][c];
            if (Console.shownValid && old.ch == cell.ch && old.attr == cell.attr) continue;
            first = std::min(first, c);
            last = c;
        }
        if (last < 0) continue;
        CHAR_INFO row[kCols];
        for (int c = first; c <= last; ++c) {
            const Cell& cell = s.cells[r][c];
            row[c - first].Char.UnicodeChar = cell.ch == 0 ? L' ' : static_cast<WCHAR>(text::GlyphOf(cell.ch));
            // The console's attribute is the DOS one; the top bit is the blink bit, not a bright
            // background (176 is black on cyan).
            row[c - first].Attributes = static_cast<WORD>(cell.attr & 0x7F);
            Console.shown[r][c] = cell;
        }
        SMALL_RECT area{static_cast<SHORT>(first), static_cast<SHORT>(r), static_cast<SHORT>(last),
                        static_cast<SHORT>(r)};
        WriteConsoleOutputW(Console.screen, row, COORD{static_cast<SHORT>(last - first + 1), 1}, COORD{0, 0},
                            &area);
    }
    Console.shownValid = true;
    if (Console.cursorRow == s.cursorRow && Console.cursorCol == s.cursorCol) return;
    Console.cursorRow = s.cursorRow;
    Console.cursorCol = s.cursorCol;
    if (s.cursorRow >= 1 && s.cursorCol >= 1) {
        SetConsoleCursorPosition(Console.screen,
                                 COORD{static_cast<SHORT>(s.cursorCol - 1), static_cast<SHORT>(s.cursorRow - 1)});
        ShowCursor(true);
    } else {
        ShowCursor(false);
    }
}

TermKey TerminalKey(int timeoutMs, intptr_t wake) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (Console.repeat > 0) {
            --Console.repeat;
            return TermKey{Console.repeatKey, 0, 0, 0};
        }
        if (EndIsRequested()) return TermKey{Key::None, 0, 0, 0};
        DWORD wait = INFINITE;
        if (timeoutMs >= 0) {
            const ULONGLONG spent = GetTickCount64() - start;
            wait = spent >= static_cast<ULONGLONG>(timeoutMs) ? 0 : static_cast<DWORD>(timeoutMs - spent);
        }
        HANDLE handles[3] = {Console.in, EndEvent, reinterpret_cast<HANDLE>(wake)};
        const DWORD woke = WaitForMultipleObjects(wake >= 0 ? 3 : 2, handles, FALSE, wait);
        if (woke == WAIT_TIMEOUT) return TermKey{Key::None, 0, 0, 0};
        if (woke == WAIT_OBJECT_0 + 1) continue;
        if (woke == WAIT_OBJECT_0 + 2) return TermKey{Key::None, 0, 0, 0};  // the handle woke the wait
        if (woke != WAIT_OBJECT_0) return LostConsole();
        INPUT_RECORD rec;
        DWORD got = 0;
        if (!ReadConsoleInputW(Console.in, &rec, 1, &got)) return LostConsole();
        if (got == 0) continue;
        if (rec.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            CheckSize();
            continue;
        }
        if (Console.tooSmall) continue;
        if (rec.EventType == KEY_EVENT) {
            const KEY_EVENT_RECORD& k = rec.Event.KeyEvent;
            if (!k.bKeyDown) continue;
            const int key = ConsoleKeyCode(k.wVirtualKeyCode, k.uChar.UnicodeChar, k.dwControlKeyState);
            if (key == 0) continue;
            Console.repeatKey = key;
            Console.repeat = std::max<int>(0, k.wRepeatCount - 1);
            return TermKey{key, 0, 0, 0};
        }
        if (rec.EventType == MOUSE_EVENT) {
            const MOUSE_EVENT_RECORD& m = rec.Event.MouseEvent;
            TermKey t;
            if (ConsoleMouseKey(m.dwMousePosition.X, m.dwMousePosition.Y, m.dwButtonState, m.dwEventFlags,
                                Console.buttons, t))
                return t;
        }
    }
}

void TerminalBeep() {
    if (Console.active) WriteText(Console.screen, L"\a");
}

void PrintFinalScreen() {
    std::vector<std::string> lines;
    if (!FinalScreenLines(lines)) return;
    // The program cleared its screen before it ended: so does the console, and the farewell
    // line is on the top row, as under DOS.
    dos::ClearConsole();
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    const bool console = GetConsoleMode(out, &mode) != 0;
    for (const std::string& row : lines) {
        if (console) {
            std::wstring w;
            for (unsigned char c : row) w += static_cast<wchar_t>(text::GlyphOf(c));
            WriteText(out, w + L"\r\n");
        } else {
            std::fputs((text::Utf8(row) + "\n").c_str(), stdout);
        }
    }
    std::fflush(stdout);
}

}  // namespace detail

}  // namespace ui
