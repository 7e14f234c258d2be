// tankplot --sample: where the sample is found, and a copy only into a new or empty directory.
#include "shell/sample_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(SampleCopy, FoundAsInstalledElseInTheBuildDirectory) {
    TempGameDir dir;
    fs::create_directories("usr/bin");
    fs::create_directories("usr/share/tankplot/sample");
    fs::create_directories("build/share/tankplot/sample");
    EXPECT_EQ(FindSampleDirectory(dir.path + "/usr/bin"), dir.path + "/usr/share/tankplot/sample");
    EXPECT_EQ(FindSampleDirectory(dir.path + "/build"), dir.path + "/build/share/tankplot/sample");
    EXPECT_EQ(FindSampleDirectory(dir.path + "/usr/share/tankplot"), "");
    EXPECT_EQ(FindSampleDirectory(""), "");
}

TEST(SampleCopy, CopiesIntoANewOrEmptyDirectoryAndSaysWhere) {
    TempGameDir dir;
    fs::create_directory("from");
    dir.Write("from/SQUAD1.CAM", "campaign");
    dir.Write("from/SQDNAMES.STR", "names");
    fs::create_directory("empty");
    // The directory, and how the suggested command names it for the shell.
    const struct {
        std::string target, inCommand;
    } cases[] = {
        {"tankplot-sample", dir.path + "/tankplot-sample"},
        {"deep/er/copy", dir.path + "/deep/er/copy"},
        {"empty", dir.path + "/empty"},
        {"my sample", "'" + dir.path + "/my sample'"},
        {"pilot's", "'" + dir.path + "/pilot'\\''s'"},
    };
    for (const auto& [target, inCommand] : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(CopySampleDirectory(dir.path + "/from", target), 0) << target;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.substr(0, out.find('\n')),
                  "The sample game directory is now in " + dir.path + "/" + target + ".");
        EXPECT_NE(out.find("\n  cd " + inCommand + " && tankplot /O\n"), std::string::npos) << out;
        EXPECT_EQ(dir.Read(target + "/SQUAD1.CAM"), "campaign");
        EXPECT_EQ(dir.Read(target + "/SQDNAMES.STR"), "names");
    }
}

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
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    EXPECT_FALSE(dir.Has("full/SQUAD1.CAM"));
    EXPECT_EQ(dir.Read("full/MINE.SAV"), "keep");
    EXPECT_EQ(dir.Read("plain"), "a file");
}

TEST(SampleCopy, TheSwitchTakesAtMostOneDirectoryAndStartsNothing) {
    TempGameDir dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunHeadless({"--sample", "a", "b"}, {}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Usage: tankplot --sample [DIR]\n");
    EXPECT_FALSE(dir.Has("a"));
    EXPECT_FALSE(dir.Has("TANKPLOT.CFG"));
}

}  // namespace
