/*
 * Checks the file name rules, path splitting, directory changes and pattern copying by running
 * them on real files and comparing return codes, bytes, time stamps and the text of the copy
 * window. CopyFiles takes its source and destination as variables and rewrites them, so the tests
 * pass named strings and set them again before reusing them. Results also land in the shared Files
 * state (error code, next window row, failure counts), which ResetFileUtils clears when one test
 * makes several independent runs. Counting the entries of a destination directory afterwards shows
 * that no partial or temporary file stayed behind.
 */
#include <algorithm>
#include <cerrno>

#include "files_fixture.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

// A file's modification time in whole seconds.
int64_t Stamp(const std::string& path) { return dos::StampOf(path).modifiedNs / 1000000000; }

void SetStamp(const std::string& path, int64_t seconds) { SetFileTimes(path, seconds); }


}  // namespace

// The shape accepted is up to eight characters, then optionally a dot and up to three more.
// ABCDEFGHI fails with nine characters and A.BCDE with a four-letter extension. A question mark
// passes as an ordinary character, while a space, plus sign, semicolon, quote or empty name does
// not.
TEST(FileNames, IsValidFileName) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"SQUAD1.CAM", true}, {"SQUAD?.CAM", true},  {"ABCDEFGH", true},  {"ABCDEFGHI", false},
                 {"ABCDEFGH.X", true}, {"ABCDEFGHI.X", false}, {"A.BCDE", false},  {"A B", false},
                 {"A+B", false},       {"A;B.C", false},       {"A\"B", false},    {"", false}};
    for (const auto& c : cases) EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name;
}

// The three dots count towards the limit and an odd spare character goes to the tail: a limit of 9
// leaves 6, cut as 3 and 3, while 10 leaves 7, cut as 3 and 4. Text that already fits comes back
// unchanged.
TEST(FileNames, LongLinesAreCutInTheirMiddle) {
    EXPECT_EQ(CutMiddle("short", 10), "short");
    EXPECT_EQ(CutMiddle("abcdefghijkl", 9), "abc...jkl");
    EXPECT_EQ(CutMiddle("abcdefghijkl", 10), "abc...ijkl");
}

// A copy line too long for the window loses the start of its directories, never a file name:
// the room between the words is shared by the two paths, the shorter keeping all it needs.
TEST(FileNames, CopyLinesShortenDirectoriesNeverNames) {
    // The first path is exactly 34 characters long, so it sits on the boundary and must stay
    // whole.
    EXPECT_EQ(ShortPath("/home/pilot/dos/FALCON3/SQUAD1.CAM", 34), "/home/pilot/dos/FALCON3/SQUAD1.CAM");
    EXPECT_EQ(ShortPath("/home/pilot/dos/FALCON3/SQUAD1.CAM", 20), "...ALCON3/SQUAD1.CAM");
    // The name outranks the limit: the result has 13 characters although 10 were asked for,
    // because only directory text may be dropped.
    EXPECT_EQ(ShortPath("/a/very/long/directory/SQUAD1.CAM", 10), "...SQUAD1.CAM");
    EXPECT_EQ(ShortPath("C:\\FALCON3\\BACKUP\\SQUAD1.CAM", 20), "...BACKUP\\SQUAD1.CAM");
    // With a width of 69, "Copying " and " to " take 12 and leave 57 for both paths. In the first
    // case the paths need 34 and 41, so they are cut to 28 and 29. In the second the source needs
    // just 13, which leaves 44 for the destination.
    struct Case {
        const char *source, *destination, *line;
    } cases[] = {
        {"/home/pilot/dos/FALCON3/SQUAD1.CAM", "/home/pilot/dos/FALCON3/BACKUP/SQUAD1.CAM",
         "Copying ...ot/dos/FALCON3/SQUAD1.CAM to .../FALCON3/BACKUP/SQUAD1.CAM"},
        {"/g/SQUAD1.CAM", "/home/pilot/a/directory/of/many/parts/to/back/up/into/SQUAD1.CAM",
         "Copying /g/SQUAD1.CAM to .../of/many/parts/to/back/up/into/SQUAD1.CAM"},
        {"/home/pilot/a/directory/of/many/parts/to/back/up/into/SQUAD1.CAM", "BK/SQUAD1.CAM",
         "Copying .../of/many/parts/to/back/up/into/SQUAD1.CAM to BK/SQUAD1.CAM"},
        {"/g/A.CAM", "/g/BACKUP/A.CAM", "Copying /g/A.CAM to /g/BACKUP/A.CAM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CopyingLine(c.source, c.destination, 69), c.line) << c.source;
        // This measures the expected text, not the result, so a mistyped table entry that is wider
        // than the window is caught as well.
        EXPECT_LE(std::string(c.line).size(), 69u);
    }
}

TEST(FileNames, OsErrorsMapOntoTheTable) {
    struct Case {
        int err, number;
    } cases[] = {{ENOENT, 53}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70}, {ENOSPC, 61}, {ENOTDIR, 76},
                 {EIO, 57},    {EEXIST, 58}, {EMFILE, 67}, {EISDIR, 75}, {ENODEV, 68},
                 {EFBIG, 61}};  // a file too large for the file system: told as a full disk
    // Several system errors share one number, so a caller that sees 70 cannot tell EACCES from
    // EPERM or EROFS.
    for (const auto& c : cases) EXPECT_EQ(ErrorNumberOf(c.err), c.number) << c.err;
}

// The directory part always ends in a backslash and is filled in even when the result is a
// failure, as with NOPE\X.CAM. Only the asterisk yields Wildcard; a name with question marks is
// reported as OK. Directories are found whatever case was typed, yet the typed case is what comes
// back.
TEST_F(GameDir, ParseFileSpecResults) {
    fs::create_directory("Sub");
    // The current directory starts with a drive letter and a colon, so here.substr(2) below is a
    // rooted path without a drive. The parser has to put the drive back.
    std::string here = dos::CurrentDir();
    struct Case {
        std::string spec, directory, file;
        SpecResult result;
    } cases[] = {
        {"SUB", "SUB\\", "", SpecResult::NoFile},
        {"sub\\*.cam", "sub\\", "*.cam", SpecResult::Wildcard},
        {"SUB/squad?.cam", "SUB\\", "squad?.cam", SpecResult::OK},  // one form of path: DOS's
        {"NOPE\\X.CAM", "NOPE\\", "X.CAM", SpecResult::PathNotFound},
        {"X.CAM", here + "\\", "X.CAM", SpecResult::OK},
        {"TOOLONGNAME.CAM", here + "\\", "TOOLONGNAME.CAM", SpecResult::NoFile},
        {here.substr(2) + "\\SUB\\A.B", here + "\\SUB\\", "A.B", SpecResult::OK},
        {"C:", "C:\\", "", SpecResult::NoFile},
        {"  X.CAM ", here + "\\", "X.CAM", SpecResult::OK},
        {"A:\\X.CAM", "A:\\", "X.CAM", SpecResult::PathNotFound},
        {dir_ + "/Sub/A.B", here + "\\Sub\\", "A.B", SpecResult::OK},
        {dir_ + "/Sub", here + "\\Sub\\", "", SpecResult::NoFile},
    };
    for (auto& c : cases) {
        // The parser gets its own copy, so c.spec still holds the typed text for the failure
        // messages.
        std::string spec = c.spec;
        FileSpecParts p = ParseFileSpec(spec);
        EXPECT_EQ(p.directory, c.directory) << c.spec;
        EXPECT_EQ(p.file, c.file) << c.spec;
        EXPECT_EQ(p.result, c.result) << c.spec;
    }
}

TEST_F(GameDir, DirectoriesAndDrives) {
    fs::create_directory("BACKUP");
    // IsDirectory edits its argument: the trailing backslash is gone after the call, which the
    // next comparison relies on.
    std::string p = "backup\\";
    EXPECT_TRUE(IsDirectory(p));
    EXPECT_EQ(p, "backup");
    std::string missing = "MISSING";
    EXPECT_FALSE(IsDirectory(missing));
    EXPECT_EQ(Files.FileErrorCode, 76);
    std::string start = dos::CurrentDir();
    std::string down = "BACKUP";
    // ChangeDirectory returns 0 or an error number. A missing directory gives 3 here, whereas
    // IsDirectory records 76 for one.
    EXPECT_EQ(ChangeDirectory(down), 0);
    EXPECT_EQ(dos::CurrentDir(), start + "\\BACKUP");
    std::string nowhere = "NOWHERE";
    EXPECT_EQ(ChangeDirectory(nowhere), 3);
    EXPECT_EQ(Files.FileErrorCode, 3);
    std::string floppy = "A:\\";
    EXPECT_EQ(ChangeDirectory(floppy), 15);
    // The start directory was saved with its full path, so this works from inside BACKUP, where
    // the test has been since the first change.
    EXPECT_EQ(ChangeDirectory(start), 0);
    EXPECT_EQ(CurrentDrive(), 'C');
    EXPECT_GT(FreeSpace("c"), 0);
    EXPECT_EQ(FreeSpace("A"), -1);
}

TEST_F(GameDir, PatternWithoutMatchesCopiesNothing) {
    fs::create_directory("BACKUP");
    Write("OCCUPY.MAP", "map");
    std::string src = "*.cam", dst = "BACKUP";
    // With no match the source comes back merely in upper case, not expanded to a full path as
    // after a successful copy, and the window is never opened.
    EXPECT_EQ(CopyFiles(src, dst), 53);
    EXPECT_EQ(Files.FileErrorCode, 53);
    EXPECT_EQ(src, "*.CAM");
    EXPECT_TRUE(fs::is_empty("BACKUP"));
    EXPECT_TRUE(ui::NOWIND(CopyWindow));
}

// SQUAD1.CAM would match if the question mark were expanded. Since only an asterisk starts a
// pattern search, the name is looked up literally, gives 53 and leaves the list of matches empty.
TEST_F(GameDir, QuestionMarksAloneNameASingleFile) {
    fs::create_directory("BACKUP");
    Write("SQUAD1.CAM", "campaign");
    std::string src = "SQUAD?.CAM", dst = "BACKUP";
    EXPECT_EQ(CopyFiles(src, dst), 53);
    EXPECT_TRUE(Files.MatchedNames.empty());
    EXPECT_TRUE(fs::is_empty("BACKUP"));
}

TEST_F(GameDir, MissingDestinationDirectoryFailsBeforeCopying) {
    // The source has a match, so the 76 can only come from the destination. It is refused before
    // the window opens, and the missing directories are not created.
    Write("A.CAM", "a");
    std::string src = "*.CAM", dst = "NOPE\\INNER";
    EXPECT_EQ(CopyFiles(src, dst), 76);
    EXPECT_TRUE(ui::NOWIND(CopyWindow));
    EXPECT_FALSE(fs::exists("NOPE"));
}

TEST_F(GameDir, CopiesEveryMatchWithItsBytesAndStamp) {
    fs::create_directory("BACKUP");
    // Each file ends in a byte unlike the rest, so a lost or damaged tail shows up in the
    // comparison.
    std::string five(5000, 'x'), tenOne(10001, 'y');
    five[4999] = 'E';
    tenOne[10000] = 'Z';
    Write("squad1.cam", five);
    Write("SQUAD2.CAM", tenOne);
    // The old copy is 4000 bytes longer than the new one. Overwriting it without cutting it to
    // length would leave that many stale bytes at the end.
    Write("BACKUP/SQUAD1.CAM", std::string(9000, 'o'));  // an older, longer copy
    SetStamp("squad1.cam", 1600000000);
    // An odd second is used on purpose: a stamp kept in two-second steps would not compare equal.
    SetStamp("SQUAD2.CAM", 1500000001);
    std::string src = "*.cam", dst = "BACKUP";
    EXPECT_EQ(CopyFiles(src, dst), 0);
    EXPECT_EQ(Read("BACKUP/SQUAD1.CAM"), five);
    EXPECT_EQ(Read("BACKUP/SQUAD2.CAM"), tenOne);
    EXPECT_EQ(Stamp("BACKUP/SQUAD1.CAM"), 1600000000);
    EXPECT_EQ(Stamp("BACKUP/SQUAD2.CAM"), 1500000001);
    EXPECT_EQ(std::distance(fs::directory_iterator("BACKUP"), fs::directory_iterator()), 2);  // no temporaries
    std::string here = dos::CurrentDir();
    // After a pattern the two strings name the last file copied: the source with its full path,
    // the destination still relative as it was typed.
    EXPECT_EQ(src, here + "\\SQUAD2.CAM");
    EXPECT_EQ(dst, "BACKUP\\SQUAD2.CAM");
    // Paths in the copy window are written as the system writes them.
    const std::string line = dos::SystemPath("Copying " + fs::current_path().string() + "/SQUAD1.CAM to BACKUP/SQUAD1.CAM");
    // A longer line would be shortened by the window, and the plain comparison below would no
    // longer hold, so the test stops here if the working directory's path is too long.
    ASSERT_LE(line.size(), 69u);
    EXPECT_EQ(CopyRow(1).substr(1, line.size()), line);
    // Two lines were written, so the next free row is the third.
    EXPECT_EQ(Files.CopyWindowRow, 3);
    EXPECT_NE(ui::ScreenRow(5).find("Copying Files"), std::string::npos);
}

TEST_F(GameDir, SingleFileIntoAFileName) {
    Write("OCCUPY.MAP", "map bytes");
    std::string src = "occupy.map", dst = "COPY.MAP";
    EXPECT_EQ(CopyFiles(src, dst), 0);
    EXPECT_EQ(Read("COPY.MAP"), "map bytes");
    // A source of no bytes is a successful copy that creates an empty file, not a failed read.
    Write("EMPTY.MAP", "");
    std::string empty = "EMPTY.MAP", to = "E2.MAP";
    EXPECT_EQ(CopyFiles(empty, to), 0);
    EXPECT_TRUE(fs::is_regular_file("E2.MAP"));
    EXPECT_EQ(fs::file_size("E2.MAP"), 0u);
}

TEST_F(GameDir, AnEmptyFileIsCopiedAndThePatternGoesOn) {
    fs::create_directory("BACKUP");
    Write("EMPTY.MIS", "");
    Write("M1.MIS", "mission");
    // The empty copy has no data to write, so its stamp shows that creating and dating a file do
    // not depend on there being any.
    SetStamp("EMPTY.MIS", 1500000000);
    std::string src = "*.MIS", dst = "BACKUP";
    EXPECT_EQ(CopyFiles(src, dst), 0);
    EXPECT_EQ(fs::file_size("BACKUP/EMPTY.MIS"), 0u);
    EXPECT_EQ(Stamp("BACKUP/EMPTY.MIS"), 1500000000);
    EXPECT_EQ(Read("BACKUP/M1.MIS"), "mission");
}

TEST_F(GameDir, SpecialFilesAreNotFoundAndNeverOpened) {
    SKIP_UNLESS_POSIX("FIFOs and links to devices");
    // Opening a FIFO for reading waits until something opens it for writing. A copy that tried
    // would hang, so the guard is set before the first FIFO is made.
    HangGuard guard(10);
    fs::create_directory("BACKUP");
    ASSERT_TRUE(MakeFifo("OCCUPY.MAP"));
    fs::create_symlink("/dev/null", "NULL.TRG");
    ASSERT_TRUE(MakeFifo("B.MIS"));
    Write("A.MIS", "a");
    Write("C.MIS", "c");
    struct Case {
        const char* source;
        int result;
        std::vector<const char*> copied;  // what BACKUP holds afterwards
    } cases[] = {
        {"occupy.map", 53, {}},                 // a FIFO named alone
        {"null.trg", 53, {}},                   // a link to a device
        {"*.mis", 0, {"A.MIS", "C.MIS"}},       // a pattern passes over the FIFO
        {"*.map", 53, {"A.MIS", "C.MIS"}},      // and finds nothing when that is all there is
    };
    // The cases run in order against one BACKUP directory. The last one copies nothing but still
    // finds A.MIS and C.MIS there from the case before it.
    for (const auto& c : cases) {
        std::string src = c.source, dst = "BACKUP";
        EXPECT_EQ(CopyFiles(src, dst), c.result) << c.source;
        std::vector<std::string> held;
        for (const auto& e : fs::directory_iterator("BACKUP")) held.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared.
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, std::vector<std::string>(c.copied.begin(), c.copied.end())) << c.source;
    }
}

TEST_F(GameDir, CopyLinesShowSystemPathsWhateverWasTyped) {
    fs::create_directories("BK/SUB");
    Write("A.CAM", "a");
    Write("B.CAM", "b");
    std::string here = dos::CurrentDir();
    const std::string host = fs::current_path().string();
    struct Case {
        std::string destination, shown;
    } cases[] = {
        {dir_ + "/BK", host + "/BK/A.CAM"},
        {"BK\\SUB", "BK/SUB/A.CAM"},
        {here.substr(2) + "\\BK", host + "/BK/A.CAM"},
        {here + "\\BK", host + "/BK/A.CAM"},
    };
    for (const auto& c : cases) {
        // Both resets are needed in each round; otherwise the lines would follow those of the
        // previous round and row 1 would not show the current destination.
        ui::ResetToolkit();
        ResetFileUtils();
        std::string src = "*.CAM", dst = c.destination;
        ASSERT_EQ(CopyFiles(src, dst), 0) << c.destination;
        // The expected line goes through the same shortening as the real one, so the test holds
        // however long the working directory's path is. A row is 70 wide: one blank, then 69
        // characters of text.
        const std::string line = dos::SystemPath(CopyingLine(host + "/A.CAM", c.shown, 69));
        EXPECT_EQ(CopyRow(1), " " + line + std::string(69 - line.size(), ' ')) << c.destination;
        // The window shows the system's form of a path, but the strings handed back stay in the
        // backslash form.
        EXPECT_EQ(dst.find('/'), std::string::npos) << dst;
        EXPECT_EQ(src.find('/'), std::string::npos) << src;
    }
}

TEST_F(GameDir, MoreThanFourteenLinesBlankTheWindow) {
    fs::create_directory("DEST");
    // The leading zero makes name order equal number order, so F15 and F16 are the last two files
    // copied.
    for (int i = 1; i <= 16; ++i) Write("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DAT", "d");
    std::string src = "*.DAT", dst = "DEST";
    EXPECT_EQ(CopyFiles(src, dst), 0);
    const std::string host = fs::current_path().string();
    std::string line15 = dos::SystemPath("Copying " + host + "/F15.DAT to DEST/F15.DAT");
    std::string line16 = dos::SystemPath("Copying " + host + "/F16.DAT to DEST/F16.DAT");
    ASSERT_LE(line15.size(), 69u);
    // Fourteen lines fill the window; the fifteenth clears it and starts again at row 1. Row 3
    // must be blank, since without the clearing it would still show an earlier file.
    EXPECT_EQ(CopyRow(1), " " + line15 + std::string(69 - line15.size(), ' '));
    EXPECT_EQ(CopyRow(2), " " + line16 + std::string(69 - line16.size(), ' '));
    EXPECT_EQ(CopyRow(3), std::string(70, ' '));
    EXPECT_EQ(Files.CopyWindowRow, 3);
}

TEST_F(GameDir, ErrorMessagesGoIntoTheWindow) {
    // Without an open window the call must leave the row counter at 1, or the first real message
    // would start too low.
    ShowCopyError(76);  // no window: nothing
    EXPECT_EQ(Files.CopyWindowRow, 1);
    OpenCopyWindow();
    ShowCopyError(76);
    ShowCopyError(93);
    // The two messages stand on rows 1 and 3 with an empty row between them, which leaves row 4 as
    // the next. Number 93 is shown as an error code, while 76 has a text of its own.
    EXPECT_EQ(CopyRow(1).substr(3, 14), "Path Not Found");
    EXPECT_EQ(CopyRow(2), std::string(70, ' '));
    EXPECT_EQ(CopyRow(3).substr(3, 10), "Error Code");
    EXPECT_EQ(Files.CopyWindowRow, 4);
}

TEST_F(GameDir, ReadOnlyDestinationFileIsKept) {
    fs::create_directory("BACKUP");
    Write("A.CAM", "new campaign");
    Write("BACKUP/A.CAM", "old");
    // Replacing a file by rename needs write permission on the directory, not on the file itself.
    // The old file therefore survives only if the copy respects the file's own mode.
    SetMode("BACKUP/A.CAM", 0444);
    std::string src = "A.CAM", dst = "BACKUP";
    EXPECT_EQ(CopyFiles(src, dst), 70);
    EXPECT_EQ(Read("BACKUP/A.CAM"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator("BACKUP"), fs::directory_iterator()), 1);
}

TEST_F(GameDir, ReadOnlyDestinationDirectoryGivesPermissionDeniedAndNoFile) {
    SKIP_UNLESS_POSIX("Directories that refuse new files by their mode");
    Write("A.CAM", "campaign");
    std::string target = "RO";
    if (RunningAsRoot()) {
        // Permissions do not stop root; sysfs refuses new files to everyone.
        if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no read-only directory for root";
        target = "C:\\sys\\kernel";
    } else {
        fs::create_directory("RO");
        SetMode("RO", 0555);
    }
    std::string src = "*.CAM", dst = target;
    EXPECT_EQ(CopyFiles(src, dst), 70);
    // The target may be a DOS-style path, so it is converted to the host's form before the file
    // system is asked.
    EXPECT_FALSE(fs::exists(dos::HostPath(target + "\\A.CAM")));
}

TEST_F(GameDir, ReadOnlySourceGivesWritableCopiesThatCanBeReplaced) {
    fs::create_directory("BACKUP");
    Write("A.CAM", "first");
    SetMode("A.CAM", 0444);
    // The second round is the real check: had the first copy taken over the source's read-only
    // mode, it would now be refused with 70.
    for (int round = 0; round < 2; ++round) {
        std::string src = "A.CAM", dst = "BACKUP";
        EXPECT_EQ(CopyFiles(src, dst), 0) << round;
        EXPECT_NE(fs::status("BACKUP/A.CAM").permissions() & fs::perms::owner_write, fs::perms::none) << round;
    }
    // A copy over an existing file keeps that file's permissions.
    SetMode("BACKUP/A.CAM", 0640);
    std::string src = "A.CAM", dst = "BACKUP";
    EXPECT_EQ(CopyFiles(src, dst), 0);
    if (IsPosix()) {
        EXPECT_EQ(fs::status("BACKUP/A.CAM").permissions() & fs::perms::all, fs::perms(0640));
    }
}

TEST_F(GameDir, DestinationDirectoryKeepsItsCase) {
    SKIP_UNLESS_POSIX("Directories whose names differ only in case");
    // Restore copies into the program's directory, named as the system names it: a directory
    // of the same name in another case beside it must not receive the files.
    fs::create_directory("Game");
    fs::create_directory("GAME");
    Write("SQUAD1.CAM", "saved");
    // The destination is given in the exact case of one of two directories that differ only in
    // case, so matching without regard to case could pick the wrong one.
    std::string game = dos::CurrentDir() + "\\Game";
    std::string src = "*.CAM", dst = game;
    EXPECT_EQ(CopyFiles(src, dst), 0);
    EXPECT_EQ(dst, game + "\\SQUAD1.CAM");
    EXPECT_EQ(Read("Game/SQUAD1.CAM"), "saved");
    EXPECT_FALSE(fs::exists("GAME/SQUAD1.CAM"));
}

TEST_F(GameDir, WriteFailingMidFileKeepsTheOldCopyAndLeavesNoPart) {
    fs::create_directory("BACKUP");
    Write("SQUAD1.CAM", std::string(10001, 'n'));
    Write("BACKUP/SQUAD1.CAM", "old copy");
    std::string src = "*.CAM", dst = "BACKUP";
    int result;
    {
        FullDisk full;  // the second block's write fails
        result = CopyFiles(src, dst);
    }
    EXPECT_EQ(result, 61);
    EXPECT_EQ(Files.FileErrorCode, 61);
    EXPECT_EQ(Read("BACKUP/SQUAD1.CAM"), "old copy");
    EXPECT_EQ(std::distance(fs::directory_iterator("BACKUP"), fs::directory_iterator()), 1);
}

// The copy is the platform's replace-by-rename write: a game file that is a symbolic link gets
// the bytes in the file it points to, and what a killed copy left beside it goes.
TEST_F(GameDir, CopyWritesThroughALinkAndRemovesAKilledCopysLeftover) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    fs::create_directory("BACKUP");
    fs::create_directory("shared");
    Write("BACKUP/SQUAD1.CAM", "saved campaign");
    Write("shared/squad1.cam", "played campaign");
    fs::create_symlink("shared/squad1.cam", "SQUAD1.CAM");
    // The leftover carries the name of BIG.MIS, and it is the copy of BIG.MIS further down that
    // clears it away.
    Write("BACKUP/.BIG.MIS.tankplot.x7Yq2Z", std::string(6000, 'p'));
    Write("BIG.MIS", "mission");
    std::string src = "BACKUP\\SQUAD1.CAM", dst = "";
    EXPECT_EQ(CopyFiles(src, dst), 0);
    // Renaming the new file over the link itself would turn SQUAD1.CAM into a regular file and
    // leave the shared one with its old bytes. The two checks together rule that out.
    EXPECT_TRUE(fs::is_symlink("SQUAD1.CAM"));
    EXPECT_EQ(Read("shared/squad1.cam"), "saved campaign");
    src = "BIG.MIS";
    dst = "BACKUP";
    EXPECT_EQ(CopyFiles(src, dst), 0);
    EXPECT_EQ(Read("BACKUP/BIG.MIS"), "mission");
    EXPECT_FALSE(fs::exists("BACKUP/.BIG.MIS.tankplot.x7Yq2Z"));
    EXPECT_EQ(std::distance(fs::directory_iterator("BACKUP"), fs::directory_iterator()), 2);
    // A single entry means that writing through the link left no temporary file beside the file it
    // points to.
    EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator()), 1);
}

namespace {
// Zero lets a step go ahead and any other value makes it fail with that error. Only the time step
// is refused, so the bytes are already dealt with by then; EPERM reaches the caller as 70.
int RefuseTimes(dos::ReplaceStep step) { return step == dos::ReplaceStep::Times ? EPERM : 0; }
}  // namespace

// A copy keeps the source's time stamp or fails: one whose stamp cannot be set is reported, and
// the old copy stays.
TEST_F(GameDir, ACopyWhoseTimeStampCannotBeSetFails) {
    fs::create_directory("BACKUP");
    Write("SQUAD1.CAM", "new campaign");
    Write("BACKUP/SQUAD1.CAM", "old copy");
    dos::ObserveReplace(RefuseTimes);
    std::string src = "SQUAD1.CAM", dst = "BACKUP";
    const int result = CopyFiles(src, dst);
    // The observer stays installed until it is replaced, so it is removed before the checks and
    // cannot affect later copies.
    dos::ObserveReplace(nullptr);
    EXPECT_EQ(result, 70);
    EXPECT_EQ(Files.FileErrorCode, 70);
    EXPECT_EQ(Read("BACKUP/SQUAD1.CAM"), "old copy");
    EXPECT_EQ(std::distance(fs::directory_iterator("BACKUP"), fs::directory_iterator()), 1);
}

// A file that cannot be copied keeps none of the others back: its message and its name go into
// the copy window as it fails, the rest of the pattern is copied, and the failure is returned.
TEST_F(GameDir, AFailedFileKeepsTheRestOfThePatternGoing) {
    fs::create_directory("BACKUP");
    for (const char* name : {"A.CAM", "B.CAM", "C.CAM"}) Write(name, std::string("new ") + name);
    Write("BACKUP/B.CAM", "old");
    SetMode("BACKUP/B.CAM", 0444);
    const std::string here = dos::CurrentDir();
    std::string src = "*.CAM", dst = "BACKUP";
    EXPECT_EQ(CopyFiles(src, dst), 70);
    // C.CAM was copied after B.CAM, yet the strings name B.CAM: on failure they point to the file
    // that failed, not to the last one handled.
    EXPECT_EQ(src, here + "\\B.CAM");
    EXPECT_EQ(dst, "BACKUP\\B.CAM");
    EXPECT_EQ(Files.FilesNotCopied, 1);
    EXPECT_TRUE(Files.FailureShown);
    EXPECT_EQ(Read("BACKUP/A.CAM"), "new A.CAM");
    EXPECT_EQ(Read("BACKUP/B.CAM"), "old");
    EXPECT_EQ(Read("BACKUP/C.CAM"), "new C.CAM");
    // Builds a full 70-character row with the text starting at a column counted from 1. Column 4
    // gives 3 blanks in front, then the text, then 67 minus its length behind. The text may be at
    // most 71 minus the column long.
    auto row = [](int col, const std::string& text) {
        return std::string(static_cast<size_t>(col - 1), ' ') + dos::SystemPath(text) + std::string(71 - col - text.size(), ' ');
    };
    const std::string host = fs::current_path().string();
    EXPECT_EQ(CopyRow(1), row(2, "Copying " + host + "/A.CAM to BACKUP/A.CAM"));
    EXPECT_EQ(CopyRow(2), row(4, "Permission Denied"));
    EXPECT_EQ(CopyRow(3), row(4, host + "/B.CAM"));
    EXPECT_EQ(CopyRow(4), row(2, "Copying " + host + "/C.CAM to BACKUP/C.CAM"));

    // A destination refused before any copy counts the files it kept back.
    ResetFileUtils();
    src = "*.CAM";
    dst = "NOPE\\INNER";
    EXPECT_EQ(CopyFiles(src, dst), 76);
    EXPECT_EQ(Files.FilesNotCopied, 3);
    EXPECT_FALSE(Files.FailureShown);
}

// When several files of a pattern fail, each is counted and the last failure is the one
// returned, with its names.
TEST_F(GameDir, OfSeveralFailuresTheLastIsReturnedAndEachCounted) {
    const struct {
        const char *readOnly, *directory;  // destinations that refuse the copy
        int returned;
        const char* last;
    } cases[] = {
        {"A.CAM", "C.CAM", 75, "C.CAM"},  // a directory in the way: Path/File Access Error
        {"C.CAM", "A.CAM", 70, "C.CAM"},  // a read-only file: Permission Denied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        ResetFileUtils();
        if (fs::exists("BACKUP")) {
            // The round before left a read-only file here, and some systems refuse to delete one,
            // so the modes are opened before the directory is removed.
            for (const auto& e : fs::directory_iterator("BACKUP")) SetMode(e.path().string(), 0755);
            fs::remove_all("BACKUP");
        }
        fs::create_directory("BACKUP");
        for (const char* name : {"A.CAM", "B.CAM", "C.CAM"}) Write(name, std::string("new ") + name);
        Write(std::string("BACKUP/") + c.readOnly, "old");
        SetMode(std::string("BACKUP/") + c.readOnly, 0444);
        fs::create_directory(std::string("BACKUP/") + c.directory);
        std::string src = "*.CAM", dst = "BACKUP";
        EXPECT_EQ(CopyFiles(src, dst), c.returned);
        EXPECT_EQ(src, dos::CurrentDir() + "\\" + c.last);
        EXPECT_EQ(dst, std::string("BACKUP\\") + c.last);
        EXPECT_EQ(Files.FilesNotCopied, 2);
        EXPECT_EQ(Read("BACKUP/B.CAM"), "new B.CAM");
    }
    // The last round leaves C.CAM read-only; its mode is opened again so that the directory can be
    // cleared away afterwards.
    SetMode("BACKUP/C.CAM", 0755);
}
