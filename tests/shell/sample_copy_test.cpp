// tankplot --sample: where the sample is found, and a copy only into a new or empty directory.
#include "shell/sample_copy.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>

#include "fixture.h"
#include "test_system.h"

namespace {

namespace fs = std::filesystem;

// TempGameDir must make its directory the current one: the directories are created by relative
// names and then looked up under dir.path.
TEST(SampleCopy, FoundAsInstalledElseInTheBuildDirectory) {
    TempGameDir dir;
    fs::create_directories("usr/bin");
    fs::create_directories("usr/share/tankplot/sample");
    fs::create_directories("build/share/tankplot/sample");
    // From usr/bin the sample is found one level up, in usr/share; from build it is found in share
    // below that directory itself.
    EXPECT_EQ(FindSampleDirectory(dir.path + "/usr/bin"), dir.path + "/usr/share/tankplot/sample");
    EXPECT_EQ(FindSampleDirectory(dir.path + "/build"), dir.path + "/build/share/tankplot/sample");
    fs::create_directories("zip/sample");  // the Windows zip: sample beside the program
    EXPECT_EQ(FindSampleDirectory(dir.path + "/zip"), dir.path + "/zip/sample");
    // A program directory with none of these layouts near it gives an empty string, not a path
    // that does not exist.
    fs::create_directories("empty");
    EXPECT_EQ(FindSampleDirectory(dir.path + "/empty"), "");
    EXPECT_EQ(FindSampleDirectory(""), "");
}

// The targets are relative, but the message and the suggested command must give the full path, so
// that the command works from wherever the player types it. A trailing slash, as in "empty/copy/",
// is kept as typed.
TEST(SampleCopy, CopiesIntoANewOrEmptyDirectoryAndSaysWhere) {
    TempGameDir dir;
    fs::create_directory("from");
    dir.Write("from/SQUAD1.CAM", "campaign");
    dir.Write("from/SQDNAMES.STR", "names");
    fs::create_directory("empty");
    fs::create_directory("mine");
    // The directory, and how the suggested command names it for the shell.
    const struct {
        // inCommand is the path after quoting for a POSIX shell. A space puts the whole path in
        // single quotes; an apostrophe inside them closes the quotes, adds an escaped one and
        // opens them again, so pilot's becomes pilot'\''s. The unquoted rows rely on dir.path
        // holding no character that needs quoting.
        std::string target, inCommand;
    } cases[] = {
        {"tankplot-sample", dir.path + "/tankplot-sample"},
        {"empty/copy/", dir.path + "/empty/copy/"},
        {"mine", dir.path + "/mine"},
        {"my sample", "'" + dir.path + "/my sample'"},
        {"pilot's", "'" + dir.path + "/pilot'\\''s'"},
    };
    for (const auto& [target, inCommand] : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(CopySampleDirectory(dir.path + "/from", target), 0) << target;
        const std::string out = testing::internal::GetCapturedStdout();
        std::string where = dir.path + "/" + target;
        if (!IsPosix()) std::replace(where.begin(), where.end(), '/', '\\');  // as Windows writes it
        // Only the text up to the first line feed is compared here; the command further down is
        // searched for separately.
        EXPECT_EQ(out.substr(0, out.find('\n')), "The sample game directory is now in " + where + ".");
        // The line feed and two spaces in the search text pin the command to a line of its own.
        // For Windows only its start is checked, as the quoting there has its own table in the
        // next test.
        if (IsPosix()) EXPECT_NE(out.find("\n  cd " + inCommand + " && tankplot /O\n"), std::string::npos) << out;
        else EXPECT_NE(out.find("\n  cd /d "), std::string::npos) << out;
        EXPECT_EQ(dir.Read(target + "/SQUAD1.CAM"), "campaign");
        EXPECT_EQ(dir.Read(target + "/SQDNAMES.STR"), "names");
    }
}

// The next command in the form of the system's shell: cmd's on Windows, with /d for another
// drive and double quotes where cmd would split the path or act on it.
TEST(SampleCopy, TheNextCommandInEachShellsForm) {
    // The shell is chosen by the flag and not by the system the test runs on, so both forms are
    // checked everywhere and the paths need not exist. Windows rows turn / into \. Hyphen,
    // underscore and dot stay unquoted (F-16_v2.1), while a space, &, +, a comma, an apostrophe or
    // parentheses bring double quotes.
    const struct {
        const char* target;
        bool windows;
        const char* command;
    } cases[] = {
        {"/home/pilot/tankplot-sample", false, "cd /home/pilot/tankplot-sample && tankplot /O"},
        {"/home/pilot/my sample", false, "cd '/home/pilot/my sample' && tankplot /O"},
        {"C:/try/sample", true, "cd /d C:\\try\\sample && tankplot /O"},
        {"C:/try/Mein \xc3\x96rdner", true, "cd /d \"C:\\try\\Mein \xc3\x96rdner\" && tankplot /O"},
        {"D:\\Games\\Tom&Jerry", true, "cd /d \"D:\\Games\\Tom&Jerry\" && tankplot /O"},
        {"C:/pilot's (copy)", true, "cd /d \"C:\\pilot's (copy)\" && tankplot /O"},
        {"C:/pilot's", true, "cd /d \"C:\\pilot's\" && tankplot /O"},
        {"C:/F3+FM", true, "cd /d \"C:\\F3+FM\" && tankplot /O"},
        {"C:/Games/F-16_v2.1", true, "cd /d C:\\Games\\F-16_v2.1 && tankplot /O"},
        {"C:/a,b", true, "cd /d \"C:\\a,b\" && tankplot /O"},
    };
    for (const auto& c : cases) EXPECT_EQ(NextCommand(c.target, c.windows), c.command) << c.target;
}

// The source is a good one in both cases, so the refusal comes from the target alone.
TEST(SampleCopy, RefusesATargetThatHoldsSomethingAndChangesNothing) {
    TempGameDir dir;
    fs::create_directory("from");
    dir.Write("from/SQUAD1.CAM", "campaign");
    fs::create_directory("full");
    dir.Write("full/MINE.SAV", "keep");
    dir.Write("plain", "a file");
    const struct {
        std::string target, message;
    } cases[] = {
        {"full", "tankplot: full already exists and is not empty; name a new directory: tankplot --sample DIR\n"},
        {"plain", "tankplot: plain exists and is not a directory.\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(CopySampleDirectory(dir.path + "/from", c.target), 1);
        // Nothing on standard output: a refused copy must not also announce a sample directory or
        // suggest a command.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    EXPECT_FALSE(dir.Has("full/SQUAD1.CAM"));
    EXPECT_EQ(dir.Read("full/MINE.SAV"), "keep");
    EXPECT_EQ(dir.Read("plain"), "a file");
}

// A mistyped parent is refused as bad usage; a failed copy removes a directory only when it
// made it, never one the player made and named.
TEST(SampleCopy, NoParentsMadeAndTheUsersDirectoryKept) {
    // Exit code 2 marks bad usage, as with too many arguments; a target that is refused for its
    // contents, or a copy that fails, gives 1.
    TempGameDir dir;
    fs::create_directory("from");
    dir.Write("from/SQUAD1.CAM", "campaign");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CopySampleDirectory(dir.path + "/from", "deep/er/copy"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tankplot: cannot make deep/er/copy: there is no directory deep/er.\n");
    // Not even the first missing parent may be left behind.
    EXPECT_FALSE(dir.Has("deep"));

    if (!IsPosix()) return;  // Windows has no FIFOs
    // SQUAD1.CAM is still in the source, so a file may already have been copied when the FIFO
    // stops the work. The order of a directory listing is not fixed, and the checks below hold
    // either way.
    ASSERT_TRUE(MakeFifo("from/PIPE.TMP"));  // a FIFO is never copied: the copy fails
    fs::create_directory("mine");
    for (const char* target : {"mine", "new"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(CopySampleDirectory(dir.path + "/from", target), 1) << target;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot copy the sample"), std::string::npos);
    }
    // The player's directory stays but must be empty again, so files copied before the failure are
    // removed from it.
    EXPECT_TRUE(fs::is_directory("mine"));
    EXPECT_TRUE(fs::is_empty("mine"));
    EXPECT_FALSE(dir.Has("new"));
}

TEST(SampleCopy, TheSwitchTakesAtMostOneDirectoryAndStartsNothing) {
    TempGameDir dir;
    testing::internal::CaptureStderr();
    // No keys are queued, so the exit code has to come from the arguments alone.
    EXPECT_EQ(RunHeadless({"--sample", "a", "b"}, {}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Usage: tankplot --sample [DIR]\n");
    EXPECT_FALSE(dir.Has("a"));
    // A normal run writes its settings at exit; no TANKPLOT.CFG shows that the program proper did
    // not start.
    EXPECT_FALSE(dir.Has("TANKPLOT.CFG"));
}

}  // namespace
