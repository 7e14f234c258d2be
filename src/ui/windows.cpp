// Boxes and the numbered windows, the info line, whole-screen writes and message boxes.
#include <algorithm>

#include "platform/text.h"
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui {

namespace detail {

// Copies cells row by row, with a blank Cell for each position off the screen, so the list holds
// width x rows entries even when a box or its shadow hangs over an edge. RestoreArea walks the
// same order and depends on that count.
SavedArea SaveArea(int top, int left, int width, int rows) {
    SavedArea a{top, left, width, rows, {}};
    Screen& s = TheScreen();
    for (int r = top; r < top + rows; ++r)
        for (int c = left; c < left + width; ++c)
            a.cells.push_back(r >= 1 && r <= kRows && c >= 1 && c <= kCols ? s.cells[r - 1][c - 1] : Cell{});
    return a;
}

// The index moves on for every position, on the screen or not, which keeps each saved cell paired
// with the place it came from.
void RestoreArea(const SavedArea& a) {
    size_t i = 0;
    for (int r = a.top; r < a.top + a.rows; ++r)
        for (int c = a.left; c < a.left + a.width; ++c, ++i)
            if (i < a.cells.size()) PutCell(r, c, a.cells[i].ch, a.cells[i].attr);
}

// The 1000 has to come off before the mask: 1031 gives 31, while masking 1031 directly would give
// 7.
unsigned char AttrOf(int colour) {
    if (colour >= 1000) colour -= 1000;
    return static_cast<unsigned char>(colour & 0xFF);
}

// Bit 0x08 is the foreground's intensity, so 1023 becomes 23 and then 31, white on blue.
unsigned char FieldAttrOf(int colour) {
    unsigned char a = AttrOf(colour);
    return colour >= 1000 ? static_cast<unsigned char>(a | 0x08) : a;
}

// Swaps the three-bit foreground and background and drops the bright and blink bits: 31 (white on
// blue) becomes 113 (blue on grey).
unsigned char Reverse(unsigned char attr) {
    return static_cast<unsigned char>(((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
}

// The three helpers pick the decimal digits of the border code apart: 111 gives frame 1, shadow 1
// and a title row.
int FrameKind(const Box& b) { return b.border % 10; }
int ShadowKind(const Box& b) { return b.border / 10 % 10; }
bool TitleRow(const Box& b) { return b.border / 100 % 10 == 1; }

// Gives the box plus its shadow, which is two columns wide and one row high. A box at row 5,
// column 10, 20 wide and 6 high with shadow 3 covers row 4, column 8, 22 x 7. This must agree with
// DrawShadow, or closing a box would leave shaded cells behind.
void CoveredArea(const Box& b, int& top, int& left, int& width, int& rows) {
    top = b.top;
    left = b.left;
    width = b.width;
    rows = b.rows;
    int s = ShadowKind(b);
    if (s == 0 || s > 4) return;
    width += 2;
    rows += 1;
    if (s == 2 || s == 3) left -= 2;
    if (s == 3 || s == 4) top -= 1;
}

// Call this before DrawBox; afterwards the area would already hold the box itself.
SavedArea SaveBox(const Box& b) {
    int t, l, w, r;
    CoveredArea(b, t, l, w, r);
    return SaveArea(t, l, w, r);
}

namespace {

// Shadow: the characters stay, shown dark grey on black.
void Shade(int row, int col) {
    // The cell array is indexed directly below, so a shadow running over the screen's edge has to
    // be dropped here.
    if (row < 1 || row > ScreenRows() || col < 1 || col > kCols) return;
    TheScreen().cells[row - 1][col - 1].attr = 8;
}

// For a box at row 5, column 10, 20 wide and 6 high with shadow 1, the side strip is columns 30
// and 31 in rows 6 to 11, and the edge strip is row 11, columns 12 to 29.
void DrawShadow(const Box& b) {
    int s = ShadowKind(b);
    int top = b.top, left = b.left, bottom = b.top + b.rows - 1, right = b.left + b.width - 1;
    if (s == 0 || s > 4) return;
    bool below = s == 1 || s == 2, rightSide = s == 1 || s == 4;
    int r0 = below ? top + 1 : top - 1, r1 = below ? bottom + 1 : bottom - 1;
    int sideCol = rightSide ? right + 1 : left - 2;
    for (int r = r0; r <= r1; ++r) {
        Shade(r, sideCol);
        Shade(r, sideCol + 1);
    }
    int edgeRow = below ? bottom + 1 : top - 1;
    // The strip is shifted two columns towards the shadow's side. Where it meets the side strip a
    // cell may be shaded twice, which changes nothing.
    int c0 = rightSide ? left + 2 : left - 2, c1 = rightSide ? right : right - 2;
    for (int c = c0; c <= c1; ++c) Shade(edgeRow, c);
}

}  // namespace

// A size of 20 on 80 columns starts at 31. With an odd remainder the spare cell falls on the right
// or at the bottom, and something larger than the screen starts at 1.
int Centre(int pos, int size, int screenSize) {
    if (pos != 100) return pos;
    return std::max(1, (screenSize - size) / 2 + 1);
}

void DrawBox(const Box& b, const std::string& title, unsigned char attr) {
    static const unsigned char kChars[3][8] = {
        // top-left, top-right, bottom-left, bottom-right, horizontal, vertical, tee left, tee right
        {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
        {218, 191, 192, 217, 196, 179, 195, 180},
        {201, 187, 200, 188, 205, 186, 199, 182},
    };
    // Keeps the index inside the table: a frame digit above 2 draws as a double frame.
    int f = std::clamp(FrameKind(b), 0, 2);
    const unsigned char* k = kChars[f];
    int top = b.top, left = b.left, bottom = b.top + b.rows - 1, right = b.left + b.width - 1;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            unsigned char ch = ' ';
            bool edgeRow = r == top || r == bottom, edgeCol = c == left || c == right;
            if (edgeRow && edgeCol)
                ch = r == top ? (c == left ? k[0] : k[1]) : (c == left ? k[2] : k[3]);
            else if (edgeRow)
                ch = k[4];
            else if (edgeCol)
                ch = k[5];
            // Each cell of the box is written, the inside as blanks, so the title can only be
            // drawn after this loop.
            PutCell(r, c, ch, attr);
        }
    bool centred = !title.empty() && title[0] == '@';
    std::string t = centred ? title.substr(1) : title;
    int inner = b.width - 2;
    // A title too long for the inside is cut so that it can't run over the right edge.
    if (static_cast<int>(t.size()) > inner) t.resize(std::max(0, inner));
    int offset = centred ? (inner - static_cast<int>(t.size())) / 2 : 0;
    if (TitleRow(b)) {
        PutText(top + 1, left + 1 + offset, t, attr);
        // The separator is a single line for both frame kinds; the double frame's tees join a
        // double upright to a single line.
        unsigned char sep = f == 0 ? ' ' : 196;
        PutCell(top + 2, left, f == 0 ? ' ' : k[6], attr);
        for (int c = left + 1; c < right; ++c) PutCell(top + 2, c, sep, attr);
        PutCell(top + 2, right, f == 0 ? ' ' : k[7], attr);
    } else if (!t.empty()) {
        PutText(top, left + 1 + offset, t, attr);
    }
    DrawShadow(b);
}

// With a title row the inside starts three rows below the top: a box at row 5 has its first inside
// row at 8, and a height of 6 leaves two inside rows.
int InnerTop(const Box& b) { return b.top + 1 + (TitleRow(b) ? 2 : 0); }
int InnerLeft(const Box& b) { return b.left + 1; }
int InnerWidth(const Box& b) { return std::max(0, b.width - 2); }
int InnerRows(const Box& b) { return std::max(0, b.rows - 2 - (TitleRow(b) ? 2 : 0)); }

}  // namespace detail

namespace {

using detail::Box;

// A window closed without being freed stays defined but not open, keeping its place, title and
// colour. The saved cells in `under` matter only while it is open.
struct Window {
    bool defined = false, open = false;
    Box box;
    std::string title;
    unsigned char attr = 7;
    detail::SavedArea under;
};

struct InfoLine {
    int row = 0, col = 1, width = 0;
    unsigned char attr = 7;
    std::string prefix;
};

// There are 21 slots so that window numbers 1 to 20 index the array directly; slot 0 is not used.
// An open window stands in `order` once.
struct WindowState {
    Window windows[21];
    std::vector<int> order;  // open windows, the active one last
    InfoLine info;
};
WindowState Windows;

bool Valid(int n) { return n >= 1 && n <= 20; }

void Unlist(int n) { Windows.order.erase(std::remove(Windows.order.begin(), Windows.order.end(), n), Windows.order.end()); }

}  // namespace

namespace detail {

// Forgets the windows and the info line settings without touching the screen's cells.
void ResetWindows() { Windows = WindowState{}; }

// When no window is open the arguments are left as they were; PRINTW relies on this for its
// default colour.
bool ActiveBox(Box& box, unsigned char& attr) {
    if (Windows.order.empty()) return false;
    const Window& win = Windows.windows[Windows.order.back()];
    box = win.box;
    attr = win.attr;
    return true;
}

}  // namespace detail

void MAKEWIND(int window, const std::string& title, int row, int col, int width, int rows, int colour,
              int border) {
    if (!Valid(window)) return;
    Window& win = Windows.windows[window];
    // A window opened again while open first gives back what it covered. Otherwise its old image
    // would be saved as background, and its number would be listed twice.
    if (win.open) {
        detail::RestoreArea(win.under);
        Unlist(window);
    }
    // Sizes are limited before centring, which depends on them; two is the least that holds a
    // frame's corners.
    width = std::clamp(width, 2, kCols);
    rows = std::clamp(rows, 2, kRows);
    win.box = Box{detail::Centre(row, rows, kRows), detail::Centre(col, width, kCols), width, rows, border};
    win.title = title;
    win.attr = detail::AttrOf(colour);
    // The save must come before the drawing, and it includes the shadow's cells.
    win.under = detail::SaveBox(win.box);
    win.defined = win.open = true;
    detail::DrawBox(win.box, title, win.attr);
    Windows.order.push_back(window);
}

void PRINTW(const std::string& text, int row, int col) {
    Box b;
    unsigned char attr = 7;
    // With no window open the row and column count as screen positions, and the text is grey on
    // black.
    if (!detail::ActiveBox(b, attr)) {
        PutText(row, col, text, attr);
        return;
    }
    int inner = detail::InnerWidth(b), rows = detail::InnerRows(b);
    int len = static_cast<int>(text.size());
    // In a window 20 wide the inside is 18, so a text of 7 characters starts at column 6.
    if (col == 100) col = std::max(1, (inner - len) / 2 + 1);
    if (row == 100) row = std::max(1, (rows + 1) / 2);
    // One row below the inside is the bottom frame row; a line there replaces the frame's edge.
    if (row < 1 || row > rows + 1 || col < 1) return;
    int screenRow = detail::InnerTop(b) + row - 1;
    // Text beyond the inside's width is cut, not wrapped, so the right frame edge survives.
    for (int i = 0; i < len && col + i <= inner; ++i)
        PutCell(screenRow, detail::InnerLeft(b) + col - 1 + i, static_cast<unsigned char>(text[i]), attr);
}

// Puts back the cells as they were when the window was opened or last moved. Overlapping windows
// therefore need closing in reverse order, or an older image overwrites a newer one. The last
// window left in the list becomes the active one.
void CLOSWIND(int window, int freeFlag) {
    if (!Valid(window)) return;
    Window& win = Windows.windows[window];
    if (win.open) detail::RestoreArea(win.under);
    win.open = false;
    Unlist(window);
    if (freeFlag) win = Window{};
}

void KILLWIND(int window) {
    if (!Valid(window)) return;
    Unlist(window);
    // The saved cells go too, so the covered area can't be restored afterwards.
    Windows.windows[window] = Window{};
}

void CLRWIND() {
    Box b;
    unsigned char attr;
    if (!detail::ActiveBox(b, attr)) return;
    for (int r = 0; r < detail::InnerRows(b); ++r)
        for (int c = 0; c < detail::InnerWidth(b); ++c)
            PutCell(detail::InnerTop(b) + r, detail::InnerLeft(b) + c, ' ', attr);
}

void WINDATTR(int colour) {
    if (Windows.order.empty()) return;
    Window& win = Windows.windows[Windows.order.back()];
    // Storing the colour makes later PRINTW and CLRWIND calls use it. The frame keeps its old
    // colour until MOVEWIND redraws it.
    win.attr = detail::AttrOf(colour);
    Screen& s = TheScreen();
    for (int r = 0; r < detail::InnerRows(win.box); ++r)
        for (int c = 0; c < detail::InnerWidth(win.box); ++c) {
            int row = detail::InnerTop(win.box) + r, col = detail::InnerLeft(win.box) + c;
            if (row >= 1 && row <= ScreenRows() && col >= 1 && col <= kCols) s.cells[row - 1][col - 1].attr = win.attr;
        }
}

void MOVEWIND(int window, int row, int col, int width, int rows) {
    if (!Valid(window)) return;
    Window& win = Windows.windows[window];
    width = std::clamp(width, 2, kCols);
    rows = std::clamp(rows, 2, kRows);
    Box moved{detail::Centre(row, rows, kRows), detail::Centre(col, width, kCols), width, rows, win.box.border};
    if (!win.open) {
        // A window not on screen only takes its new place for later use.
        win.box = moved;
        return;
    }
    // The old place is restored before the new one is saved, since the two may overlap. Only the
    // frame, title and blank inside are redrawn, so the caller must print the contents again. The
    // window's rank in `order` does not change.
    detail::RestoreArea(win.under);
    win.box = moved;
    win.under = detail::SaveBox(win.box);
    detail::DrawBox(win.box, win.title, win.attr);
}

// Numbers outside 1 to 20 count as not defined; a window closed without being freed still counts
// as defined.
bool NOWIND(int window) { return !Valid(window) || !Windows.windows[window].defined; }

// Windows stay listed as open, so closing one later would put its saved cells onto the cleared
// screen.
void CLEARSCREEN(int colour) {
    unsigned char attr = detail::AttrOf(colour);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) PutCell(r, c, ' ', attr);
}

void PRINTAT(const std::string& text, int row, int col, int colour) {
    PutText(row, col, text, detail::AttrOf(colour));
}

// Draws nothing itself; the settings take effect at the next INFOLINE.
void SETINFO(int row, int col, int width, int colour) {
    Windows.info.row = row;
    Windows.info.col = col;
    Windows.info.width = width;
    Windows.info.attr = detail::AttrOf(colour);
}

void INFOPFX(const std::string& prefix) { Windows.info.prefix = prefix; }

void INFOLINE(const std::string& text) {
    // The width is 0 until SETINFO sets it, so earlier calls show nothing.
    if (Windows.info.width <= 0) return;
    std::string line = Windows.info.prefix + text;
    // Cuts a long text and pads a short one, so blanks wipe out what a longer previous text left.
    line.resize(static_cast<size_t>(Windows.info.width), ' ');
    PutText(Windows.info.row, Windows.info.col, line, Windows.info.attr);
}

namespace {

// The lines of a prompt wider than a box on the screen can be: as few lines as the width
// allows, as even as they can be, broken at blanks (a word too long for a line is cut).
std::vector<std::string> PromptLines(const std::string& prompt, size_t widest) {
    auto wrap = [&](size_t limit) {
        std::vector<std::string> lines;
        size_t from = 0;
        while (from < prompt.size()) {
            size_t end = std::min(prompt.size(), from + limit);
            if (end < prompt.size()) {
                // The search includes the character just after the limit, so a line may fill the
                // limit exactly when a blank follows it.
                size_t blank = prompt.rfind(' ', end);
                // A blank at or before the line's start would give an empty line and no progress;
                // then the word is cut at the limit instead.
                if (blank != std::string::npos && blank > from) end = blank;
            }
            lines.push_back(prompt.substr(from, end - from));
            from = end;
            while (from < prompt.size() && prompt[from] == ' ') ++from;
        }
        return lines;
    };
    if (prompt.size() <= widest) return {prompt};
    const std::vector<std::string> fewest = wrap(widest);
    // Starts at the length divided by the line count, rounded up, and widens until the text fits
    // in no more lines than the fewest. For 100 characters and a widest line of 76 that is two
    // lines, tried from 50 upwards.
    for (size_t limit = (prompt.size() + fewest.size() - 1) / fewest.size(); limit < widest; ++limit) {
        std::vector<std::string> even = wrap(limit);
        if (even.size() <= fewest.size()) return even;
    }
    return fewest;
}

}  // namespace

void GETANS(const std::string& prompt, const std::string& valid, std::string& answer, int row, int col,
            int colour, int border) {
    // The four columns are the two frame edges and one blank on each side of the text.
    const std::vector<std::string> lines = PromptLines(prompt, kCols - 4);
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    Box b;
    b.width = std::min(kCols, static_cast<int>(longest) + 4);
    b.rows = 2 + static_cast<int>(lines.size()) + (border / 100 % 10 == 1 ? 2 : 0);
    b.border = border;
    b.top = detail::Centre(row, b.rows, kRows);
    b.left = detail::Centre(col, b.width, kCols);
    unsigned char attr = detail::AttrOf(colour);
    // The box is not entered among the windows, so the active window stays the same during the
    // question.
    detail::SavedArea under = detail::SaveBox(b);
    detail::DrawBox(b, "", attr);
    for (size_t i = 0; i < lines.size(); ++i)
        PutText(detail::InnerTop(b) + static_cast<int>(i), detail::InnerLeft(b) + 1, lines[i], attr);
    Screen& s = TheScreen();
    int oldRow = s.cursorRow, oldCol = s.cursorCol;
    s.cursorRow = s.cursorCol = 0;
    std::string upperValid = text::Upper(valid);
    // The default must be taken before the loop, because `answer` is overwritten with the result.
    std::string def = text::Upper(answer);
    for (;;) {
        int key = GETKEY();  // an empty test queue leaves the box on screen to be read
        // Tested first, so Esc leaves the box whatever keys are allowed.
        if (key == Key::Esc) {
            answer.assign(1, static_cast<char>(Key::Esc));
            break;
        }
        if (upperValid.empty()) {
            answer.clear();
            break;
        }
        // Enter takes the default only if it is itself an allowed key; otherwise the box keeps
        // waiting.
        if (key == Key::Enter && !def.empty() && upperValid.find(def[0]) != std::string::npos) {
            answer = def.substr(0, 1);
            break;
        }
        // Keys without a character code are multiples of 256, such as 18432 for Up, and must not
        // be cut down to a char. A typed "y" is compared and returned as "Y".
        if (key > 0 && key < 256) {
            char c = text::Upper(std::string(1, static_cast<char>(key)))[0];
            if (upperValid.find(c) != std::string::npos) {
                answer = std::string(1, c);
                break;
            }
        }
    }
    detail::RestoreArea(under);
    s.cursorRow = oldRow;
    s.cursorCol = oldCol;
}

// The empty list of valid keys is what lets any key dismiss the box. A text of 30 characters gives
// a box 34 wide, starting at column 24.
std::string ErrorBox(const std::string& text, int row) {
    std::string answer;
    GETANS(text, "", answer, row, 100, Colour::Error, Border::Shadowed);
    return answer;
}

std::string NoticeBox(const std::string& text, int row) {
    std::string answer;
    GETANS(text, "", answer, row, 100, Colour::Notice, Border::Shadowed);
    return answer;
}

}  // namespace ui
