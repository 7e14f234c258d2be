// The four reference tables of the Data menu.
#include "reference/reference.h"

#include <string>

#include "platform/text.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

// UTF-8 text that ShowReferenceTable converts with text::Cp437 as it prints, so column widths are
// counted in characters, not bytes: each line here is 48 characters, two less than the window
// width of 50 given in kTables. A wider line needs that width raised with it.
const char* const kFormations[] = {
    "            │           Separations             ",
    "  Formation │ Altitude │ Wing-Wing │ Nose-Tail  ",
    "────────────┼──────────┼───────────┼────────────",
    " Vic        │     0'   │    720'   │    675'    ",
    "────────────┼──────────┼───────────┼────────────",
    " Wedge      │     0'   │    720'   │     0'     ",
    "════════════╪══════════╪═══════════╪════════════",
    " V Stack    │    480'  │     0'    │    480'    ",
    "────────────┼──────────┼───────────┼────────────",
    " Ladder     │    720'  │     0'    │    720'    ",
    "────────────┼──────────┼───────────┼────────────",
    " C Stack    │    960'  │     0'    │     0'     ",
    "════════════╪══════════╪═══════════╪════════════",
    " H Stack    │    480'  │    960'   │     0'     ",
    "────────────┼──────────┼───────────┼────────────",
    " Echelon    │    720'  │    480'   │    480'    ",
    "────────────┴──────────┴───────────┴────────────",
    "  See the manuals for more info.  Hit any key.  ",
};

// A target that needs two lines, such as the last one before the prompt, continues on the next
// line with its own cells. Each array entry is one screen row, so the 19 entries take 19 rows of
// the 23-row window.
const char* const kWeapons[] = {
    "           Target          │     Pri. Weapon     │     Sec. Weapon      ",
    "───────────────────────────┼─────────────────────┼──────────────────────",
    " Aircraft Carrier, Cruiser │ Harpoon (2)         │ Mav. (3), GBU (2)    ",
    " Destroyer, Berezina       │ Harpoon (1)         │ Mav. (2), GBU (1)    ",
    " Landing Craft, LST        │ Maverick (1)        │ Mav. (2), GBU (1)    ",
    " Large Building            │ GBU (2), Mk84 (2)   │ Mk83 (4)             ",
    " Factory, Medium Building  │ GBU (1), Mk84 (2)   │ Mk83 (4)             ",
    " Small Building            │ Mk83 (1)            │ Mk82 (2)             ",
    " Bridge                    │ GBU (3)             │ MK84 (3)             ",
    " Runway                    │ Durandal (4)        │ None                 ",
    " Hangar                    │ GBU (1)             │ Mk83 (2)             ",
    " Bunker                    │ GBU (1)             │ Mk82 (2)             ",
    " POL Tank                  │ Mk83 (1)            │ Mk82 (1)             ",
    " SAM launcher, Radar Veh.  │ HARM (1), Shrike (1)│ Maverick (1)         ",
    " Tank                      │ Maverick (1)        │ Mk82 (1), Mk82HD (1) ",
    " APC                       │ CBU (1)             │ Mk82 (1), Mk82HD (1) ",
    " Truck, Scud Launcher,     │ CBU (1)             │ Mk82 (1), Mk82HD (1),",
    "  Personnel                │                     │ LAU (2), Strafe (10) ",
    "       See the Falcon manuals for more information.  Hit any key.       ",
};

// A blank first cell continues the weapon above it: the GBU block gives 7 nm at 3,000' and 12 nm
// at 20,000'. Iron Bomb and CBU have no rule between them and share one block of four altitudes.
const char* const kStandoff[] = {
    "   Weapon   │  Altitude  │  Range   ",
    "────────────┼────────────┼──────────",
    " Harpoon    │      *     │  60 nm   ",
    "────────────┼────────────┼──────────",
    " HARM       │      *     │  45 nm   ",
    "────────────┼────────────┼──────────",
    " Shrike     │      *     │  12 nm   ",
    "────────────┼────────────┼──────────",
    " Maverick   │      *     │   5 nm   ",
    "────────────┼────────────┼──────────",
    " GBU        │    3,000'  │   7 nm   ",
    "            │    5,000'  │   7 nm   ",
    "            │   10,000'  │   8 nm   ",
    "            │   20,000'  │  12 nm  ",
    "────────────┼────────────┼──────────",
    " Iron Bomb  │    3,000'  │   1 nm  ",
    " CBU        │    5,000'  │   2 nm  ",
    "            │   10,000'  │   3 nm  ",
    "            │   20,000'  │   3 nm  ",
    "────────────┴────────────┴──────────",
};

// A blank code cell belongs to the code above, so "Diam. 1" has an Enemy line and a Friend line.
// The double rule parts the Box codes from the Diam. codes.
const char* const kThreat[] = {
    " Code    │ Function               │ Signal │ Associated Weapons          ",
    "─────────┼────────────────────────┼────────┼─────────────────────────────",
    " Box   1 │ Short Range SAM        │ CW     │ SA-6                        ",
    "       2 │ Short Range SAM        │ Pulse  │ SA-8; SA-N-4; SA-N-9        ",
    "       3 │ AAA Fire Control       │ CW     │ ZSU-23-4; 30, 100, 130mm    ",
    "       4 │ Long-Range SAM Search  │ Pulse  │ SA-4; SA-N-6                ",
    "       5 │ Long Range Search, GCI │ Pulse  │ (Long Track; Strut Pair)    ",
    "       6 │ LongRange, Multi-Purp. │ Chirp  │ (Sky Watch)                 ",
    "═════════╪════════════════════════╪════════╪═════════════════════════════",
    " Diam. 1 │ Multiple Tracking      │ Enemy  │ Mig-29; Su-27               ",
    "         │                        │ Friend │ F-14; F-15; F/A-18; Tornado ",
    "       2 │ Single Tracking        │ Enemy  │ Mig-23; Mig-25; Mig-27      ",
    "         │                        │ Friend │ F-4; F-16; F-111            ",
    "       3 │ Continuous Wave        │ Enemy  │ Mig-21                      ",
    "       4 │ Targeting              │ Enemy  │ Mirage 3; Mir. 5; Mir. F1   ",
    "         │                        │ Friend │ B-52; Kfir-C7               ",
    "       5 │ Attack                 │ Enemy  │ Su-24                       ",
    "       6 │ Early Warning          │ Enemy  │ IL-76                       ",
    "        See the Falcon manuals for more information.  Hit any key.       ",
};
// One window and its text. The row and col place its top left corner, and width and rows are its
// outer size, while count is the number of text lines, which may be smaller: Formations has 18
// lines in 22 rows. The pointers refer to the constant arrays above, so nothing is owned or freed.
struct Table {
    const char* title;
    int row, col, width, rows;
    const char* const* lines;
    int count;
};

// Taking the array by reference lets the compiler deduce N, so the count follows when a line is
// added or removed. A plain pointer would not compile here.
template <size_t N>
constexpr Table Make(const char* title, int row, int col, int width, int rows, const char* const (&lines)[N]) {
    // The values go in by position and four of them are ints in a row, so they must keep the order
    // of Table's fields; a swap would still compile.
    return {title, row, col, width, rows, lines, static_cast<int>(N)};
}

// The order is that of the menu items, the first entry being item 1. Another table needs the array
// size and the range check in ShowReferenceTable changed together.
const Table kTables[4] = {
    Make("@Formations", 2, 15, 50, 22, kFormations),
    Make("@Weapon Selection", 2, 3, 74, 23, kWeapons),
    Make("@Standoff Distances", 2, 21, 38, 23, kStandoff),
    Make("@Threat Warning Indicator Codes", 2, 3, 75, 23, kThreat),
};

}  // namespace

// Blocks until a key is pressed, with window 6 open only during the call.
void ShowReferenceTable(int item) {
    // Item 0 or 5, for example, returns at once, with no window opened and no key awaited.
    if (item < 1 || item > 4) return;
    const Table& t = kTables[item - 1];
    // The tables that fill rows 2 to 24 start on the menu bar when the info line is row 24, so
    // that it stays in sight; no menu list is open while they show.
    const int row = t.row + t.rows - 1 >= ui::ScreenRows() ? ui::ScreenRows() - t.rows : t.row;
    // Takes the adjusted row, not t.row. On a 24-row screen a 23-row table would end at 2 + 23 - 1
    // = 24, so it starts at 24 - 23 = 1; Formations ends at 23 and stays at row 2.
    ui::MAKEWIND(6, t.title, row, t.col, t.width, t.rows, ui::Colour::TableWindow, ui::Border::TitledShadowed);
    // Positions count from 1, hence i + 1 for the first line.
    for (int i = 0; i < t.count; ++i) ui::PRINTW(text::Cp437(t.lines[i]), i + 1, 1);
    // The key's value is dropped, so Esc closes the table like any other key.
    ui::GETKEY();
    ui::CLOSWIND(6, 1);
}
