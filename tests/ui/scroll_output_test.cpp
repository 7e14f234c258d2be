// A one-row scroll as the terminal's own scroll: the bytes, played on a model of a VT100's
// screen (margins, scroll region, delayed wrap), must give the next screen exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "ui/scroll_output.h"

using ui::Cell;
using ui::kCols;
using ui::kRows;
using ui::detail::ScrollOutput;
using ui::detail::ScrollTerminal;

namespace {

using Grid = Cell[kRows][kCols];

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

constexpr unsigned char kPlain = 0x70;  // black on grey, the terminal's current attributes

std::string GlyphBytes(const Cell& c) { return c.ch == 0 ? " " : text::Utf8(std::string(1, static_cast<char>(c.ch))); }

bool PlainGlyph(const Cell& c, std::string& out) {
    if (c.attr != kPlain) return false;
    out += GlyphBytes(c);
    return true;
}

// The screen of a VT100-like terminal: each cell the bytes of its glyph.
class Vt {
public:
    // lastColumnKept: after a glyph in the last column, cursor up and down clear the delayed
    // wrap (DEC, xterm); otherwise it stays pending through them, as GNU screen has it.
    explicit Vt(const Grid& g, bool lastColumnKept = true, bool asciiRepeatOnly = false)
        : kept_(lastColumnKept), asciiRepeatOnly_(asciiRepeatOnly) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) cells_[r][c] = GlyphBytes(g[r][c]);
    }

    void Play(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b) {
                i = Escape(bytes, i + 1);
            } else if (b == '\n') {
                pending_ = false;
                last_.clear();
                LineFeed();
                ++i;
            } else if (b == '\r') {
                pending_ = false;
                last_.clear();
                col_ = 0;
                ++i;
            } else {
                ASSERT_GE(b, 0x20) << "control byte " << int(b);
                const size_t n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
                Glyph(bytes.substr(i, n));
                i += n;
            }
        }
    }

    bool Shows(const Grid& g, std::string& why) const {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (cells_[r][c] != GlyphBytes(g[r][c])) {
                    why = "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + " shows \"" +
                          cells_[r][c] + "\", not \"" + GlyphBytes(g[r][c]) + "\"";
                    return false;
                }
        return true;
    }

private:
    void Glyph(const std::string& g) {
        if (pending_) {
            col_ = 0;
            LineFeed();
            pending_ = false;
        }
        cells_[row_][col_] = last_ = g;
        if (col_ == kCols - 1)
            pending_ = true;
        else
            ++col_;
    }

    void LineFeed() {
        if (row_ == bottom_)
            Scroll(top_, bottom_, 1);
        else if (row_ < kRows - 1)
            ++row_;
    }

    void Scroll(int top, int bottom, int dir) {
        if (dir > 0) {
            for (int r = top; r < bottom; ++r)
                for (int c = 0; c < kCols; ++c) cells_[r][c] = cells_[r + 1][c];
            for (int c = 0; c < kCols; ++c) cells_[bottom][c] = " ";
        } else {
            for (int r = bottom; r > top; --r)
                for (int c = 0; c < kCols; ++c) cells_[r][c] = cells_[r - 1][c];
            for (int c = 0; c < kCols; ++c) cells_[top][c] = " ";
        }
    }

    size_t Escape(const std::string& s, size_t i) {
        if (i < s.size() && (s[i] == 'M' || s[i] == 'D')) {  // reverse index, index
            EXPECT_FALSE(pending_) << "an index or reverse index from the last column, where tmux keeps the wrap";
            last_.clear();
            if (s[i] == 'D')
                LineFeed();
            else if (row_ == top_)
                Scroll(top_, bottom_, -1);
            else if (row_ > 0)
                --row_;
            return i + 1;
        }
        EXPECT_LT(i, s.size());
        EXPECT_EQ(s[i], '[') << "an escape other than CSI, RI and IND";
        std::vector<int> p;
        std::string digits;
        for (++i; i < s.size(); ++i) {
            const char ch = s[i];
            if (ch >= '0' && ch <= '9') {
                digits += ch;
            } else if (ch == ';') {
                p.push_back(digits.empty() ? 0 : std::stoi(digits));
                digits.clear();
            } else {
                if (!digits.empty() || !p.empty()) p.push_back(digits.empty() ? 0 : std::stoi(digits));
                Csi(ch, p);
                return i + 1;
            }
        }
        ADD_FAILURE() << "an unfinished CSI";
        return i;
    }

    static int Param(const std::vector<int>& p, size_t n, int dflt) {
        return n < p.size() && p[n] > 0 ? p[n] : dflt;
    }

    void Csi(char final, const std::vector<int>& p) {
        const bool wasPending = pending_;
        pending_ = false;
        if (final != 'b') last_.clear();  // only a glyph just before is repeated
        switch (final) {
            case 'H':
                row_ = Param(p, 0, 1) - 1;
                col_ = Param(p, 1, 1) - 1;
                break;
            case 'G':
                col_ = Param(p, 0, 1) - 1;
                break;
            case 'C':
                col_ = std::min(kCols - 1, col_ + Param(p, 0, 1));
                break;
            case 'b':  // the last glyph written, again
                EXPECT_FALSE(last_.empty()) << "a repeat with no glyph before it";
                EXPECT_TRUE(!asciiRepeatOnly_ || last_.size() == 1) << "a repeat of " << last_ << " where only ASCII repeats";
                pending_ = wasPending;
                for (int n = Param(p, 0, 1); n > 0; --n) Glyph(last_);
                break;
            case 'A':
                row_ = std::max(row_ >= top_ ? top_ : 0, row_ - Param(p, 0, 1));
                pending_ = wasPending && !kept_;
                break;
            case 'B':
                row_ = std::min(row_ <= bottom_ ? bottom_ : kRows - 1, row_ + Param(p, 0, 1));
                pending_ = wasPending && !kept_;
                break;
            case 'r':
                top_ = Param(p, 0, 1) - 1;
                bottom_ = Param(p, 1, kRows) - 1;
                row_ = col_ = 0;
                break;
            default:
                ADD_FAILURE() << "CSI " << final;
        }
    }

    std::string cells_[kRows][kCols];
    int row_ = 7, col_ = 33;  // anywhere: the bytes may not count on it
    bool pending_ = false;
    std::string last_;  // the glyph written last, for a repeat
    int top_ = 0, bottom_ = kRows - 1;
    bool kept_;
    bool asciiRepeatOnly_;
};

// The detailed report's viewer: a menu bar, a frame, rows 5 to 23 of text with a scroll bar in
// column 80 (arrows at both ends, one thumb), a key line.
struct Viewer {
    std::vector<std::string> lines;

    void Draw(Grid& g, int first) const {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) g[r][c] = Cell{' ', kPlain};
        for (int c = 0; c < kCols; ++c) {
            g[0][c] = Cell{' ', 0x30};  // the menu bar, in colours the bytes may not write
            g[24][c] = Cell{' ', 0x30};
            g[3][c] = g[23][c] = Cell{196, kPlain};
        }
        const int rows = 19, maxFirst = static_cast<int>(lines.size()) - rows;
        const int thumb = 5 + (maxFirst > 0 ? first * 16 / maxFirst : 0);
        for (int r = 4; r <= 22; ++r) {
            g[r][0] = Cell{179, kPlain};
            const size_t n = static_cast<size_t>(first + r - 4);
            const std::string& line = n < lines.size() ? lines[n] : std::string();
            for (size_t c = 0; c < line.size() && c < 78; ++c)
                g[r][1 + c] = Cell{static_cast<unsigned char>(line[c]), kPlain};
            g[r][79] = Cell{static_cast<unsigned char>(r == 4 ? 24 : r == 22 ? 25 : r == thumb ? 219 : 176), kPlain};
        }
    }
};

Viewer Report() {
    Viewer v;
    for (int n = 0; n < 60; ++n) {
        if (n % 7 == 3) {
            v.lines.push_back("");  // blank rows, alike, one after another
            v.lines.push_back("");
        }
        if (n % 11 == 5) v.lines.push_back(std::string(76, static_cast<char>(205)));
        v.lines.push_back("     - To Waypoint " + std::to_string(n) + " : 82 miles.  Avg. altitude: 6500      Speed: 450");
        v.lines.push_back("       Fuel Required : " + std::to_string(1000 + n) + " lbs.");
    }
    return v;
}

// The terminals the bytes are made for: xterm's kind without and with the repeat, and GNU
// screen's, which keeps the delayed wrap through cursor moves and has no repeat.
const ScrollTerminal kTerminals[] = {{true, false, false}, {true, true, false}, {true, true, true}, {false, false, false}};

std::string Named(const ScrollTerminal& t) {
    return std::string(t.lastColumnMoves ? "" : ", wrap kept pending") +
           (!t.repeats ? "" : t.repeatsOnlyAscii ? ", with the repeat of ASCII" : ", with the repeat");
}

void ExpectScrollGives(const Grid& shown, const Grid& next, const ScrollTerminal& terminal, const std::string& what) {
    const std::string bytes = ScrollOutput(shown, next, terminal, PlainGlyph);
    ASSERT_FALSE(bytes.empty()) << what << ": no scroll";
    // Resetting the region puts the cursor in the top left corner: nothing after it.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\033[r") << what;
    Vt vt(shown, terminal.lastColumnMoves, terminal.repeatsOnlyAscii);
    vt.Play(bytes);
    std::string why;
    EXPECT_TRUE(vt.Shows(next, why)) << what << ": " << why;
}

}  // namespace

TEST(ScrollOutput, EveryRowOfAReportUpAndDownOnBothKindsOfTerminal) {
    const Viewer v = Report();
    const int maxFirst = static_cast<int>(v.lines.size()) - 19;
    for (const ScrollTerminal& terminal : kTerminals)
        for (int first = 0; first < maxFirst; ++first) {
            Grid a, b;
            v.Draw(a, first);
            v.Draw(b, first + 1);
            const std::string at = "from line " + std::to_string(first + 1) + Named(terminal);
            ExpectScrollGives(a, b, terminal, "Down " + at);
            ExpectScrollGives(b, a, terminal, "Up " + at);
        }
    // Alike rows may pass for a scroll where the report moved further; if bytes come, they
    // must still give the screen.
    for (int jump : {2, 3, 19})
        for (int first = 0; first + jump <= maxFirst; ++first) {
            Grid a, b;
            v.Draw(a, first);
            v.Draw(b, first + jump);
            for (const auto& [from, to] : {std::pair<Grid*, Grid*>{&a, &b}, {&b, &a}}) {
                const std::string bytes = ScrollOutput(*from, *to, ScrollTerminal{true, true}, PlainGlyph);
                if (bytes.empty()) continue;
                Vt vt(*from);
                vt.Play(bytes);
                std::string why;
                EXPECT_TRUE(vt.Shows(*to, why)) << jump << " rows from line " << first + 1 << ": " << why;
            }
        }
}

TEST(ScrollOutput, BytesOfOneScrollWithTheScrollBar) {
    Viewer v;
    for (int n = 1; n <= 60; ++n) v.lines.push_back("Line " + std::to_string(n));
    Grid a, b;
    v.Draw(a, 0);
    v.Draw(b, 1);  // the thumb stays on row 6
    // Scroll rows 5 to 23; the new row 23; the arrow that went up to row 22 becomes track, the
    // thumb that went up under the top arrow comes back to row 6.
    EXPECT_EQ(ScrollOutput(a, b, ScrollTerminal{true}, PlainGlyph),
              "\033[5;23r\033[23H\n\xe2\x94\x82Line 20\033[80G\xe2\x86\x93\033[A\xe2\x96\x91\033[17A\xe2\x86\x91\033[B"
              "\xe2\x96\x88\033[r");
    // Where cursor moves from the last column are not sure to keep it, each such cell is
    // addressed whole.
    EXPECT_EQ(ScrollOutput(a, b, ScrollTerminal{false}, PlainGlyph),
              "\033[5;23r\033[23H\n\xe2\x94\x82Line 20\033[80G\xe2\x86\x93\033[5;80H\xe2\x86\x91\033[6;80H"
              "\xe2\x96\x88\033[22;80H\xe2\x96\x91\033[r");
    // A row of one box character: the character once and 75 more by the repeat, the two blanks
    // before the arrow written over rather than skipped; a few cells apart, a skip forward.
    v.lines[19] = std::string(76, static_cast<char>(205));
    v.Draw(b, 1);
    EXPECT_EQ(ScrollOutput(a, b, ScrollTerminal{true, true}, PlainGlyph),
              "\033[5;23r\033[23H\n\xe2\x94\x82\xe2\x95\x90\033[75b  \xe2\x86\x93\033[A\xe2\x96\x91\033[17A\xe2\x86\x91"
              "\033[B\xe2\x96\x88\033[r");
    const std::string boxRow = ScrollOutput(a, b, ScrollTerminal{true, true, true}, PlainGlyph);
    EXPECT_EQ(boxRow.substr(0, 16 + 3 * 76), "\033[5;23r\033[23H\n\xe2\x94\x82" + Repeated("\xe2\x95\x90", 76))
        << "where only ASCII repeats";
    v.lines[19] = std::string(40, '-');
    v.Draw(b, 1);
    EXPECT_EQ(ScrollOutput(a, b, ScrollTerminal{true, true, true}, PlainGlyph),
              "\033[5;23r\033[23H\n\xe2\x94\x82-\033[39b\033[80G\xe2\x86\x93\033[A\xe2\x96\x91\033[17A\xe2\x86\x91"
              "\033[B\xe2\x96\x88\033[r");
    v.lines[19] = "ABCDEFGHIJ      K";
    v.Draw(b, 1);
    EXPECT_EQ(ScrollOutput(a, b, ScrollTerminal{true, true}, PlainGlyph),
              "\033[5;23r\033[23H\n\xe2\x94\x82" "ABCDEFGHIJ\033[6CK\033[80G\xe2\x86\x93\033[A\xe2\x96\x91\033[17A\xe2\x86\x91"
              "\033[B\xe2\x96\x88\033[r");
}

TEST(ScrollOutput, ARowElsewhereChangesWithTheScroll) {
    const Viewer v = Report();
    Grid a, b;
    v.Draw(a, 10);
    v.Draw(b, 11);
    const std::string status = "Line 12 of 150";
    for (size_t c = 0; c < status.size(); ++c) b[2][20 + c] = Cell{static_cast<unsigned char>(status[c]), kPlain};
    for (const ScrollTerminal& terminal : kTerminals) ExpectScrollGives(a, b, terminal, "a status row" + Named(terminal));
}

TEST(ScrollOutput, NothingWhereNoScrollFitsOrACellCannotBeWritten) {
    const Viewer v = Report();
    Grid a, b;
    v.Draw(a, 10);
    auto none = [&](const std::string& what) {
        EXPECT_EQ(ScrollOutput(a, b, ScrollTerminal{true}, PlainGlyph), "") << what;
    };
    v.Draw(b, 10);
    none("the same screen");
    b[10][10] = Cell{'X', kPlain};
    none("one cell changed");
    v.Draw(b, 11);
    b[22][5] = Cell{'X', 0x1f};
    none("a cell in other colours in the new row");
    v.Draw(b, 11);
    b[0][5] = Cell{'X', 0x31};
    none("a changed cell of the menu bar");
    // A band of two rows is left to the general update.
    Viewer plain;
    for (int n = 1; n <= 60; ++n) plain.lines.push_back("Line " + std::to_string(n));
    plain.Draw(a, 0);
    plain.Draw(b, 0);
    for (int c = 1; c < 79; ++c) {
        b[10][c] = a[11][c];
        b[11][c] = Cell{'-', kPlain};
    }
    none("a band of two rows");
}
