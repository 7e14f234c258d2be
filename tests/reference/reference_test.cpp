/*
 * Draws the four reference tables on a headless screen and compares chosen rows with their exact
 * text. The layout tests let a table run out of keys, so that it is still on the screen when the
 * rows are read. The last test closes each table with one key or mouse action and checks that the
 * earlier screen comes back. Each run starts the headless screen and resets the toolkit first, so
 * nothing queued or drawn earlier carries over.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "reference/reference.h"
#include "screen_check.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

// Shows a table and leaves it on the screen (no key is queued).
void Show(int item) {
    // With no key queued, the table's wait for one throws. That exception ends the call before the
    // table is taken down, which is what lets the callers read it.
    ui::StartHeadless();
    ui::ResetToolkit();
    ui::CLEARSCREEN(23);
    EXPECT_THROW(ShowReferenceTable(item), ui::KeysExhausted);
}

// The text at a screen row from a column, as CP437.
std::string At(int row, int col, size_t length) { return ui::ScreenRow(row).substr(static_cast<size_t>(col - 1), length); }

TEST(Reference, FormationsWindow) {
    Show(1);
    // Frame at row 2, column 15; title row, separator, then the lines from screen row 5.
    EXPECT_EQ(At(2, 15, 1), "\xda");
    EXPECT_NE(ui::ScreenRow(3).find("Formations"), std::string::npos);
    EXPECT_EQ(At(5, 16, 48), text::Cp437("            │           Separations             "));
    EXPECT_EQ(At(11, 16, 48), text::Cp437("════════════╪══════════╪═══════════╪════════════"));
    EXPECT_EQ(At(12, 16, 48), text::Cp437(" V Stack    │    480'  │     0'    │    480'    "));
    EXPECT_EQ(At(22, 16, 48), text::Cp437("  See the manuals for more info.  Hit any key.  "));
    EXPECT_EQ(At(23, 15, 1), "\xc0") << "22 rows: bottom frame on row 23";
    EXPECT_EQ(ui::AttrAt(5, 17), 96);
}

TEST(Reference, StandoffLastLineOnTheBottomFrame) {
    Show(3);
    EXPECT_EQ(At(5, 22, 36), text::Cp437("   Weapon   │  Altitude  │  Range   "));
    // One column short of the full width of 36: the last cell of this row is not compared.
    EXPECT_EQ(At(18, 22, 35), text::Cp437("            │   20,000'  │  12 nm  "));
    // The table's closing rule takes the place of the bottom frame. It fills columns 22 to 57 (22
    // + 36 - 1), between the corners at 21 and 58.
    EXPECT_EQ(At(24, 22, 36), text::Cp437("────────────┴────────────┴──────────"));
    EXPECT_EQ(At(24, 21, 1), "\xc0");
    EXPECT_EQ(At(24, 58, 1), "\xd9");
}

TEST(Reference, WeaponsAndThreatCodes) {
    Show(2);
    EXPECT_EQ(At(5, 4, 72), text::Cp437("           Target          │     Pri. Weapon     │     Sec. Weapon      "));
    EXPECT_EQ(At(21, 4, 72), text::Cp437(" Truck, Scud Launcher,     │ CBU (1)             │ Mk82 (1), Mk82HD (1),"));
    EXPECT_EQ(At(23, 4, 72), text::Cp437("       See the Falcon manuals for more information.  Hit any key.       "));
    Show(4);
    EXPECT_EQ(At(13, 4, 73), text::Cp437("═════════╪════════════════════════╪════════╪═════════════════════════════"));
    EXPECT_EQ(At(14, 4, 73), text::Cp437(" Diam. 1 │ Multiple Tracking      │ Enemy  │ Mig-29; Su-27               "));
    EXPECT_EQ(At(23, 4, 73), text::Cp437("        See the Falcon manuals for more information.  Hit any key.       "));
}

TEST(Reference, AnyKeyOrMouseActionCloses) {
    enum Action { Key, LeftButton, RightButton, Movement };
    // Each table is paired with a different action, so the four cases cover all tables and all
    // actions but not every combination.
    const std::pair<int, Action> cases[] = {{1, Key}, {2, LeftButton}, {3, Movement}, {4, RightButton}};
    for (auto [item, action] : cases) {
        ui::StartHeadless();
        ui::ResetToolkit();
        ui::CLEARSCREEN(23);
        // Taken before the table is drawn, so the comparison at the end shows that closing it
        // restores what it covered.
        const ScreenShot before = TakeScreenShot();
        ui::MOUSEON(1);
        ui::MOUSEKEYS(13, 27);
        if (action == Key) ui::QueueKeys({'x'});
        if (action == LeftButton || action == RightButton) ui::QueueMouse(10, 10, action == LeftButton);
        if (action == Movement) {  // the first report only notes the place; a row down is Down
            ui::QueueMouseMove(10, 10);
            ui::QueueMouseMove(11, 10);
        }
        // This key must be left over. A table that ignored the first action, or took two, would
        // use it up and the count would be 0.
        ui::QueueKeys({'y'});
        ShowReferenceTable(item);
        EXPECT_TRUE(ScreenTextIs(before)) << item;
        EXPECT_EQ(ui::QueuedKeyCount(), 1u) << "the first action closes it: " << item;
    }
}

}  // namespace
