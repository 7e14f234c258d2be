// The bytes that take an ANSI terminal from the screen it shows to the next one when a band of
// rows moved up or down by one row: the terminal scrolls the band and only the cells that still
// differ are written, with shorter cursor moves than a general screen update can risk.
#pragma once

#include <functional>
#include <string>

#include "ui/screen.h"

namespace ui::detail {

struct ScrollTerminal {
    // After a character in the last column, a cursor up or down keeps that column (DEC's last
    // column flag is cleared by cursor moves); false where that is not known to hold.
    bool lastColumnMoves = false;
    // The terminal repeats the character just written n more times for ESC [ n b (ECMA-48's REP,
    // terminfo's rep), which a row of one box character costs a few bytes with: any character,
    // or only the ASCII ones (tmux).
    bool repeats = false;
    bool repeatsOnlyAscii = false;
};

// The bytes of a cell as the terminal takes them, appended to `out`; false when the cell cannot
// be written without changing the terminal's attributes (only cells in the terminal's current
// attributes are written), or when its glyph is not one column wide.
using GlyphWriter = std::function<bool(const Cell&, std::string& out)>;

// Empty when the change is no one-row scroll of a band of at least three rows, or when a cell
// that must be written cannot be. The terminal must have automatic margins with the delayed
// wrap of the VT100 and fill scrolled-in rows with its current background (terminfo's am, xenl
// and bce); the bytes set and reset the scroll region, which leaves the cursor in the top left
// corner.
std::string ScrollOutput(const Cell (&shown)[kRows][kCols], const Cell (&next)[kRows][kCols],
                         const ScrollTerminal& terminal, const GlyphWriter& glyph);

}  // namespace ui::detail
