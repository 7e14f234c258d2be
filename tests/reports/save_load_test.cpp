/*
 * Exercises saving and loading of reports: the proposed name, the check of a typed one, and the
 * SaveReport and LoadReport commands run with queued keys in a temporary directory. The work file
 * workyeah.tmp links the two: saving a report copies it to a .SAV file, and loading a report
 * overwrites it. Manual data goes through SavedManualFields instead. Much of the testing is about
 * refusals, which have to show a message and leave files, report lines and the active source as
 * they were.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "reports/print.h"
#include "reports/save_load.h"
#include "report_fixture.h"
#include "menu/menu.h"
#include "test_system.h"

namespace {

// The first line carries the words by which the loader knows a report; a file without them is
// refused. The numbered lines bring the total to n, for n of 1 or more.
std::vector<std::string> ReportOf(int n) {
    std::vector<std::string> v{"2 Flights on this Mission."};
    for (int i = 2; i <= n; ++i) v.push_back("line " + std::to_string(i));
    return v;
}

// The 62 lines of a manual file. The first is the take-off weight, which decides whether the
// loader accepts the file; the others hold their own number, so a field that slips by one place
// shows.
std::vector<std::string> ManualFields(const std::string& first) {
    std::vector<std::string> v{first};
    for (int i = 2; i <= 62; ++i) v.push_back(" " + std::to_string(i));
    return v;
}

}  // namespace

class SaveLoad : public ReportDir {
protected:
    void SetUp() override {
        ReportDir::SetUp();
        // Comes after the base set-up has made the state fresh; loading a report changes the menu
        // help texts, which a test below reads.
        BuildMenus();
    }
};

TEST_F(SaveLoad, DefaultNameIsOneAboveTheHighestOfItsPrefix) {
    // Other prefixes do not count: with CAMP0001, CAMP0007 and RDFL0042 present a campaign report
    // gets 8, not 43. "AIGN" in CAMPAIGN.SAV reads as 0, so the next number is 1.
    struct Case {
        std::vector<std::string> files;
        Source source;
        const char* expected;
    } cases[] = {
        {{}, Source::Campaign, "CAMP0001.SAV"},
        {{"CAMP0001.SAV", "CAMP0007.SAV", "RDFL0042.SAV"}, Source::Campaign, "CAMP0008.SAV"},
        {{"CAMP0999.SAV"}, Source::Campaign, "CAMP1000.SAV"},
        {{"CAMPAIGN.SAV"}, Source::Campaign, "CAMP0001.SAV"},
        {{"camp0004.sav", "CAMP0002.TXT"}, Source::Campaign, "CAMP0005.SAV"},
        {{"RDFL0011.SAV", "CAMP0090.SAV"}, Source::RedFlag, "RDFL0012.SAV"},
        {{"MANM0099.SAV"}, Source::Manual, "MANM0100.SAV"},
        // Past four digits: the lowest number no file of the prefix holds.
        {{"CAMP9999.SAV"}, Source::Campaign, "CAMP0001.SAV"},
        {{"CAMP0001.SAV", "CAMP0002.SAV", "CAMP0004.SAV", "CAMP9999.SAV"}, Source::Campaign, "CAMP0003.SAV"},
        {{"CAMP9998.SAV"}, Source::Campaign, "CAMP9999.SAV"},
        {{"CAMP9E99.SAV", "CAMP0001.SAV"}, Source::Campaign, "CAMP0002.SAV"},  // four characters, a huge number
        {{"CAMPX001.SAV", "CAMP9999.SAV"}, Source::Campaign, "CAMP0001.SAV"},  // "X001" reads as 0
    };
    for (const auto& c : cases) {
        // The cases share one directory, so the files of the case before have to go or they would
        // raise the number.
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(entry);
        for (const auto& f : c.files) Put(f, "x\r\n");
        EXPECT_EQ(DefaultSaveName(c.source), c.expected) << c.expected;
    }
}

TEST(SaveNames, TypedNamesAreCheckedInOrder) {
    // The stem may have eight characters, and ".SAV" is added when no extension is typed. Another
    // extension, a second dot, a path separator or a colon refuses the name; blanks at the end are
    // dropped.
    struct Case {
        const char* typed;
        const char* accepted;  // nullptr: refused, the window comes back
    } cases[] = {
        {"MYRUN", "MYRUN.SAV"},   {"MYRUN.SAV", "MYRUN.SAV"}, {"MYRUN.TXT", nullptr},
        {"VERYLONGNAME", nullptr}, {"12345678", "12345678.SAV"}, {"MY.RUN.SAV", nullptr},
        {"myrun", "MYRUN.SAV"},   {"myrun.sav", "MYRUN.SAV"}, {"MyRun.Sav", "MYRUN.SAV"},
        {"myrun.txt", nullptr},   {"myrun.sa", nullptr},      {" ", nullptr},
        {"", nullptr},            {"../X", nullptr},          {"..\\X", nullptr},
        {"A/B", nullptr},         {"C:X", nullptr},           {"..SAV", nullptr},
        {"MYRUN   ", "MYRUN.SAV"},
        // DOS devices, with or without the extension, in any case; names that only begin
        // like one are files.
        {"CON", nullptr},         {"prn", nullptr},           {"Aux.sav", nullptr},
        {"NUL.SAV", nullptr},     {"COM1", nullptr},          {"com4.sav", nullptr},
        {"LPT1", nullptr},        {"lpt3.SAV", nullptr},      {"CONX", "CONX.SAV"},
        {"NULL", "NULL.SAV"},
    };
    for (const auto& c : cases) {
        std::string name = "unchanged";
        // A refusal is judged by the return value alone; the resulting name is compared only where
        // one was accepted.
        EXPECT_EQ(AcceptSaveName(c.typed, name), c.accepted != nullptr) << '"' << c.typed << '"';
        if (c.accepted) {
            EXPECT_EQ(name, c.accepted) << c.typed;
        }
    }
}

TEST_F(SaveLoad, SavingAReportCopiesTheWorkFile) {
    Put("workyeah.tmp", CrLf(ReportOf(3)));
    // Takes number 1, so the proposal has to be 2, and its content shows later that it was not
    // overwritten.
    Put("CAMP0001.SAV", "old\r\n");
    Shell.ActiveSource = Source::Campaign;
    Shell.ReportActive = true;
    // Run without keys to see the window with its proposal; the second run presses Enter.
    EXPECT_TRUE(RunOutOfKeys([] { SaveReport(); }));
    EXPECT_TRUE(ScreenHas("Save File Name? (The name below is unused.)"));
    EXPECT_TRUE(ScreenHas("0002.SAV")) << ui::ScreenText();
    // The run before was broken off by an exception with its window still open, so the toolkit is
    // reset before the next.
    ui::ResetToolkit();
    ui::QueueKeys({13});
    SaveReport();
    EXPECT_EQ(Get("CAMP0002.SAV"), CrLf(ReportOf(3)));
    EXPECT_EQ(Get("CAMP0001.SAV"), "old\r\n");
    EXPECT_EQ(Shell.WorkPath, dos::CurrentDir());
}

TEST_F(SaveLoad, AProposalPastFourDigitsIsTheLowestFreeNumber) {
    Put("workyeah.tmp", CrLf(ReportOf(2)));
    Put("CAMP0001.SAV", "one\r\n");
    // One above this would be 10000, five digits. Number 1 is taken as well, which leaves 2 as the
    // lowest free one.
    Put("CAMP9999.SAV", "last\r\n");
    Shell.ActiveSource = Source::Campaign;
    ui::QueueKeys({13});
    SaveReport();  // Enter takes the proposal: the window does not come back
    EXPECT_EQ(Get("CAMP0002.SAV"), CrLf(ReportOf(2)));
    EXPECT_EQ(Get("CAMP9999.SAV"), "last\r\n");
}

TEST_F(SaveLoad, NoFreeNumberSavesNothing) {
    if (UnderWine()) GTEST_SKIP() << "9,999 files in one directory take minutes to make under wine";
    Put("workyeah.tmp", CrLf(ReportOf(2)));
    for (int n = 1; n <= 9999; ++n) {
        // "MANM0001.SAV" and its closing zero need 13 bytes.
        char name[16];
        std::snprintf(name, sizeof name, "MANM%04d.SAV", n);
        Put(name, "");
    }
    Shell.ActiveSource = Source::Manual;
    // The message comes in place of the name window, as there is no name to propose.
    EXPECT_TRUE(RunOutOfKeys([] { SaveReport(); }));
    EXPECT_TRUE(ScreenHas("MANM0001.SAV to MANM9999.SAV are all used! Hit any Key."));
    EXPECT_FALSE(ScreenHas("Save File Name?"));
    ui::ResetToolkit();
    ui::QueueKeys({' '});
    SaveReport();
    // The 9,999 saved files and the work file: the refused save added nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 10000);
    // Another prefix still has its numbers.
    Shell.ActiveSource = Source::Campaign;
    EXPECT_EQ(DefaultSaveName(Source::Campaign), "CAMP0001.SAV");
}

TEST_F(SaveLoad, TypedNamesInTheWindow) {
    Put("workyeah.tmp", CrLf(ReportOf(2)));
    Put("MYRUN.SAV", "old\r\n");
    Shell.ActiveSource = Source::Campaign;
    // Typing replaces the proposed name rather than adding to it.
    ui::QueueText("MYRUN");
    ui::QueueKeys({13});
    SaveReport();  // an existing file is replaced without a question
    EXPECT_EQ(Get("MYRUN.SAV"), CrLf(ReportOf(2)));
    for (const char* bad : {"MYRUN.TXT", "VERYLONGNAME", "../X", "nul.sav"}) {
        ui::ResetToolkit();
        ui::QueueText(bad);
        ui::QueueKeys({13});
        // Enter on a refused name brings the window back, which then waits for a key that is not
        // there.
        EXPECT_TRUE(RunOutOfKeys([] { SaveReport(); })) << bad;
        EXPECT_TRUE(ScreenHas("Save File Name?")) << bad;
        EXPECT_TRUE(ScreenHas("0001.SAV")) << bad;  // the default again
        // Esc leaves the window without saving, so the run returns.
        ui::QueueKeys({27});
        SaveReport();
    }
    // The work file and MYRUN.SAV: none of the refused names left a file in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 2);
    // The extension in any case is taken like ".SAV".
    ui::ResetToolkit();
    ui::QueueText("other.sav");
    ui::QueueKeys({13});
    SaveReport();
    EXPECT_EQ(Get("OTHER.SAV"), CrLf(ReportOf(2)));
}

// Save is a copy of the work file: when that has gone, or holds nothing, no empty .SAV is made,
// a message says so, and the report on screen stays.
TEST_F(SaveLoad, AWorkFileGoneOrEmptySavesNothingAndSaysSo) {
    for (const char* work : {"", "missing"}) {
        ui::ResetToolkit();
        // Removing a file that is not there is no error, so the "missing" round needs no special
        // case.
        std::filesystem::remove(dir_ + "/workyeah.tmp");
        if (*work == '\0') Put("workyeah.tmp", "");
        Report.ReportLines = ReportOf(3);
        Shell.ActiveSource = Source::RedFlag;
        // Enter takes the proposed name; the message that follows gets no key, so it stays on the
        // screen to be read.
        ui::QueueKeys({13});
        EXPECT_TRUE(RunOutOfKeys([] { SaveReport(); })) << work;
        EXPECT_TRUE(ScreenHas("I can't read the report from workyeah.tmp!  Nothing saved.  Hit any Key.")) << work;
        EXPECT_FALSE(Exists("RDFL0001.SAV")) << work;
        EXPECT_EQ(Report.ReportLines, ReportOf(3)) << work;
        EXPECT_EQ(Shell.WorkPath, dos::CurrentDir()) << work;
    }
}

TEST_F(SaveLoad, AFileThatCannotBeCreatedIsReported) {
    Put("workyeah.tmp", CrLf(ReportOf(2)));
    // A directory of that name makes creating the file fail whatever rights the user has.
    std::filesystem::create_directory(dir_ + "/BUSY.SAV");
    Shell.ActiveSource = Source::Campaign;
    ui::QueueText("BUSY");
    ui::QueueKeys({13});
    EXPECT_TRUE(RunOutOfKeys([] { SaveReport(); }));
    EXPECT_TRUE(ScreenHas("I can't create BUSY.SAV! Hit any Key."));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/BUSY.SAV"));
}

// A file without write bits is DOS's read-only file: refused like one, also when run as root.
TEST_F(SaveLoad, AReadOnlyFileIsRefusedAndKept) {
    Put("workyeah.tmp", CrLf(ReportOf(2)));
    Put("KEEP.SAV", "kept\r\n");
    SetMode((dir_ + "/KEEP.SAV").c_str(), 0444);
    Shell.ActiveSource = Source::Campaign;
    // Typed in lower case, the name becomes KEEP.SAV, the file that is already there.
    ui::QueueText("keep");
    ui::QueueKeys({13});
    EXPECT_TRUE(RunOutOfKeys([] { SaveReport(); }));
    EXPECT_TRUE(ScreenHas("I can't create KEEP.SAV! Hit any Key."));
    EXPECT_EQ(Get("KEEP.SAV"), "kept\r\n");
    // The mode is still 0444: the refused save did not add write permission to get its way.
    EXPECT_EQ(std::filesystem::status(dir_ + "/KEEP.SAV").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

TEST_F(SaveLoad, SavingManualDataWritesTheSixtyTwoFields) {
    Shell.ActiveSource = Source::Manual;
    auto fields = ManualFields(" 25000");
    // The store counts its fields from 1, the vector from 0.
    for (int k = 1; k <= 62; ++k) SavedManualFields.Fields[k] = fields[k - 1];
    ui::QueueKeys({13});
    SaveReport();
    // No work file was made in this test: with the manual source the fields themselves are
    // written, one to a line.
    EXPECT_EQ(Get("MANM0001.SAV"), CrLf(fields));
}

TEST_F(SaveLoad, EscSavesNothing) {
    Put("workyeah.tmp", CrLf(ReportOf(3)));
    Shell.ActiveSource = Source::RedFlag;
    // 27 is Esc, pressed while the window offers RDFL0001.SAV.
    ui::QueueKeys({27});
    SaveReport();
    EXPECT_FALSE(Exists("RDFL0001.SAV"));
}

TEST_F(SaveLoad, NoSavedFiles) {
    EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
    EXPECT_TRUE(ScreenHas("No Saved Files Were Found!   Press any key."));
}

TEST_F(SaveLoad, TheLoadListShowsEverySavedFileWithItsDate) {
    for (const char* f : {"CAMP0001.SAV", "MINE.SAV", "RDFL0003.SAV"}) Put(f, CrLf(ReportOf(2)));
    // Lies in the same directory but has another extension, so the list has to leave it out.
    Put("OTHER.TXT", "x\r\n");
    struct tm t = {};
    t.tm_year = 2025 - 1900;
    // tm_mon counts from 0, so 2 is March.
    t.tm_mon = 2;
    t.tm_mday = 4;
    // Noon keeps the local date well away from midnight, where an hour's shift would change the
    // day.
    t.tm_hour = 12;
    time_t when = mktime(&t);
    ASSERT_TRUE(SetFileTimes(dir_ + "/CAMP0001.SAV", when));
    EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
    EXPECT_TRUE(ScreenHas("Select a Saved File"));
    EXPECT_TRUE(ScreenHas("CAMP0001.SAV"));
    EXPECT_TRUE(ScreenHas("MINE.SAV"));
    EXPECT_TRUE(ScreenHas("RDFL0003.SAV"));
    EXPECT_FALSE(ScreenHas("OTHER.TXT"));
    // The info line belongs to the selected entry, at first CAMP0001.SAV, and gives the month
    // before the day.
    EXPECT_NE(ui::ScreenRow(25).find(" Saved on 03-04-2025"), std::string::npos) << ui::ScreenRow(25);
}

TEST_F(SaveLoad, ALoadedReportIsViewedUnderItsFileName) {
    Put("MYRUN.SAV", CrLf(ReportOf(5)));
    Put("workyeah.tmp", CrLf({"old report"}));
    Mission.ChosenMissionFile = "SQUAD1.CAM";
    Shell.ActiveSource = Source::Campaign;
    Shell.ReportActive = true;
    ui::QueueKeys({13});  // pick the only file; the viewer then waits
    EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
    EXPECT_TRUE(ScreenHas("Viewing Previously Saved File: MYRUN.SAV"));
    EXPECT_TRUE(ScreenHas("line 5"));
    // The loaded report replaces the old work file, so a later print or save acts on the report
    // now on the screen.
    EXPECT_EQ(Get("workyeah.tmp"), CrLf(ReportOf(5)));
    EXPECT_EQ(Shell.ActiveSource, Source::SavedReport);
    EXPECT_TRUE(Shell.ReportActive);
    EXPECT_EQ(Report.SavedReportName, "MYRUN.SAV");
    // Only Print Report stays selectable.
    EXPECT_EQ(Menus.HelpTexts[1], "No report is active.");
    EXPECT_EQ(Menus.HelpTexts[2], "Print the Current Report.");
    EXPECT_EQ(Menus.HelpTexts[3], "No mission links are active.");
}

TEST_F(SaveLoad, LineLimitIs398) {
    Put("A.SAV", CrLf(ReportOf(398)));
    // The first Enter picks the file and the second leaves the viewer, so LoadReport returns.
    ui::QueueKeys({13, 13});
    LoadReport();
    EXPECT_EQ(Report.ReportLineCount(), 398);
    EXPECT_EQ(Shell.ActiveSource, Source::SavedReport);

    // One line more is refused and leaves the work file, the source and the store alone.
    ResetReportStore();
    Report.ReportLines = {"kept"};
    Shell.ActiveSource = Source::Campaign;
    Put("workyeah.tmp", CrLf({"kept"}));
    // One Enter is enough here: the file is refused before any viewer opens, and the message waits
    // for a key.
    Put("A.SAV", CrLf(ReportOf(399)));
    ui::QueueKeys({13});
    EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
    EXPECT_TRUE(ScreenHas("This file is too long! Hit any Key."));
    EXPECT_EQ(Report.ReportLines, std::vector<std::string>{"kept"});
    EXPECT_EQ(Get("workyeah.tmp"), CrLf({"kept"}));
    EXPECT_EQ(Shell.ActiveSource, Source::Campaign);
}

TEST_F(SaveLoad, ByteLimitIs16999) {
    // The first line is 25 characters and its line end 2, together 27. The second line fills up
    // the rest less its own line end: 16999 - 27 - 2 = 16970 characters.
    std::string big = "1 Flight on this Mission.\r\n" + std::string(16999 - 27 - 2, 'x') + "\r\n";
    ASSERT_EQ(big.size(), 16999u);
    Put("A.SAV", big);
    ui::QueueKeys({13, 13});
    LoadReport();
    EXPECT_EQ(Shell.ActiveSource, Source::SavedReport);
    Shell.ActiveSource = Source::Campaign;
    // One byte more makes 17,000, which is refused although the file still has few lines.
    Put("A.SAV", big + "y");
    ui::QueueKeys({13});
    EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
    EXPECT_TRUE(ScreenHas("This file is too long! Hit any Key."));
    EXPECT_EQ(Shell.ActiveSource, Source::Campaign);
}

TEST_F(SaveLoad, ManualDataReopensTheForm) {
    Put("MANM0001.SAV", CrLf(ManualFields(" 25000")));
    // A single Enter picks the file. Manual data opens no viewer: LoadReport stores the fields,
    // sets ManualReentry and returns.
    ui::QueueKeys({13});
    LoadReport();
    EXPECT_TRUE(Shell.ManualReentry);
    EXPECT_EQ(Shell.ActiveSource, Source::SavedReport);
    EXPECT_EQ(SavedManualFields.Fields[1], " 25000");
    EXPECT_EQ(SavedManualFields.Fields[62], " 62");
    // The dispatcher then runs the calculator, which opens on the loaded take-off weight.
    EXPECT_TRUE(RunOutOfKeys([] { RunManualEntry(); }));
    EXPECT_TRUE(ScreenHas("Manual Mission Entry"));
    // Index 34 is column 35, so the weight is looked for in columns 35 to 40 of row 5.
    EXPECT_NE(ui::ScreenRow(5).substr(34, 6).find("25000"), std::string::npos) << ui::ScreenRow(5);
}

TEST_F(SaveLoad, AShortManualFileEmptiesTheFieldsItDoesNotHold) {
    // Fills the store with values that would show through if the loader wrote only the lines it
    // found.
    for (int k = 1; k <= 62; ++k) SavedManualFields.Fields[k] = " 7";  // the session before
    Put("SHORT.SAV", CrLf({" 25000", " 3"}));
    ui::QueueKeys({13});
    LoadReport();
    // The short file counts as manual data on the strength of its first line; the rest of the test
    // makes sense only then.
    ASSERT_TRUE(Shell.ManualReentry);
    EXPECT_EQ(SavedManualFields.Fields[1], " 25000");
    EXPECT_EQ(SavedManualFields.Fields[2], " 3");
    // Fields past the end of the file become empty and do not keep the " 7" of before.
    for (int k = 3; k <= 62; ++k) EXPECT_EQ(SavedManualFields.Fields[k], "") << k;
}

TEST_F(SaveLoad, UnrecognisedFilesChangeNothing) {
    auto tooMany = ManualFields(" 25000");
    tooMany.push_back(" 63");
    // One below the lowest weight, one above the highest, a word for a weight, an empty file, 63
    // lines instead of 62, and a line of text without the words of a report.
    const std::vector<std::string> files[] = {
        ManualFields(" 22112"), ManualFields(" 40001"), ManualFields("heavy"), {}, tooMany,
        {"no mission word here"}};
    for (const auto& lines : files) {
        // Set anew for each file, so that a change made by one round cannot hide behind the next.
        SavedManualFields.Fields[1] = "kept";
        Shell.ActiveSource = Source::Manual;
        Put("X.SAV", CrLf(lines));
        ui::ResetToolkit();
        ui::QueueKeys({13});
        EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
        EXPECT_TRUE(ScreenHas("I can't recognize this file! Hit any Key.")) << lines.size();
        EXPECT_EQ(SavedManualFields.Fields[1], "kept");
        EXPECT_EQ(Shell.ActiveSource, Source::Manual);
        EXPECT_FALSE(Shell.ManualReentry);
    }
    // The bounds themselves are accepted.
    for (const char* w : {" 22113", " 40000"}) {
        // The accepted weight before leaves the flag set, so it is cleared for the next one to
        // prove itself.
        Shell.ManualReentry = false;
        Put("X.SAV", CrLf(ManualFields(w)));
        ui::ResetToolkit();
        ui::QueueKeys({13});
        LoadReport();
        EXPECT_TRUE(Shell.ManualReentry) << w;
    }
}

// The work file and a saved report are read only where the writer would write them: a link
// out of the game directory is refused with the writer's message and nothing is copied; a link
// to a file inside it is read.
TEST_F(SaveLoad, OwnFilesAreReadOnlyThroughLinksTheWriterFollows) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    // A sibling of the test's directory, not a part of it, so the test removes it itself at the
    // end.
    const std::string outside = dir_ + "-outside";
    std::filesystem::create_directories(outside);
    { std::ofstream(outside + "/victim", std::ios::binary) << CrLf(ReportOf(3)); }
    std::filesystem::create_symlink(outside + "/victim", dir_ + "/workyeah.tmp");
    Report.ReportLines = {"kept"};
    Shell.ActiveSource = Source::Campaign;
    // Enter takes the proposed CAMP0001.SAV; the link is refused only after that, when the work
    // file is to be read.
    ui::QueueKeys({13});
    EXPECT_TRUE(RunOutOfKeys([] { SaveReport(); }));
    EXPECT_TRUE(ScreenHas("workyeah.tmp is a link that leads out of this directory!  Hit any Key."));
    EXPECT_FALSE(Exists("CAMP0001.SAV"));
    EXPECT_EQ(Report.ReportLines, std::vector<std::string>{"kept"});
    // Print, likewise, prints nothing of it.
    ui::ResetToolkit();
    // No key is queued: the message about the link comes before any prompt to ready the printer.
    EXPECT_TRUE(RunOutOfKeys([] { PrintReport(); }));
    EXPECT_TRUE(ScreenHas("workyeah.tmp is a link that leads out of this directory!  Hit any Key."));
    EXPECT_EQ(dos::CapturedPrinterText(), "");

    ui::ResetToolkit();
    // Removes the link itself; the file it points to stays and is used again for A.SAV.
    std::filesystem::remove(dir_ + "/workyeah.tmp");
    Put("workyeah.tmp", CrLf({"old report"}));
    std::filesystem::create_symlink(outside + "/victim", dir_ + "/A.SAV");
    ui::QueueKeys({13});
    EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
    EXPECT_TRUE(ScreenHas("A.SAV is a link that leads out of this directory!  Hit any Key."));
    // The refusal comes before the work file is touched, so the old report is still in it.
    EXPECT_EQ(Get("workyeah.tmp"), CrLf({"old report"}));
    EXPECT_EQ(Shell.ActiveSource, Source::Campaign);

    // Inside the directory both are read.
    ui::ResetToolkit();
    std::filesystem::remove(dir_ + "/A.SAV");
    std::filesystem::remove(dir_ + "/workyeah.tmp");
    Put("report.txt", CrLf(ReportOf(4)));
    // A relative target is resolved from the link's own directory, so this link stays inside.
    std::filesystem::create_symlink("report.txt", dir_ + "/workyeah.tmp");
    ui::QueueKeys({13});
    SaveReport();
    EXPECT_EQ(Get("CAMP0001.SAV"), CrLf(ReportOf(4)));
    std::filesystem::remove_all(outside);
}

// The readers stop at their bounds whatever the file's size: a 2 GB saved report (sparse, no
// disk space) is refused as too long at once, and the work file gives no more than the store's
// 400 lines of 32767 characters and their line ends, 13,107,600 bytes.
TEST_F(SaveLoad, HugeFilesAreReadOnlyToTheirBounds) {
    Put("A.SAV", "1 Flight on this Mission.\r\n");
    // Growing the file adds zero bytes after a valid first line, so its size alone is the reason
    // to refuse it.
    std::filesystem::resize_file(dir_ + "/A.SAV", 2'000'000'000);
    Shell.ActiveSource = Source::Campaign;
    const auto start = std::chrono::steady_clock::now();
    ui::QueueKeys({13});
    EXPECT_TRUE(RunOutOfKeys([] { LoadReport(); }));
    EXPECT_TRUE(ScreenHas("This file is too long! Hit any Key."));
    // Shows that the reader gives up at its limit; reading the whole file first could take much
    // longer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    Put("workyeah.tmp", "");
    std::filesystem::resize_file(dir_ + "/workyeah.tmp", 3'000'000'000);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadWorkFileLines(lines));
    ASSERT_EQ(lines.size(), 1u);
    // Zero bytes hold no line end, so what was read is one single line. The bound is 400 * (32767
    // + 2) = 13,107,600.
    EXPECT_EQ(lines[0].size(), 13'107'600u);
    // Line ends alone: no more lines than the 16-bit count holds.
    Put("workyeah.tmp", std::string(40000, '\n'));
    ASSERT_TRUE(ReadWorkFileLines(lines));
    EXPECT_EQ(lines.size(), 32767u);
}
