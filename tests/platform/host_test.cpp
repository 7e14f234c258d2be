// The host side of platform: path forms, what a path names, and directory trees.
#include "platform/host.h"

#include "platform/dos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "game_dir.h"
#include "test_system.h"

namespace {

namespace fs = std::filesystem;

// Two kinds of answer are tested side by side: HostDirOf and HostBaseOf only cut the text at the
// last separator, while AbsoluteHostPath also resolves dots and doubled separators. For a/./b/../c
// the directory part stays a/./b/.. but the absolute form is the working directory plus /a/c.
TEST(HostPaths, PartsAndTheAbsoluteForm) {
    TempGameDir dir;
    const std::string cwd = dir.path;
    struct Case {
        std::string path, dirOf, baseOf, absolute;
    };
    // Edge cases: a trailing slash leaves an empty base name; a//b loses just one slash and gives
    // a/; a path that resolves to the working directory itself keeps a final slash; and .. at the
    // root stays at the root.
    const std::vector<Case> posix = {
        {"x.cam", ".", "x.cam", cwd + "/x.cam"},
        {"a/b/x.cam", "a/b", "x.cam", cwd + "/a/b/x.cam"},
        {"/x.cam", "/", "x.cam", "/x.cam"},
        {"sub/", "sub", "", cwd + "/sub/"},
        {"a/./b/../c", "a/./b/..", "c", cwd + "/a/c"},
        {"a//b", "a/", "b", cwd + "/a/b"},
        {".", ".", ".", cwd + "/"},
        {"a/..", "a", "..", cwd + "/"},
        {"/../..", "/..", "..", "/"},
        {"/", "/", "", "/"},
    };
    // Windows: either separator read, "/" written; drive letters and shares are roots.
    const std::vector<Case> windows = {
        {"x.cam", ".", "x.cam", cwd + "/x.cam"},
        {"a\\b\\x.cam", "a\\b", "x.cam", cwd + "/a/b/x.cam"},
        {"a/b/x.cam", "a/b", "x.cam", cwd + "/a/b/x.cam"},
        {"C:\\x.cam", "C:\\", "x.cam", "C:/x.cam"},
        {"sub\\", "sub", "", cwd + "/sub/"},
        {"a\\.\\b\\..\\c", "a\\.\\b\\..", "c", cwd + "/a/c"},
        {".", ".", ".", cwd + "/"},
        {"a/..", "a", "..", cwd + "/"},
        {"C:\\", "C:\\", "", "C:/"},
        {"\\\\server\\share\\x", "\\\\server\\share\\", "x", "//server/share/x"},
    };
    for (const auto& c : IsPosix() ? posix : windows) {
        EXPECT_EQ(dos::HostDirOf(c.path), c.dirOf) << c.path;
        EXPECT_EQ(dos::HostBaseOf(c.path), c.baseOf) << c.path;
        EXPECT_EQ(dos::AbsoluteHostPath(c.path), c.absolute) << c.path;
    }
    EXPECT_EQ(dos::CurrentHostDir(), cwd);
    // This ties the test to the name of its own executable, so renaming the build target means
    // changing it here too.
    EXPECT_EQ(dos::HostBaseOf(dos::ExecutablePath()), IsPosix() ? "test_platform" : "test_platform.exe");
}

// The two queries differ on links: HostFileKind follows a link to its target, while
// HostEntryExists asks whether the name itself is taken. DANGLING is therefore Missing and yet an
// existing entry.
TEST(HostPaths, WhatAPathNames) {
    TempGameDir dir;
    dir.Write("FILE", "x");
    fs::create_directory("DIR");
    struct Case {
        std::string path;
        dos::FileKind kind;
        bool entry;
    };
    // FILE/X goes through a regular file as if it were a directory, and that counts as Missing,
    // not as an error of its own.
    std::vector<Case> cases = {
        {"FILE", dos::FileKind::Regular, true},
        {"DIR", dos::FileKind::Directory, true},
        {"NONE", dos::FileKind::Missing, false},
        {"FILE/X", dos::FileKind::Missing, false},
    };
    if (!IsPosix()) {
        // A device name is no file, in any directory.
        EXPECT_EQ(dos::HostFileKind("NUL"), dos::FileKind::Other);
        dos::InputFile in;
        EXPECT_FALSE(dos::OpenForReading("NUL", in));
        EXPECT_EQ(in.error, ENOENT);
    } else {
        ASSERT_TRUE(MakeFifo("FIFO"));
        fs::create_symlink("FILE", "TOFILE");
        fs::create_symlink("NOWHERE", "DANGLING");
        cases.push_back({"TOFILE", dos::FileKind::Regular, true});
        cases.push_back({"FIFO", dos::FileKind::Other, true});
        cases.push_back({"DANGLING", dos::FileKind::Missing, true});
    }
    for (const auto& c : cases) {
        EXPECT_EQ(dos::HostFileKind(c.path), c.kind) << c.path;
        EXPECT_EQ(dos::HostEntryExists(c.path), c.entry) << c.path;
    }
    if (!IsPosix()) return;
    // Opening the FIFO for reading neither waits on it nor takes it for a file.
    dos::InputFile in;
    EXPECT_FALSE(dos::OpenForReading("FIFO", in));
    EXPECT_EQ(in.error, ENOENT);
    if (!RunningAsRoot()) {  // root may search any directory
        // IN has to be written before the mode drops to 0. After that the system refuses to search
        // SHUT, so whether IN exists can't be told, and the answer is Unreadable instead of
        // Missing.
        fs::create_directory("SHUT");
        dir.Write("SHUT/IN", "x");
        SetMode("SHUT", 0);
        EXPECT_EQ(dos::HostFileKind("SHUT/IN"), dos::FileKind::Unreadable);
        EXPECT_FALSE(dos::CanEnter("SHUT"));
        // With mode 0 the directory could not be emptied by an ordinary user, so access is given
        // back before the test ends.
        SetMode("SHUT", 0755);
    }
}

TEST(HostTrees, ACopyHoldsEveryFileAndDirectoryWithTheirPermissions) {
    TempGameDir dir;
    fs::create_directories("from/SUB/DEEP");
    dir.Write("from/A.CAM", "campaign");
    dir.Write("from/SUB/B.SQU", "squad");
    dir.Write("from/SUB/DEEP/EMPTY", "");
    // The mode is set after the write because a read-only file could not then be opened for
    // writing.
    SetMode("from/SUB/B.SQU", 0444);
    // A link's target is resolved from the directory holding the link, so A.CAM here means
    // from/A.CAM.
    if (IsPosix()) fs::create_symlink("A.CAM", "from/LINK.CAM");
    fs::create_directory("to");
    // The flag starts as the opposite of the expected answer, so the check proves that the call
    // set it. The same holds after the copy, when it is still true and must become false.
    bool empty = false;
    EXPECT_EQ(dos::IsEmptyDirectory("to", empty), 0);
    EXPECT_TRUE(empty);

    ASSERT_EQ(dos::CopyTree("from", "to"), 0);
    EXPECT_EQ(dir.Read("to/A.CAM"), "campaign");
    EXPECT_EQ(dir.Read("to/SUB/B.SQU"), "squad");
    EXPECT_TRUE(dir.Has("to/SUB/DEEP/EMPTY"));
    if (IsPosix()) {
        EXPECT_EQ(dir.Read("to/LINK.CAM"), "campaign");
        EXPECT_FALSE(fs::is_symlink("to/LINK.CAM"));  // copied as what it leads to
    }
    EXPECT_EQ(fs::status("to/SUB/B.SQU").permissions(), fs::perms(0444));
    EXPECT_EQ(dos::IsEmptyDirectory("to", empty), 0);
    EXPECT_FALSE(empty);
    EXPECT_EQ(dos::IsEmptyDirectory("none", empty), ENOENT);

    dos::RemoveTree("to");
    EXPECT_FALSE(dos::HostEntryExists("to"));
}

// The pipe sits one level down, so the failure comes with to/A possibly made and files possibly
// copied. All of that must be gone afterwards, but the target directory, which existed before the
// call, must remain: the emptiness check returns 0, not ENOENT.
TEST(HostTrees, AFailedCopyLeavesNothingOfItself) {
    SKIP_UNLESS_POSIX("FIFOs");
    TempGameDir dir;
    fs::create_directories("from/A");
    dir.Write("from/A/FILE", "x");
    dir.Write("from/B", "y");
    ASSERT_TRUE(MakeFifo("from/A/PIPE"));  // no file to copy, and never waited on
    fs::create_directory("to");
    EXPECT_EQ(dos::CopyTree("from", "to"), EINVAL);
    bool empty = false;
    EXPECT_EQ(dos::IsEmptyDirectory("to", empty), 0);
    EXPECT_TRUE(empty);
}

TEST(HostTrees, AFailedCopyKeepsAFileThatWasThereBefore) {
    SKIP_UNLESS_POSIX("FIFOs");
    TempGameDir dir;
    fs::create_directories("from");
    fs::create_directories("to");
    dir.Write("from/KEEP", "new");
    dir.Write("to/KEEP", "old");
    ASSERT_TRUE(MakeFifo("from/PIPE"));
    EXPECT_EQ(dos::CopyTree("from", "to"), EINVAL);
    // Directory order is not fixed, so KEEP may be reached before or after the pipe. Only its
    // presence is checked, since either content is valid.
    EXPECT_TRUE(dir.Has("to/KEEP"));  // replaced or not yet, never removed
}

TEST(HostTrees, DirectoriesAreMadeWithTheirParents) {
    TempGameDir dir;
    dir.Write("FILE", "x");
    EXPECT_EQ(dos::MakeHostDirectories(dir.path + "/a/b/c"), 0);
    EXPECT_EQ(dos::HostFileKind("a/b/c"), dos::FileKind::Directory);
    EXPECT_EQ(dos::MakeHostDirectories(dir.path + "/a/b/"), 0);  // there already
    // The error depends on where the file stands in the path: EEXIST when it is the last part,
    // ENOTDIR when it is a parent of something still to be made.
    EXPECT_EQ(dos::MakeHostDirectories(dir.path + "/FILE"), EEXIST);
    EXPECT_EQ(dos::MakeHostDirectories(dir.path + "/FILE/x"), ENOTDIR);
    EXPECT_EQ(dos::MakeHostDirectories(""), EINVAL);
}

}  // namespace

// A directory named outside ASCII ("Łódź", UTF-8 as every host path is) is made, entered,
// listed, written and read like any other: on Windows every path goes through the wide API.
TEST(HostPaths, NamesOutsideAscii) {
    TempGameDir dir;
    // Four letters take seven bytes. The plain d is escaped as well, because a hex escape runs on
    // through every hex digit after it and would swallow a literal d.
    const std::string city = "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // Łódź
    const std::string game = dos::JoinHostPath(dir.path, city + "/FALCON3");
    ASSERT_EQ(dos::MakeHostDirectories(game), 0);
    EXPECT_EQ(dos::HostFileKind(game), dos::FileKind::Directory);
    ASSERT_TRUE(dos::ChangeHostDir(game));
    EXPECT_EQ(dos::CurrentHostDir(), game);
    ASSERT_TRUE(dos::WriteFileAtomic("TANKPLOT.CFG", "saved\r\n"));
    std::string bytes;
    // The name is given in lower case though the file was written in upper case, so this also
    // covers the search for names in any case inside such a directory.
    ASSERT_TRUE(dos::ReadFile("tankplot.cfg", bytes));
    EXPECT_EQ(bytes, "saved\r\n");
    EXPECT_EQ(dos::FindFiles("*.CFG").size(), 1u);
    EXPECT_TRUE(dos::StampOf("TANKPLOT.CFG").exists);
    // Stepping out first lets the next search reach the file through the non-ASCII directory name,
    // and keeps the tree being removed from holding the process's working directory, which Windows
    // would refuse to delete.
    ASSERT_TRUE(dos::ChangeHostDir(dir.path));
    EXPECT_EQ(dos::FindFiles(city + "/FALCON3/*.CFG").size(), 1u);
    dos::RemoveTree(dos::JoinHostPath(dir.path, city));
    EXPECT_EQ(dos::HostFileKind(dos::JoinHostPath(dir.path, city)), dos::FileKind::Missing);
}
