// The manual flight entry screen through the headless backend.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/manual_calc.h"
#include "game_dir.h"
#include "manual/manual_entry.h"
#include "platform/text.h"
#include "reports/work_file.h"
#include "state/manual_fields.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace fs = std::filesystem;

namespace {

using ui::Key::Enter;
using ui::Key::Esc;

class ManualScreen : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ui::SETINFO(25, 1, 80, 176);
        ui::INFOPFX(" Tankplot 2.0: ");
    }
    // Runs the calculator on the queued keys; false when they ran out before it returned.
    bool Run() {
        try {
            RunManualEntry();
            return true;
        } catch (const ui::KeysExhausted&) {
            return false;
        }
    }
    // The cells of a screen row from column col, width characters.
    static std::string At(int row, int col, int width) { return ui::ScreenRow(row).substr(col - 1, width); }
    std::string WorkFile() { return Get("workyeah.tmp"); }
    // From field 1 to WAYPOINT 1's distance: 1, 2, 3 (take-off altitude), 9, 10, 11.
    void KeysToFirstDistance() { ui::QueueKeys({Enter, Enter, Enter, Enter, Enter}); }
};

TEST_F(ManualScreen, DrawsTheFormWithItsLabelsAndDefaults) {
    EXPECT_FALSE(Run());
    EXPECT_EQ(ui::TheScreen().cells[1][0].ch, 0xDA);  // window frame, top-left corner
    EXPECT_NE(ui::ScreenRow(3).find("Manual Mission Entry"), std::string::npos);
    EXPECT_EQ(At(5, 2, 32), "          F-16 WEIGHT AT TAKEOFF");
    EXPECT_EQ(At(5, 35, 6), " 22113");
    EXPECT_EQ(At(5, 45, 11), "DRAG FACTOR");
    EXPECT_EQ(At(5, 57, 6), " 22   ");
    EXPECT_EQ(At(6, 38, 1), "\xDA");
    EXPECT_EQ(At(7, 2, 78), "            ALT   SPEED   DISTANCE  " +
                                text::Cp437("│ FUEL/LEG │ DISTANCE TOTAL │ FUEL TOTAL │"));
    EXPECT_EQ(At(8, 2, 7), "TAKEOFF");
    EXPECT_EQ(At(8, 13, 5), " 0   ");
    EXPECT_EQ(At(8, 20, 5), " 250 ");
    EXPECT_EQ(At(8, 30, 4), "XXXX");
    EXPECT_EQ(At(8, 41, 6), "XXXXXX");
    EXPECT_EQ(At(9, 2, 10), "WAYPOINT 1");
    EXPECT_EQ(At(9, 13, 5), " 8000");
    EXPECT_EQ(At(9, 20, 5), " 450 ");
    EXPECT_EQ(At(16, 2, 10), "WAYPOINT 8");
    EXPECT_EQ(At(16, 20, 5), " 300 ");
    EXPECT_EQ(At(17, 38, 1), "\xC0");
    EXPECT_EQ(At(18, 2, 67), "     THE TOTAL FUEL REQUIRED IS        POUNDS.  THIS AMOUNT OF FUEL");
    EXPECT_EQ(At(20, 9, 8), "INTERNAL");
    EXPECT_EQ(At(22, 2, 40), "     THE ABOVE TANK/COMBINATION PROVIDES");
    EXPECT_EQ(ui::AttrAt(5, 57), 31);
    EXPECT_EQ(ui::AttrAt(5, 35), 15);  // the cursor's field
    EXPECT_EQ(ui::AttrAt(22, 43), 31);
    EXPECT_EQ(ui::AttrAt(7, 5), 112);
    EXPECT_NE(ui::ScreenRow(25).find("  Enter data.  ESCAPE to exit.  F1 to clear all fields. "), std::string::npos);
}

// Letters are refused as they are typed; a number out of range is still limited on leaving.
TEST_F(ManualScreen, NumberFieldsTakeOnlyNumbers) {
    ui::QueueText("n12");
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(5, 35, 6), " 12   ");
    ui::ResetToolkit();
    ui::QueueText("n12");
    ui::QueueKeys({Enter});
    ui::QueueText("9x0O");
    ui::QueueKeys({Esc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(SavedManualFields.Fields[1], "22113");
    EXPECT_EQ(SavedManualFields.Fields[2], "90");  // typed as "9x0O": the letters refused
}

// The defaults stand where computed numbers stand, but are kept as the texts they are; WAYPOINT
// 8's altitude shows the take-off altitude as the landing row takes it (at least 100) while the
// field itself keeps its copy of field 3 until that row is computed.
TEST_F(ManualScreen, DefaultsAndTheLandingAltitudeAsShown) {
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(16, 13, 5), " 100 ");
    ui::ResetToolkit();
    ResetManualFields();
    ui::QueueKeys({Esc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(At(16, 13, 5), " 100 ");
    EXPECT_EQ(SavedManualFields.Fields[1], "22113");
    EXPECT_EQ(SavedManualFields.Fields[2], "22");
    EXPECT_EQ(SavedManualFields.Fields[51], "0");  // the pass's copy of field 3; row 8 not computed
    EXPECT_NE(WorkFile().find("\r\nWYPT 8:  0"), std::string::npos);
    ui::ResetToolkit();
    ResetManualFields();
    ui::QueueKeys({Enter, Enter});
    ui::QueueText("7250");  // the take-off altitude
    ui::QueueKeys({Enter, Esc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(At(8, 13, 5), " 7200");
    EXPECT_EQ(At(16, 13, 5), " 7200");
    ui::ResetToolkit();
    ResetManualFields();
    ui::QueueKeys({Enter, Enter});
    ui::QueueText("75000");
    ui::QueueKeys({Enter});
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(16, 13, 5), "70000");
}

TEST_F(ManualScreen, TypedDistanceShowsTheLegAndTheTanks) {
    KeysToFirstDistance();
    ui::QueueText("100");
    ui::QueueKeys({Enter});
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(9, 30, 4), " 100");
    EXPECT_EQ(At(9, 41, 6), " 1874 ");
    EXPECT_EQ(At(9, 55, 6), " 100  ");
    EXPECT_EQ(At(9, 70, 6), " 1874 ");
    EXPECT_EQ(At(18, 34, 6), " 1874 ");
    EXPECT_EQ(At(20, 7, 1), "X");
    EXPECT_EQ(At(20, 19, 1), " ");
    EXPECT_EQ(At(22, 43, 6), " 6950 ");
}

TEST_F(ManualScreen, TypedValuesAreLimitedOnTheForm) {
    // Typed in turn into weight, drag, take-off altitude, WAYPOINT 1's altitude, speed and
    // distance, and WAYPOINT 2's altitude; each is limited when its field is left.
    const struct {
        std::vector<std::string> typed;
        std::vector<std::string> shown;
        const char* wholeAltitude;  // WAYPOINT 1's altitude text as kept
    } cases[] = {
        {{"50000", "900", "50", "75000", "1500", "300", "99"},
         {" 40000", " 600  ", " 0   ", "70000", " 1200", " 225", " 100 "},
         " 70000"},
        {{"10000", "5", "50", "8050", "100", "100", "0"},
         {" 22113", " 22   ", " 0   ", " 8000", " 160 ", " 100", " 100 "},
         " 8000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed[0]);
        ui::ResetToolkit();
        ResetManualFields();
        for (const std::string& s : c.typed) {
            ui::QueueText(s);
            ui::QueueKeys({Enter});
        }
        ui::QueueKeys({Esc});
        ASSERT_TRUE(Run());
        const int at[][3] = {{5, 35, 6}, {5, 57, 6}, {8, 13, 5}, {9, 13, 5}, {9, 20, 5}, {9, 30, 4}, {10, 13, 5}};
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(At(at[i][0], at[i][1], at[i][2]), c.shown[i]) << i;
        EXPECT_NE(At(9, 41, 6), "      ");  // WAYPOINT 1 computed
        EXPECT_EQ(SavedManualFields.Fields[9], c.wholeAltitude);
    }
}

TEST_F(ManualScreen, EmptyingADistanceEmptiesItsRowAndTheRowsBehind) {
    // Distances of 100 for WAYPOINT 1 to 4, then back up to WAYPOINT 3's distance and empty it.
    KeysToFirstDistance();
    for (int k = 1; k <= 4; ++k) {
        ui::QueueText("100");
        ui::QueueKeys({Enter, Enter, Enter});
    }
    ui::QueueKeys({ui::Key::Up, ui::Key::Up, ui::Key::Up, ui::Key::Up, ui::Key::Up, ui::Key::Up});
    ui::QueueKeys({ui::Key::Backspace, ui::Key::Backspace, ui::Key::Backspace, ui::Key::Backspace, Enter});
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(9, 70, 6), " 1874 ");
    // The second leg starts at 22113 - 1874 = 20239 lb at 8000 ft and burns 1547.
    EXPECT_EQ(At(10, 41, 6), " 1547 ");
    EXPECT_EQ(At(10, 70, 6), " 3421 ");
    for (int row : {11, 12}) {
        EXPECT_EQ(At(row, 41, 6), "      ") << row;
        EXPECT_EQ(At(row, 55, 6), "      ") << row;
        EXPECT_EQ(At(row, 70, 6), "      ") << row;
    }
    EXPECT_EQ(At(11, 30, 4), "    ");
    EXPECT_EQ(At(12, 30, 4), " 100");
    EXPECT_EQ(At(18, 34, 6), " 3421 ");
}

TEST_F(ManualScreen, EscWritesTheWorkFileAndKeepsTheFields) {
    KeysToFirstDistance();
    ui::QueueText("100");
    ui::QueueKeys({Enter, Esc});
    ASSERT_TRUE(Run());
    // Leaving field 1 limited the weight and ran the take-off row, which writes its numbers
    // in number text form; WAYPOINT 2 was entered and left with Esc.
    const std::vector<std::string> expected = {
        "",
        "          F-16 WEIGHT AT TAKEOFF:  22113         DRAG FACTOR:  22",
        "",
        "         ALT    SPEED   DISTANCE   FUEL/LEG   DISTANCE TOTAL  FUEL TOTAL",
        "TAKEOFF:  0       250     XXXX      XXXXXX       XXXXXX        XXXXXX",
        "WYPT 1:   8000    450      100       1874         100           1874",
        "WYPT 2:   8000    450                                          ",
        "WYPT 3:  8000    450                                           ",
        "WYPT 4:  8000    450                                           ",
        "WYPT 5:  8000    450                                           ",
        "WYPT 6:  8000    450                                           ",
        "WYPT 7:  8000    450                                           ",
        "WYPT 8:   0      300                                           ",
        "                                   ",
        "     THE TOTAL FUEL REQUIRED IS  1874 POUNDS.  THIS AMOUNT OF FUEL",
        "     WILL BE PROVIDED BY THE FOLLOWING MINIMUM TANK/TANK COMBINATION.",
        "     X INTERNAL     CENTERLINE     WING     OUT OF RANGE",
        "     THE ABOVE TANK/COMBINATION PROVIDES 6950 POUNDS OF FUEL.",
    };
    std::string bytes;
    for (const std::string& line : expected) bytes += line + "\r\n";
    EXPECT_EQ(WorkFile(), bytes);
    EXPECT_EQ(SavedManualFields.Fields[11], " 100");
    EXPECT_EQ(SavedManualFields.Fields[14], " 1874");
    EXPECT_EQ(SavedManualFields.Fields[62], " 6950");
    // The form left behind the menu bar shows what the last pass computed.
    EXPECT_EQ(At(10, 13, 5), " 8000");
    EXPECT_EQ(At(8, 13, 5), " 0   ");
}

TEST_F(ManualScreen, AWorkFileThatCannotBeWrittenIsReported) {
    fs::create_directory(dir_ + "/workyeah.tmp");
    ui::QueueKeys({Esc});
    EXPECT_FALSE(Run());
    EXPECT_NE(ui::ScreenText().find("I can't write the work file workyeah.tmp!  Hit any Key."), std::string::npos);
    EXPECT_EQ(SavedManualFields.Fields[1], "22113");  // the entries are kept all the same
}

TEST_F(ManualScreen, AnOldWorkFileIsDeletedOnEntry) {
    { std::ofstream(dir_ + "/WORKYEAH.TMP") << "old report\r\n"; }
    EXPECT_FALSE(Run());
    EXPECT_FALSE(fs::exists(dir_ + "/WORKYEAH.TMP"));
    EXPECT_FALSE(fs::exists(dir_ + "/workyeah.tmp"));
}

// The fields a previous visit left: the example route, computed.
ManualFieldsState PreviousVisit() {
    ManualFieldsState f;
    ManualDefaults(f);
    f.Fields[11] = "100";
    ManualCompute(f, 11, ReadFuelSettings());
    return f;
}

TEST_F(ManualScreen, PreviousDataIsOfferedAndLoadedOnYes) {
    SavedManualFields = PreviousVisit();
    SavedManualFields.Fields[1] = "30000";
    ui::QueueKeys({'Y'});
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(5, 35, 6), " 30000");
    EXPECT_EQ(At(9, 30, 4), " 100");
    EXPECT_NE(At(9, 41, 6), " 1874 ");  // recomputed for the heavier aircraft
    EXPECT_NE(ui::ScreenRow(25).find("  Enter data."), std::string::npos);
}

TEST_F(ManualScreen, PreviousDataRefusedKeepsTheDefaults) {
    SavedManualFields = PreviousVisit();
    ui::QueueKeys({'N'});
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(9, 30, 4), "    ");
    EXPECT_EQ(At(9, 41, 6), "      ");
}

TEST_F(ManualScreen, TheQuestionShowsItsTexts) {
    SavedManualFields = PreviousVisit();
    EXPECT_FALSE(Run());
    std::string screen = ui::ScreenText();
    EXPECT_NE(screen.find(" Do you want to load your previous data? (Y/N) "), std::string::npos);
    EXPECT_NE(ui::ScreenRow(25).find("  Press Y if you want the fields filled with"), std::string::npos);
}

TEST_F(ManualScreen, ReentryRecomputesWithoutAsking) {
    SavedManualFields = PreviousVisit();
    Shell.ManualReentry = true;
    Settings.FlightModel = {1, "Moderate"};
    ui::QueueKeys({Esc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(SavedManualFields.Fields[12], " 1630");  // 1874 x 0.8695652, rounded
    EXPECT_EQ(SavedManualFields.Fields[57], " 1630");
    EXPECT_EQ(ui::ScreenText().find("previous data"), std::string::npos);
}

TEST_F(ManualScreen, F1AnsweredYesClearsTheForm) {
    ui::QueueKeys({ui::Key::F1});
    EXPECT_FALSE(Run());
    EXPECT_NE(ui::ScreenText().find("Do you want to clear all data?  Y/N"), std::string::npos);

    ui::ResetToolkit();
    ui::QueueKeys({ui::Key::F1, 'Y', Esc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(SavedManualFields.Fields[1], "");
    EXPECT_EQ(SavedManualFields.Fields[2], "");
    EXPECT_EQ(SavedManualFields.Fields[3], "0");
    EXPECT_EQ(SavedManualFields.Fields[9], "");
    EXPECT_EQ(SavedManualFields.Fields[6], "XXXXXX");
}

TEST_F(ManualScreen, F1AnsweredNoKeepsTheForm) {
    ui::QueueKeys({ui::Key::F1, 'N', Esc});
    ASSERT_TRUE(Run());
    EXPECT_EQ(SavedManualFields.Fields[1], "22113");
    EXPECT_EQ(SavedManualFields.Fields[9], "8000");
}

}  // namespace
