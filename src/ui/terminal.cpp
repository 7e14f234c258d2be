// The terminal backend: ncurses with wide characters, the 16 DOS colours and DOS key codes.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/dos.h"
#include "platform/text.h"
#include "ui/internal.h"
#include "ui/screen.h"
#include "ui/scroll_output.h"
#include "ui/size_message.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

struct TerminalState {
    bool active = false;
    bool everStarted = false;
    SCREEN* screen = nullptr;
    Cell shown[kRows][kCols];
    bool shownValid = false;
    int cursorRow = -1, cursorCol = -1;  // the cursor as last shown
    bool tooSmall = false;
    int colourMode = 0;  // 0 none, 8 eight colours with bold for bright, 16 sixteen colours
    attr_t greyText = A_UNDERLINE;  // without colour: grey text on a bar, A_DIM where there is one
    bool utf8 = false;  // the locale is UTF-8: every glyph is written as itself
    bool pairReady[257] = {};
    bool scrollOutput = false;  // a one-row scroll goes out as the terminal's own scroll
    detail::ScrollTerminal scrollTerminal;
    bool cursesAtHome = false;  // curses was told of the cursor in the top left corner since it last wrote
};
TerminalState Terminal;

// The window-size request that xterm and its kin honour, sent at most once a run, and the
// size to ask back for at the end (formatted beforehand, so that a signal handler can send it).
struct SizeRequest {
    bool asked = false;
    char giveBack[32] = {};
    int giveBackLength = 0;
};
SizeRequest Request;

std::string GrowWays() { return GrowTerminalWays(std::getenv("TERM"), std::getenv("TMUX") != nullptr); }

std::string CannotUseMessage() {
    const char* term = std::getenv("TERM");
    return std::string("Tankplot cannot use this terminal (TERM=") + (term ? term : "") + ").";
}

void WriteAll(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

// Asks the terminal to grow to at least 80 x 25 and waits up to half a second for it to reach
// at least 80 x 24; true when it did (ws is then its new size). Never asked of a terminal that cannot take it.
bool AskToGrow(winsize& ws) {
    const char* term = std::getenv("TERM");
    if (Request.asked || term == nullptr || *term == 0 || std::strncmp(term, "dumb", 4) == 0) return false;
    Request.asked = true;
    const int rows = std::max<int>(ws.ws_row, kRows), cols = std::max<int>(ws.ws_col, kCols);
    char ask[32];
    const int length = std::snprintf(ask, sizeof ask, "\033[8;%d;%dt", rows, cols);
    WriteAll(ask, static_cast<size_t>(length));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) {
        ::usleep(10000);
        winsize now{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &now) != 0 || now.ws_row < kShortRows || now.ws_col < kCols) continue;
        Request.giveBackLength = std::snprintf(Request.giveBack, sizeof Request.giveBack, "\033[8;%d;%dt",
                                               static_cast<int>(ws.ws_row), static_cast<int>(ws.ws_col));
        ws = now;
        return true;
    }
    return false;
}

// The size the terminal had before it was asked to grow, asked back for once.
void GiveBackSize() {
    if (Request.giveBackLength <= 0) return;
    WriteAll(Request.giveBack, static_cast<size_t>(Request.giveBackLength));
    Request.giveBackLength = 0;
}

// DOS colour numbers to curses colour numbers.
short CursesColour(int dos) {
    static const short kMap[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return static_cast<short>(kMap[dos & 7] + ((dos & 8) ? 8 : 0));
}

void CellStyle(unsigned char attr, attr_t& attrs, short& pair) {
    // The top bit is the blink bit, not a bright background: 176 is black on cyan.
    int fg = attr & 15, bg = (attr >> 4) & 7;
    attrs = A_NORMAL;
    pair = 0;
    if (Terminal.colourMode == 0) {
        // Without colour: a light ground is reverse video (blue, the desktop's, counts as dark),
        // bright text is bold. Grey text on a bar (a greyed item) and coloured text on a dark
        // ground (the highlight bar) must still differ from the plain text beside them.
        const bool lightGround = bg != 0 && bg != 1;
        if (lightGround) attrs |= A_REVERSE;
        if (fg & 8)
            attrs |= A_BOLD;
        else if (lightGround && fg == 7)
            attrs |= Terminal.greyText;
        else if (!lightGround && fg != 0 && fg != 7)
            attrs |= A_BOLD;
        return;
    }
    if (Terminal.colourMode == 16) {
        // Black on grey, the report viewer's, is pair 0, the one curses goes back to after
        // each update: scrolling a report then sends no colours at all.
        if (fg == 0 && bg == 7) return;
        pair = static_cast<short>(1 + fg + 16 * bg);
        if (!Terminal.pairReady[pair]) init_pair(pair, CursesColour(fg), CursesColour(bg));
    } else {
        // Eight colours: a bright foreground is bold, a bright background its dark form. Grey
        // on black falls on pair 0, the terminal's default pair set to those colours.
        pair = static_cast<short>(((fg & 7) ^ 7) + 8 * (bg & 7));
        if (pair != 0 && !Terminal.pairReady[pair]) init_pair(pair, CursesColour(fg & 7), CursesColour(bg & 7));
        if (fg & 8) attrs |= A_BOLD;
    }
    Terminal.pairReady[pair] = true;
}

// Outside a UTF-8 locale the box, shade and arrow characters come from the terminal's own
// line-drawing set (double lines as single ones); 0 for a byte that has no such form.
chtype LineDrawing(unsigned char b) {
    switch (b) {
        case 179: case 186: return ACS_VLINE;
        case 196: case 205: return ACS_HLINE;
        case 180: case 181: case 182: case 185: return ACS_RTEE;
        case 195: case 198: case 199: case 204: return ACS_LTEE;
        case 193: case 202: case 207: case 208: return ACS_BTEE;
        case 194: case 203: case 209: case 210: return ACS_TTEE;
        case 197: case 206: case 215: case 216: return ACS_PLUS;
        case 191: case 183: case 184: case 187: return ACS_URCORNER;
        case 217: case 188: case 189: case 190: return ACS_LRCORNER;
        case 192: case 200: case 211: case 212: return ACS_LLCORNER;
        case 218: case 201: case 213: case 214: return ACS_ULCORNER;
        case 176: case 177: return ACS_CKBOARD;
        case 178: case 219: case 220: case 221: case 222: case 223: return ACS_BLOCK;
        case 24: case 30: return ACS_UARROW;
        case 25: case 31: return ACS_DARROW;
        case 26: case 16: return ACS_RARROW;
        case 27: case 17: return ACS_LARROW;
        case 4: return ACS_DIAMOND;
        case 7: case 249: case 250: case 254: return ACS_BULLET;
        case 156: return ACS_STERLING;
        case 227: return ACS_PI;
        case 241: return ACS_PLMINUS;
        case 242: return ACS_GEQUAL;
        case 243: return ACS_LEQUAL;
        case 248: return ACS_DEGREE;
        default: return 0;
    }
}

void PutGlyph(int row, int col, const Cell& c) {
    wchar_t wc[2] = {static_cast<wchar_t>(text::GlyphOf(c.ch)), 0};
    if (c.ch == 0) wc[0] = L' ';
    attr_t attrs;
    short pair;
    CellStyle(c.attr, attrs, pair);
    if (!Terminal.utf8 && (c.ch < 32 || c.ch >= 127)) {
        char mb[MB_LEN_MAX];
        chtype narrow = c.ch == 0 ? ' ' : LineDrawing(c.ch);
        if (narrow == 0 && std::wctomb(mb, wc[0]) <= 0) narrow = '?';  // the locale has no such letter
        if (narrow != 0) {
            mvaddch(row, col, narrow | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
            return;
        }
    }
    cchar_t cc;
    setcchar(&cc, wc, attrs, pair, nullptr);
    mvadd_wch(row, col, &cc);
}

// A cell as the bytes of its glyph, for a cell in curses' own attributes after an update (the
// terminal's current ones) with a glyph one column wide.
bool PlainGlyph(const Cell& c, std::string& out) {
    attr_t attrs;
    short pair;
    CellStyle(c.attr, attrs, pair);
    if (attrs != A_NORMAL || pair != 0) return false;
    if (c.ch == 0) {
        out += ' ';
        return true;
    }
    if (::wcwidth(static_cast<wchar_t>(text::GlyphOf(c.ch))) != 1) return false;
    out += text::Utf8(std::string(1, static_cast<char>(c.ch)));
    return true;
}

bool CapabilityIs(const char* name, const char* value) {
    const char* cap = tigetstr(const_cast<char*>(name));
    return cap != nullptr && cap != reinterpret_cast<char*>(-1) && std::strcmp(cap, value) == 0;
}

// The scroll's own bytes need the VT100's margins, scroll region and cursor moves, and a scroll
// that fills with the current colours where curses' pair 0 is not the terminal's default.
// GNU screen (STY) fills with the default colours unless told otherwise whatever TERM says,
// and keeps the delayed wrap of the last column through cursor moves: a TERM of its own
// (screen..., also reached over ssh) gets only cursor moves that are sure everywhere.
bool ScrollOutputFits() {
    return Terminal.utf8 && std::getenv("STY") == nullptr && tigetflag(const_cast<char*>("am")) == 1 &&
           tigetflag(const_cast<char*>("xenl")) == 1 &&
           (Terminal.colourMode == 0 || tigetflag(const_cast<char*>("bce")) == 1) &&
           CapabilityIs("csr", "\033[%i%p1%d;%p2%dr") && CapabilityIs("cup", "\033[%i%p1%d;%p2%dH") &&
           CapabilityIs("ind", "\n") && CapabilityIs("ri", "\033M");
}

// Curses is told that the terminal shows what stdscr holds, after bytes written past it. The
// rows are first marked unknown, which also drops what curses' scroll detection remembers of
// them, so that the next update compares cells and finds nothing to write.
void CursesSeesStdscr() {
    redrawwin(stdscr);
    cchar_t row[kCols + 1];
    for (int r = 0; r < kRows; ++r) {
        mvwin_wchnstr(stdscr, r, 0, row, kCols);
        mvwadd_wchnstr(curscr, r, 0, row, kCols);
    }
}

void ShowTooSmall() {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    attr_t attrs;
    short pair;
    CellStyle(7, attrs, pair);  // grey on black, whatever pair 0 is
    bkgdset(static_cast<chtype>(' ') | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
    erase();
    std::string msg = TooSmallLine(cols, rows, ScreenRows());
    for (int r = 0; r < rows && !msg.empty(); ++r) {
        std::string part = msg.substr(0, static_cast<size_t>(cols));
        msg.erase(0, part.size());
        mvaddstr(r, 0, part.c_str());
    }
    bkgdset(' ');
    curs_set(0);
    Terminal.cursesAtHome = false;
    refresh();
}

void CheckSize() {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    Terminal.tooSmall = rows < ScreenRows() || cols < kCols;
    Terminal.shownValid = false;
    if (Terminal.tooSmall) {
        ShowTooSmall();
    } else {
        clearok(curscr, TRUE);
        detail::TerminalFlush();
    }
}

void OnFatalSignal(int sig) {
    RestoreTerminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Set while the toolkit runs on the terminal: an ending signal is then a request that the main
// loop ends the program as File Exit does; before and after it ends the program at once.
volatile std::sig_atomic_t TakesEndRequests = 0;

void OnEndSignal(int sig) {
    switch (detail::ActionForSignal(sig, TakesEndRequests != 0)) {
        case detail::SignalAction::Request: RequestEnd(sig); break;
        case detail::SignalAction::PassOver: break;
        case detail::SignalAction::EndNow: OnFatalSignal(sig); break;
    }
}

// Without SA_RESTART, so that the wait for a key returns at once.
void CatchEndSignal(int sig) {
    struct sigaction sa {};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(sig, &sa, nullptr);
}

void RestoreAtExit() { RestoreTerminal(); }

// The user's locale as it is: a UTF-8 one shows every glyph, any other the letters it has and
// the terminal's line-drawing set for the rest, rather than UTF-8 bytes it would show as noise.
bool LocaleIsUtf8() {
    std::setlocale(LC_ALL, "");
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

int MapFunctionKey(int k) {
    switch (k) {
        case KEY_UP: return Key::Up;
        case KEY_DOWN: return Key::Down;
        case KEY_LEFT: return Key::Left;
        case KEY_RIGHT: return Key::Right;
        case KEY_PPAGE: return Key::PgUp;
        case KEY_NPAGE: return Key::PgDn;
        case KEY_HOME: case KEY_A1: case KEY_FIND: return Key::Home;
        case KEY_END: case KEY_C1: case KEY_SELECT: return Key::End;
        case KEY_A3: return Key::PgUp;
        case KEY_C3: return Key::PgDn;
        case KEY_IC: return Key::Insert;
        case KEY_DC: return Key::Delete;
        case KEY_BTAB: return Key::ShiftTab;
        case KEY_BACKSPACE: return Key::Backspace;
        case KEY_ENTER: return Key::Enter;
        default: break;
    }
    for (int n = 1; n <= 10; ++n)
        if (k == KEY_F(n)) return Key::F(n);
    return 0;
}

// Key sequences that terminals (and tmux) send for the keys of the PC keyboard whatever TERM
// says (vt100 describes none of them), so that a PgDn never arrives as Esc followed by letters.
void DefineCommonKeys() {
    static const std::pair<const char*, int> kKeys[] = {
        {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
        {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
        {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC},
        {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
        {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
        {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
        {"\033OP", KEY_F(1)},  {"\033OQ", KEY_F(2)},  {"\033OR", KEY_F(3)},  {"\033OS", KEY_F(4)},
        {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)},
        {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
        {"\033[Z", KEY_BTAB},
    };
    for (const auto& [seq, code] : kKeys)
        if (key_defined(seq) == 0) define_key(seq, code);
}

// After an Esc: the rest of a key sequence that no description names (Ctrl and an arrow, a
// key of another keyboard) is read and dropped, so that it is never taken as Esc and letters.
// True when one was dropped; a lone Esc, or Esc and another key, is left as it came.
bool DropUnknownSequence() {
    wint_t c = 0;
    timeout(0);
    int r = get_wch(&c);
    if (r == ERR) return false;
    if (r == KEY_CODE_YES || (c != L'[' && c != L'O')) {
        r == KEY_CODE_YES ? ungetch(static_cast<int>(c)) : unget_wch(static_cast<wchar_t>(c));
        return false;
    }
    // The rest of a sequence comes at once; a short wait covers a slow line.
    timeout(50);
    if (c == L'O') {
        get_wch(&c);
        return true;
    }
    // CSI: parameter and intermediate bytes, then one final byte.
    for (int n = 0; n < 32; ++n) {
        r = get_wch(&c);
        if (r != OK || c < 0x20 || c > 0x7e) {
            if (r == KEY_CODE_YES) ungetch(static_cast<int>(c));
            return true;
        }
        if (c >= 0x40) return true;
    }
    return true;
}

}  // namespace

bool StartTerminal(std::string& why) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        why = "Tankplot needs a terminal.";
        return false;
    }
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && (ws.ws_row < kShortRows || ws.ws_col < kCols) &&
        !AskToGrow(ws)) {
        why = TooSmallMessage(ws.ws_col, ws.ws_row, GrowWays());
        return false;
    }
    const bool utf8 = LocaleIsUtf8();
    if (!std::getenv("ESCDELAY")) setenv("ESCDELAY", "25", 1);
    const bool started = Terminal.everStarted;
    Terminal = TerminalState{};
    Terminal.everStarted = started;
    Terminal.utf8 = utf8;
    Terminal.screen = newterm(nullptr, stdout, stdin);
    if (!Terminal.screen) {
        GiveBackSize();
        why = CannotUseMessage();
        return false;
    }
    set_term(Terminal.screen);
    // A terminal that cannot place the cursor (TERM=dumb, a printing terminal) cannot show a screen.
    const char* cup = tigetstr(const_cast<char*>("cup"));
    if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
        endwin();
        delscreen(Terminal.screen);
        Terminal.screen = nullptr;
        GiveBackSize();
        why = CannotUseMessage();
        return false;
    }
    Terminal.active = true;
    if (!Terminal.everStarted) {
        std::atexit(RestoreAtExit);
        for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) std::signal(sig, OnFatalSignal);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) CatchEndSignal(sig);
    }
    Terminal.everStarted = true;
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    if (rows < kShortRows || cols < kCols) {
        RestoreTerminal();
        why = TooSmallMessage(cols, rows, GrowWays());
        return false;
    }
    SetScreenRows(rows >= kRows ? kRows : kShortRows);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    DefineCommonKeys();
    intrflush(stdscr, FALSE);
    // Every update is written whole, keys waiting or not: the cells kept as shown, and the
    // scroll's own bytes made from them, are then what the terminal shows.
    typeahead(-1);
    set_escdelay(25);
    curs_set(0);
    if (has_colors() && start_color() == OK) {
        // Pairs 1 + fg + 16 x bg (bg 0 to 7), and pair 0 as black on grey.
        if (COLORS >= 16 && COLOR_PAIRS > 128 && assume_default_colors(COLOR_BLACK, COLOR_WHITE) == OK)
            Terminal.colourMode = 16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64 && assume_default_colors(COLOR_WHITE, COLOR_BLACK) == OK)
            Terminal.colourMode = 8;
    }
    if (term_attrs() & A_DIM) Terminal.greyText = A_DIM;
    Terminal.scrollOutput = ScrollOutputFits();
    const char* term = std::getenv("TERM");
    Terminal.scrollTerminal.lastColumnMoves = term == nullptr || std::strncmp(term, "screen", 6) != 0;
    Terminal.scrollTerminal.repeats = CapabilityIs("rep", "%p1%c\033[%p2%{1}%-%db");
    // tmux, whatever TERM says, repeats only an ASCII character.
    Terminal.scrollTerminal.repeatsOnlyAscii = std::getenv("TMUX") != nullptr;
    mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON3_PRESSED | BUTTON3_CLICKED | BUTTON4_PRESSED |
                  BUTTON5_PRESSED | REPORT_MOUSE_POSITION,
              nullptr);
    mouseinterval(0);
    detail::SetBackend(Backend::Terminal);
    clearok(curscr, TRUE);
    Terminal.cursesAtHome = false;
    detail::TerminalFlush();
    TakesEndRequests = 1;
    return true;
}

void RestoreTerminal() {
    TakesEndRequests = 0;
    if (!Terminal.active) return;
    Terminal.active = false;
    curs_set(1);
    endwin();
    std::fflush(stdout);
    GiveBackSize();
}

namespace detail {

void TerminalFlush() {
    if (!Terminal.active || Terminal.tooSmall) return;
    const Screen& s = TheScreen();
    const bool hidden = s.cursorRow < 1 || s.cursorCol < 1;
    std::string scroll;
    if (Terminal.scrollOutput && Terminal.shownValid && hidden && (Terminal.cursorRow < 1 || Terminal.cursorCol < 1) &&
        std::memcmp(Terminal.shown, s.cells, sizeof s.cells) != 0)
        scroll = ScrollOutput(Terminal.shown, s.cells, Terminal.scrollTerminal, PlainGlyph);
    bool changed = !Terminal.shownValid;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const Cell& cell = s.cells[r][c];
            Cell& old = Terminal.shown[r][c];
            if (Terminal.shownValid && old.ch == cell.ch && old.attr == cell.attr) continue;
            PutGlyph(r, c, cell);
            old = cell;
            changed = true;
        }
    // An unchanged screen sends nothing, so that a timed wait costs no output.
    if (!changed && Terminal.cursorRow == s.cursorRow && Terminal.cursorCol == s.cursorCol) return;
    Terminal.cursorRow = s.cursorRow;
    Terminal.cursorCol = s.cursorCol;
    Terminal.shownValid = true;
    if (!hidden) {
        leaveok(stdscr, FALSE);
        move(s.cursorRow - 1, s.cursorCol - 1);
        curs_set(1);
    } else {
        leaveok(stdscr, TRUE);  // a hidden cursor is not moved back at every update
        curs_set(0);
    }
    if (!scroll.empty()) {
        // Curses, told the screen is already right, writes nothing but what it still held;
        // then the scroll. The scroll leaves the cursor in the top left corner, and curses
        // learns that by moving it there from a few columns on, a carriage return, unless it
        // was told so after an earlier scroll and has written nothing since.
        CursesSeesStdscr();
        refresh();
        std::fwrite(scroll.data(), 1, scroll.size(), stdout);
        if (!Terminal.cursesAtHome) mvcur(0, 8, 0, 0);
        Terminal.cursesAtHome = true;
        std::fflush(stdout);
        return;
    }
    Terminal.cursesAtHome = false;
    refresh();
}

TermKey TerminalKey(int timeoutMs, intptr_t wake) {
    int failures = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    };
    // The end signals and a change of size are held back from the look for a key to the sleep,
    // which lets them in: one that comes just before the sleep still wakes it.
    sigset_t held, open;
    sigemptyset(&held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&held, sig);
    for (;;) {
        pthread_sigmask(SIG_BLOCK, &held, &open);
        if (EndIsRequested()) {
            pthread_sigmask(SIG_SETMASK, &open, nullptr);
            return TermKey{Key::None, 0, 0, 0};
        }
        wint_t wch = 0;
        timeout(0);  // what ncurses holds or the terminal has sent, without waiting
        int r = get_wch(&wch);
        if (r == ERR) {
            const int left = timeoutMs < 0 ? -1 : timeoutMs - elapsed();
            if (timeoutMs >= 0 && left <= 0) {
                pthread_sigmask(SIG_SETMASK, &open, nullptr);
                return TermKey{Key::None, 0, 0, 0};
            }
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {static_cast<int>(wake), POLLIN, 0}};
            timespec until{left / 1000, (left % 1000) * 1000000L};
            const int n = ::ppoll(fds, wake >= 0 ? 2 : 1, left < 0 ? nullptr : &until, &open);
            pthread_sigmask(SIG_SETMASK, &open, nullptr);
            if (n > 0 && wake >= 0 && fds[1].revents != 0) return TermKey{Key::None, 0, 0, 0};
            // A terminal that went away ends the program as its hangup does, whichever of the
            // two comes first: it hung up, or input that is there gives no key, again and again.
            const bool hungUp = n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
            if (hungUp || (n > 0 && fds[0].revents != 0 && ++failures > 100)) {
                RequestEnd(detail::kHangup);
                return TermKey{Key::None, 0, 0, 0};
            }
            if (timeoutMs >= 0 && elapsed() >= timeoutMs) return TermKey{Key::None, 0, 0, 0};
            continue;
        }
        pthread_sigmask(SIG_SETMASK, &open, nullptr);
        failures = 0;
        if (r == KEY_CODE_YES) {
            if (wch == KEY_RESIZE) {
                CheckSize();
                continue;
            }
            if (Terminal.tooSmall) continue;
            if (wch == KEY_MOUSE) {
                MEVENT ev;
                if (getmouse(&ev) != OK) continue;
                if (ev.bstate & (BUTTON4_PRESSED)) return TermKey{Key::Up, 0, 0, 0};
                if (ev.bstate & (BUTTON5_PRESSED)) return TermKey{Key::Down, 0, 0, 0};
                int button = (ev.bstate & REPORT_MOUSE_POSITION)                   ? 3
                             : (ev.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) ? 1
                             : (ev.bstate & (BUTTON3_PRESSED | BUTTON3_CLICKED)) ? 2
                                                                                 : 0;
                if (button == 0) continue;
                return TermKey{0, ev.y + 1, ev.x + 1, button};
            }
            int k = MapFunctionKey(static_cast<int>(wch));
            if (k != 0) return TermKey{k, 0, 0, 0};
            continue;
        }
        if (Terminal.tooSmall) continue;
        if (wch == 27 && DropUnknownSequence()) continue;
        if (wch == L'\n' || wch == L'\r') return TermKey{Key::Enter, 0, 0, 0};
        if (wch == 127 || wch == 8) return TermKey{Key::Backspace, 0, 0, 0};
        if (wch < 128) return TermKey{static_cast<int>(wch), 0, 0, 0};
        int b = text::ByteOf(static_cast<char32_t>(wch));
        if (b > 0) return TermKey{b, 0, 0, 0};
    }
}

void TerminalBeep() {
    if (Terminal.active) beep();
}

void PrintFinalScreen() {
    std::vector<std::string> lines;
    if (!FinalScreenLines(lines)) return;
    // The program cleared its screen before it ended: so does the terminal, and the farewell
    // line is on the top row, as under DOS.
    dos::ClearConsole();
    for (const std::string& row : lines) std::fputs((text::Utf8(row) + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace detail

}  // namespace ui
