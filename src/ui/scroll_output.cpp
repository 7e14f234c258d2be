// A one-row scroll of a band of the screen as few bytes: set the scroll region, scroll, write
// what still differs, reset the region.
#include "ui/scroll_output.h"

namespace ui::detail {

namespace {

constexpr int kLast = kCols - 1;

bool Same(const Cell& a, const Cell& b) { return a.ch == b.ch && a.attr == b.attr; }

// Rows [top, bottom] scroll up (dir 1: row r shows what row r + 1 showed, `bottom` comes in
// blank) or down (dir -1: `top` comes in blank).
struct Band {
    int top = 0, bottom = 0, dir = 0;
    int gain = 0;  // cells the scroll brings right that would otherwise be written
};

Band FindBand(const Cell (&shown)[kRows][kCols], const Cell (&next)[kRows][kCols]) {
    Band best;
    for (int dir : {1, -1}) {
        int start = -1, gain = 0;
        for (int r = 0; r <= kRows; ++r) {
            const int from = r + dir;
            bool moves = false;
            int rowGain = 0;
            if (r < kRows && from >= 0 && from < kRows) {
                int shifted = 0, kept = 0;
                for (int c = 0; c < kCols; ++c) {
                    shifted += Same(next[r][c], shown[from][c]);
                    kept += Same(next[r][c], shown[r][c]);
                }
                // A scroll bar beside the rows may differ in a cell or two.
                moves = shifted >= kCols - 8 && shifted >= kept;
                rowGain = shifted - kept;
            }
            if (moves) {
                if (start < 0) {
                    start = r;
                    gain = 0;
                }
                gain += rowGain;
                continue;
            }
            if (start < 0) continue;
            // Rows start .. r - 1 moved; the row that comes in lies beyond them.
            Band band{dir > 0 ? start : start - 1, dir > 0 ? r : r - 1, dir, gain};
            const bool fits = dir > 0 ? band.bottom < kRows : band.top >= 0;
            if (fits && r - start >= 2 && band.gain > best.gain) best = band;
            start = -1;
        }
    }
    return best;
}

// The cursor as the bytes so far leave it.
struct Cursor {
    int row = 0, col = 0;
    bool pending = false;  // a character was just written in the last column
    bool known = false;    // before the first move, where the cursor is is not counted on
};

class Writer {
public:
    Writer(const Band& band, const ScrollTerminal& terminal) : band_(band), terminal_(terminal) {}

    std::string out;
    Cursor at;

    void Add(const std::string& bytes) { out += bytes; }

    // Moves the cursor by the shortest bytes that are sure to get there.
    void MoveTo(int row, int col, const Cell (&next)[kRows][kCols], const GlyphWriter& glyph) {
        out += Move(row, col, next, glyph);
        at = Cursor{row, col, false, true};
    }

    std::string Move(int row, int col, const Cell (&next)[kRows][kCols], const GlyphWriter& glyph) const {
        if (at.known && row == at.row && col == at.col && !at.pending) return {};
        std::string best = Cup(row, col);
        auto consider = [&](const std::string& move) {
            if (move.size() < best.size()) best = move;
        };
        if (at.known && row == at.row) {
            if (!at.pending && col > at.col && col - at.col <= 4) {
                // Writing again the few cells between, which the terminal shows already.
                std::string over;
                bool ok = true;
                for (int c = at.col; c < col && ok; ++c) ok = glyph(next[row][c], over);
                if (ok) consider(over);
            }
            consider(col == 0 ? "\r" : Cha(col));
            if (!at.pending && col > at.col) consider("\033[" + (col - at.col == 1 ? std::string() : std::to_string(col - at.col)) + "C");
        } else if (at.known && VerticalIsSafe(row)) {
            const std::string vertical = Vertical(row - at.row, at.pending);
            // From the last column only some terminals are sure to keep it; a carriage return
            // first is sure everywhere.
            if (!at.pending || terminal_.lastColumnMoves)
                consider(vertical + (col == (at.pending ? kLast : at.col) ? std::string() : Cha(col)));
            consider("\r" + vertical + (col == 0 ? std::string() : Cha(col)));
        }
        return best;
    }

    // A cell's bytes at the cursor, which then stands after it or, in the last column, on it.
    void Put(const std::string& bytes) {
        out += bytes;
        if (at.col == kLast)
            at.pending = true;
        else
            ++at.col;
    }

    // `count` cells of the same glyph from the cursor on, by repeating it where that is shorter.
    void PutRun(const std::string& bytes, int count) {
        const std::string repeat = "\033[" + std::to_string(count - 1) + "b";
        const bool ascii = bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80;
        if (!terminal_.repeats || (terminal_.repeatsOnlyAscii && !ascii) || count < 2 || bytes.size() + repeat.size() >= bytes.size() * static_cast<size_t>(count)) {
            for (int i = 0; i < count; ++i) Put(bytes);
            return;
        }
        out += bytes + repeat;
        at.col += count - 1;
        if (at.col == kLast)
            at.pending = true;
        else
            ++at.col;
    }

private:
    // Cursor up and down stop at the scroll region's edges.
    bool VerticalIsSafe(int row) const {
        auto zone = [&](int r) { return r < band_.top ? 0 : r > band_.bottom ? 2 : 1; };
        return zone(row) == zone(at.row);
    }

    static std::string Cup(int row, int col) {
        std::string s = "\033[" + std::to_string(row + 1);
        if (col > 0) s += ";" + std::to_string(col + 1);
        return s + "H";
    }
    static std::string Cha(int col) { return "\033[" + std::to_string(col + 1) + "G"; }
    // One row is index or reverse index, which scroll only at a margin that the move would
    // cross (VerticalIsSafe keeps it on one side); not from the last column, where some
    // terminals (tmux) keep the delayed wrap through them.
    static std::string Vertical(int rows, bool pending) {
        if (rows == 1 && !pending) return "\033D";
        if (rows == -1 && !pending) return "\033M";
        const int n = rows < 0 ? -rows : rows;
        return "\033[" + (n == 1 ? std::string() : std::to_string(n)) + (rows < 0 ? "A" : "B");
    }

    Band band_;
    ScrollTerminal terminal_;
};

}  // namespace

std::string ScrollOutput(const Cell (&shown)[kRows][kCols], const Cell (&next)[kRows][kCols],
                         const ScrollTerminal& terminal, const GlyphWriter& glyph) {
    const Band band = FindBand(shown, next);
    if (band.dir == 0) return {};

    // The screen after the scroll, and the cells still to write.
    bool toWrite[kRows][kCols];
    int before = 0, after = 0;
    const int blankRow = band.dir > 0 ? band.bottom : band.top;
    for (int r = 0; r < kRows; ++r) {
        const bool moved = r >= band.top && r <= band.bottom && r != blankRow;
        for (int c = 0; c < kCols; ++c) {
            before += !Same(next[r][c], shown[r][c]);
            if (r == blankRow) {
                // A blank in the terminal's current attributes is what the scroll brings in.
                std::string bytes;
                toWrite[r][c] = !glyph(next[r][c], bytes) || bytes != " ";
            } else {
                toWrite[r][c] = !Same(next[r][c], shown[moved ? r + band.dir : r][c]);
            }
            after += toWrite[r][c];
        }
    }
    if (after >= before) return {};

    Writer w(band, terminal);
    w.Add("\033[" + std::to_string(band.top + 1) + ";" + std::to_string(band.bottom + 1) + "r");
    std::string bytes;
    if (band.dir > 0) {
        w.MoveTo(band.bottom, 0, next, glyph);
        w.Add("\n");
    } else {
        w.MoveTo(band.top, 0, next, glyph);
        w.Add("\033M");
    }
    // Row by row, each time the row the cursor gets to the cheapest, from left to right.
    bool rowDone[kRows];
    int first[kRows];
    for (int r = 0; r < kRows; ++r) {
        first[r] = -1;
        for (int c = kCols - 1; c >= 0; --c)
            if (toWrite[r][c]) first[r] = c;
        rowDone[r] = first[r] < 0;
    }
    for (;;) {
        int row = -1;
        size_t cost = 0;
        for (int r = 0; r < kRows; ++r) {
            if (rowDone[r]) continue;
            const size_t move = w.Move(r, first[r], next, glyph).size();
            if (row < 0 || move < cost) row = r, cost = move;
        }
        if (row < 0) break;
        rowDone[row] = true;
        for (int c = first[row]; c < kCols; ++c) {
            if (!toWrite[row][c]) continue;
            bytes.clear();
            if (!glyph(next[row][c], bytes)) return {};
            int run = 1;
            while (c + run < kCols && toWrite[row][c + run] && Same(next[row][c + run], next[row][c])) ++run;
            w.MoveTo(row, c, next, glyph);
            w.PutRun(bytes, run);
            c += run - 1;
        }
    }
    w.Add("\033[r");
    return w.out;
}

}  // namespace ui::detail
