// Rules of the Windows side that only Windows has: a drive's root and its separator, the
// emulator that TANKPLOT_DOSBOX names by a bare name, and a quoted PATH entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_dir.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/process.h"
#include "test_system.h"

namespace {

namespace fs = std::filesystem;

// "C:" alone is the drive's own current directory, "C:\" its root: a name joined to the one
// stays drive-relative, to the other goes in the root; a typed root keeps its separator.
TEST(WindowsRules, TheDriveRootKeepsItsSeparator) {
    EXPECT_EQ(dos::JoinHostPath("C:", "x.cam"), "C:x.cam");
    EXPECT_EQ(dos::JoinHostPath("C:/", "x.cam"), "C:/x.cam");
    EXPECT_EQ(dos::JoinHostPath("C:\\", "x.cam"), "C:\\x.cam");
    EXPECT_EQ(dos::JoinHostPath("C:/d", "x.cam"), "C:/d/x.cam");
    EXPECT_EQ(dos::HostDirOf("C:/x.cam"), "C:/");
    EXPECT_EQ(dos::HostDirOf("C:x.cam"), "C:");
    std::string dosPath;
    ASSERT_TRUE(dos::FromSystemPath("C:\\", dosPath));
    EXPECT_EQ(dosPath, "C:\\");
    ASSERT_TRUE(dos::FromSystemPath("C:\\Games\\BK\\", dosPath));
    EXPECT_EQ(dosPath, "C:\\Games\\BK");
    const std::string here = dos::CurrentDir();
    ASSERT_TRUE(dos::ChangeDir("C:\\"));
    EXPECT_EQ(dos::CurrentDir(), "C:\\");
    EXPECT_EQ(dos::CurrentDriveLetter(), 'C');
    ASSERT_TRUE(dos::ChangeDir(here));
}

struct PathAndEmulator {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ~PathAndEmulator() {
        SetEnv("PATH", path);
        UnsetEnv("TANKPLOT_DOSBOX");
    }
};

void Program(const fs::path& where) {
    fs::create_directories(where.parent_path());
    std::ofstream(where, std::ios::binary) << "MZ";
}

// A PATH entry in double quotes (a folder with blanks, as installers write it) is the folder.
TEST(WindowsRules, AQuotedPathEntryIsItsFolder) {
    TempGameDir dir;
    PathAndEmulator keep;
    Program(fs::path(dir.path) / "My Tools" / "tool.exe");
    Program(fs::path(dir.path) / "bin" / "other.exe");
    SetEnv("PATH", "\"" + dir.path + "\\My Tools\";" + dir.path + "\\bin");
    EXPECT_EQ(dos::HostBaseOf(dos::FindOnPath("tool.exe")), "tool.exe");
    EXPECT_EQ(dos::HostDirOf(dos::FindOnPath("tool.exe")), dos::AbsoluteHostPath(dir.path + "/My Tools"));
    EXPECT_EQ(dos::HostBaseOf(dos::FindOnPath("other.exe")), "other.exe");
    EXPECT_EQ(dos::FindOnPath("none.exe"), "");
}

// TANKPLOT_DOSBOX by a bare name is looked for on the PATH, with ".exe" added when the name has
// no extension of its own; a name that is not there says so.
TEST(WindowsRules, ABareEmulatorNameIsLookedForOnThePath) {
    TempGameDir dir;
    PathAndEmulator keep;
    Program(fs::path(dir.path) / "bin" / "mybox.exe");
    Program(fs::path(dir.path) / "bin" / "wrap.cmd");
    SetEnv("PATH", dir.path + "\\bin");
    const struct {
        const char* variable;
        const char* found;  // its name, "" for none
    } cases[] = {{"mybox", "mybox.exe"}, {"MYBOX.EXE", "MYBOX.EXE"}, {"wrap.cmd", "wrap.cmd"}, {"wrap", ""},
                 {"nosuch", ""}};
    for (const auto& c : cases) {
        SetEnv("TANKPLOT_DOSBOX", c.variable);
        std::string why;
        const std::string found = dos::FindEmulator(why);
        EXPECT_EQ(dos::HostBaseOf(found), c.found) << c.variable;
        if (*c.found) EXPECT_EQ(why, "") << c.variable;
        else EXPECT_EQ(why, std::string("TANKPLOT_DOSBOX names \"") + c.variable + "\", which cannot be run.");
    }
}

}  // namespace
