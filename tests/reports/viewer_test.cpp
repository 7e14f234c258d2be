/*
 * Runs the report viewer on a work file of known lines and reads back the screen, the position
 * kept in Report and the flags in Shell. The fixture writes a 30-line campaign report; a test then
 * changes the source, the kind or the file, queues keys and calls ViewReport. A switch of kind
 * comes back as a new Settings.ReportKind with Shell.ReportSwitchRequested set, and
 * Shell.ViewerReentry makes the viewer go on with the lines it already holds. The last test works
 * on the work file functions alone.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "report_fixture.h"
#include "menu/menu.h"

namespace {

// From the second line on, the text carries its own line number, so what stands on screen tells
// which part of the report is shown.
std::vector<std::string> Report30() {
    std::vector<std::string> v{"1 Flight on this Mission."};
    for (int i = 2; i <= 30; ++i) v.push_back("report line " + std::to_string(i));
    return v;
}

}  // namespace

class Viewer : public ReportDir {
protected:
    void SetUp() override {
        ReportDir::SetUp();
        Mission.ChosenMissionFile = "SQUAD1.CAM";
        Shell.ActiveSource = Source::Campaign;
        Shell.ReportActive = true;
        Put("workyeah.tmp", CrLf(Report30()));
    }
    void Kind(int code) { SetReportKind(code); }
};

// The kinds form a ring of three. F2 names the next and F3 the one before: from kind 1, F2 leads
// to 2 and F3 to 3.
TEST_F(Viewer, TitleAndFooterOfEachKind) {
    struct Case {
        int kind;
        const char* title;
        const char* footer;
    } cases[] = {
        {1, "Summary Analysis:  Fuel Required for SQUAD1.CAM",
         "  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"},
        {2, "Detailed Analysis:  Fuel Required for SQUAD1.CAM",
         "  Enter for Menu      : F2 for Waypoint Timing   : F3 for Summary Fuel"},
        {3, "Waypoint Timing Analysis of SQUAD1.CAM",
         "  Enter for Menu      : F2 for Summary Fuel      : F3 for Detailed Fuel"},
    };
    for (const auto& c : cases) {
        Kind(c.kind);
        EXPECT_TRUE(RunOutOfKeys([] { ViewReport(); }));
        EXPECT_NE(ui::ScreenRow(3).find(c.title), std::string::npos) << ui::ScreenRow(3);
        EXPECT_NE(ui::ScreenRow(25).find(c.footer), std::string::npos) << ui::ScreenRow(25);
        EXPECT_TRUE(ScreenHas("1 Flight on this Mission."));
        EXPECT_EQ(ui::AttrAt(10, 40), 112);
    }
    // A loaded report: its file name and the navigation footer, whatever the kind.
    Shell.ActiveSource = Source::SavedReport;
    Report.SavedReportName = "MYRUN.SAV";
    // The kind is still 3 from the last case, so a timing title here would mean that the saved
    // source was not looked at first.
    EXPECT_TRUE(RunOutOfKeys([] { ViewReport(); }));
    EXPECT_NE(ui::ScreenRow(3).find("Viewing Previously Saved File: MYRUN.SAV"), std::string::npos);
    EXPECT_NE(ui::ScreenRow(25).find("  Up/Down--Pgup/Pgdn--Home/End--Mouse : Enter for Menu"), std::string::npos);
}

TEST_F(Viewer, F2ThreeTimesComesBackToTheFirstKind) {
    Kind(1);
    const char* expected[] = {"Detailed", "Timing", "Summary"};
    for (const char* kind : expected) {
        ui::QueueKeys({ui::Key::F(2)});
        ViewReport();
        EXPECT_EQ(Settings.ReportKind.name, kind);
        EXPECT_TRUE(Shell.ReportSwitchRequested);
        // Cleared by hand so that the next F2 has to set it again.
        Shell.ReportSwitchRequested = false;
    }
    // The third F2 ended on Summary, so one step back is Timing.
    ui::QueueKeys({ui::Key::F(3)});
    ViewReport();
    EXPECT_EQ(Settings.ReportKind.name, "Timing");
}

TEST_F(Viewer, EnterThenReentryReturnsAtTheSameLineWithoutReading) {
    Kind(1);
    ui::QueueKeys({ui::Key::PgDn, ui::Key::Down, ui::Key::Down, 13});
    ViewReport();
    EXPECT_FALSE(Shell.ReportSwitchRequested);
    const int line = Report.ViewerPositionLine, row = Report.ViewerPositionRow;
    EXPECT_GT(line, 3);
    const std::string shown = ui::ScreenText();
    // The file is changed behind the viewer's back: if reentry read it again, the new text would
    // appear.
    Put("workyeah.tmp", CrLf({"1 Flight on this Mission.", "a changed file"}));
    Shell.ViewerReentry = true;
    EXPECT_TRUE(RunOutOfKeys([] { ViewReport(); }));
    // A screen row is 80 characters and a line end, 81 in all. Skipping 2 rows and taking 21
    // compares rows 3 to 23 and leaves out the rows above and below them.
    EXPECT_EQ(ui::ScreenText().substr(81 * 2, 81 * 21), shown.substr(81 * 2, 81 * 21));
    EXPECT_FALSE(ScreenHas("a changed file"));
    // Esc leaves the viewer as Enter does, and the position must survive that too.
    ui::QueueKeys({27});
    ViewReport();
    EXPECT_EQ(Report.ViewerPositionLine, line);
    EXPECT_EQ(Report.ViewerPositionRow, row);
    // A fresh report starts at the top again.
    Shell.ViewerReentry = false;
    ui::QueueKeys({13});
    ViewReport();
    EXPECT_EQ(Report.ViewerPositionLine, 1);
    EXPECT_EQ(Report.ReportLineCount(), 2);
    // So does one long enough to stand where the last was left (line 12 of 30, 19 shown).
    Put("workyeah.tmp", CrLf(Report30()));
    ui::QueueKeys({ui::Key::PgDn, 13});
    ViewReport();
    // 12 is the last first line that still fills the window: 30 - 19 + 1.
    ASSERT_EQ(Report.ViewerPositionLine, 12);
    ui::QueueKeys({13});
    ViewReport();
    EXPECT_EQ(Report.ViewerPositionLine, 1);
    EXPECT_EQ(ui::ScreenRow(5).substr(1, 25), "1 Flight on this Mission.");
}

TEST_F(Viewer, F2OnALoadedReportOnlyRestoresTheFooter) {
    Shell.ActiveSource = Source::SavedReport;
    Kind(1);
    ui::QueueKeys({ui::Key::Down, ui::Key::Down, ui::Key::F(2)});
    EXPECT_TRUE(RunOutOfKeys([] { ViewReport(); }));
    EXPECT_EQ(Settings.ReportKind.name, "Summary");
    EXPECT_FALSE(Shell.ReportSwitchRequested);
    EXPECT_EQ(Report.ViewerPositionLine, 3);
    EXPECT_NE(ui::ScreenRow(25).find("  Up/Down--Pgup/Pgdn--Home/End--Mouse : Enter for Menu"), std::string::npos);
}

TEST_F(Viewer, EmptyWorkFileReturnsToTheMenu) {
    Put("workyeah.tmp", "");
    // Set beforehand to prove that an empty report takes the request back. A request left standing
    // would outlive the viewer.
    Shell.ReportSwitchRequested = true;
    ViewReport();  // no key is asked for, and the program goes on
    EXPECT_TRUE(ScreenHas("No entries.."));
    EXPECT_FALSE(Shell.ReportSwitchRequested);
}

TEST_F(Viewer, ASecondReportReplacesTheWindow) {
    ui::QueueKeys({13});
    ViewReport();
    Put("workyeah.tmp", CrLf({"1 Flight on this Mission.", "second report"}));
    ui::QueueKeys({13});
    ViewReport();
    EXPECT_TRUE(ScreenHas("second report"));
    // The second report has two lines, so a line of the first would still show below them if the
    // old window had not been cleared.
    EXPECT_FALSE(ScreenHas("report line 3"));
}

// The 398-line limit belongs to loading a saved file. A work file of 450 lines is shown to its
// end, where the first line on screen is near 432.
TEST_F(Viewer, LongReportsAreShownWhole) {
    std::vector<std::string> lines = Report30();
    for (int i = 31; i <= 450; ++i) lines.push_back("report line " + std::to_string(i));
    Put("workyeah.tmp", CrLf(lines));
    ui::QueueKeys({ui::Key::End, 13});
    ViewReport();
    EXPECT_EQ(Report.ReportLineCount(), 450);
    EXPECT_GT(Report.ViewerPositionLine, 400);
    EXPECT_TRUE(ScreenHas("report line 450"));
}

TEST(WorkFile, WrittenWithCrLfAndReadWithEitherLineEnd) {
    // Brings its own temporary directory, as this test has no fixture. It is also the current
    // directory, since the relative name used below lands in it.
    TempGameDir scratch;
    const std::string& dir = scratch.path;
    ASSERT_TRUE(WriteWorkFile({"a", text::Cp437("─═"), ""}));
    {
        std::ifstream in(dir + "/workyeah.tmp", std::ios::binary);  // closed again before the delete
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The two line-drawing characters are one byte each in code page 437, C4 and CD, and an
        // empty line is a bare CR LF.
        EXPECT_EQ(bytes, "a\r\n\xC4\xCD\r\n\r\n");
    }
    ReadWorkFile();
    EXPECT_EQ(Report.ReportLines, (std::vector<std::string>{"a", "\xC4\xCD", ""}));
    // Mixes LF, CR LF and a last line without an end. The unnamed stream closes at the end of the
    // statement, so the text is on disk before it is read.
    std::ofstream("workyeah.tmp", std::ios::binary) << "one\ntwo\r\nthree";
    ReadWorkFile();
    EXPECT_EQ(Report.ReportLines, (std::vector<std::string>{"one", "two", "three"}));
    DeleteWorkFile();
    EXPECT_FALSE(std::filesystem::exists(dir + "/workyeah.tmp"));
    // Reading a file that is gone must empty the store, not leave the three lines of the last read
    // in it.
    ReadWorkFile();
    EXPECT_EQ(Report.ReportLineCount(), 0);
}
