// A game directory may hold symbolic links (mission packs are shared as archives, and archives
// carry links): the program's own files are written through a link only when it leads to a
// file inside the game directory; one that leads out of it, or nowhere, is refused with a
// message naming it, and nothing is written anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

const int Enter = ui::Key::Enter, Esc = ui::Key::Esc;

// A directory beside the game directory, which the program must never write into.
struct Outside {
    // Needs the game directory first, as its path is that one's with a suffix: a neighbour, so a
    // link to it leads out. The victim written here makes Count start at 1.
    explicit Outside(const TempGameDir& game) : path(game.path + "-outside") {
        fs::create_directories(path);
        Write("victim", "a shell start-up file\n");
    }
    ~Outside() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    // Gives the exact bytes, and an empty string when the file is gone, so comparing with the
    // victim's text notices a deleted file as well as a changed one.
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts the entries of the directory itself. 1 means the victim alone; a file created through
    // a link would make it 2.
    size_t Count() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
    fs::path path;
};

// The attribute of the box that shows a text, -1 when it is not on the screen.
int AttrOf(const std::string& text) {
    // Takes the attribute under the first letter of the text: find counts from 0 and AttrAt from
    // 1, which is all the + 1 does.
    for (int row = 1; row <= 25; ++row) {
        const size_t col = ui::ScreenRow(row).find(text);
        if (col != std::string::npos) return ui::AttrAt(row, static_cast<int>(col) + 1);
    }
    return -1;
}

TEST(OutsideLinks, AWorkFileLinkedOutsideGetsNoReport) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    TempGameDir dir;
    Outside outside(dir);
    WriteSampleCampaigns(dir);
    fs::create_symlink(outside.path / "victim", dir.path + "/workyeah.tmp");
    // Opens Analysis, takes Campaign and picks the first file, which makes the program write its
    // report to the work file, here the link.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter}), -1);
    EXPECT_EQ(AttrOf("workyeah.tmp is a link that leads out of this directory!  Hit any Key."), 192);
    EXPECT_EQ(outside.Read("victim"), "a shell start-up file\n");
    EXPECT_EQ(outside.Count(), 1u);
    // The link itself must survive: deleting it and writing a plain file in its place would also
    // leave the victim whole, but is not what the program does.
    EXPECT_TRUE(fs::is_symlink(dir.path + "/workyeah.tmp"));
}

TEST(OutsideLinks, AWorkFileLinkedInsideIsWrittenThrough) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    TempGameDir dir;
    WriteSampleCampaigns(dir);
    fs::create_directory(dir.path + "/reports");
    // The target is relative and is resolved from the directory that holds the link. The file it
    // names is written next, before the run, so the link leads to something that exists.
    fs::create_symlink("reports/work.txt", dir.path + "/workyeah.tmp");
    dir.Write("reports/work.txt", "old\r\n");
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter}), -1);
    EXPECT_NE(ui::ScreenRow(3).find("Summary Analysis:  Fuel Required for SQUAD1.CAM"), std::string::npos);
    EXPECT_NE(dir.Read("reports/work.txt").find("Mission"), std::string::npos);
}

TEST(OutsideLinks, SettingsLinkedOutsideAreNotWrittenAtExit) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    TempGameDir dir;
    Outside outside(dir);
    fs::create_symlink(outside.path / "victim", dir.path + "/TANKPLOT.CFG");
    testing::internal::CaptureStderr();
    // The program still ends, with exit code 1 in place of 0, because the settings were not kept.
    EXPECT_EQ(RunHeadless({"/o"}, Keys("fx")), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TANKPLOT.CFG is a link that leads out of this directory: the settings of this run are lost.\n");
    EXPECT_EQ(outside.Read("victim"), "a shell start-up file\n");
    EXPECT_EQ(outside.Count(), 1u);
}

// Both files are written before the game is started, so a refusal of either one must stop the
// start. The target does not exist, and a plain write through the link would create it outside;
// the count of 1 shows that this did not happen.
TEST(OutsideLinks, ProgramFilesLinkedNowhereStopTheRunOfFalcon) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    struct Case {
        const char* link;
        const char* message;
    } cases[] = {
        {"TANKTEMP.BAT", "TANKTEMP.BAT is a link that leads nowhere!  Hit any Key."},
        {"TANKPLOT.CFG", "TANKPLOT.CFG is a link that leads nowhere!  Hit any Key."},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        Outside outside(dir);
        // The game must be present, or the run would end at the message for a missing program
        // before any file is written.
        dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.01"));
        fs::create_symlink(outside.path / "made", dir.path + "/" + c.link);
        ASSERT_EQ(RunHeadless({"/o"}, {'u', 'r'}), -1) << c.link;
        EXPECT_EQ(AttrOf(c.message), 192) << c.link;
        EXPECT_EQ(dos::StuffedText(), "") << "the game is not run";
        EXPECT_EQ(outside.Count(), 1u) << c.link;
    }
}

TEST(OutsideLinks, ASaveNameThatLeadsNowhereIsNeitherProposedNorWritten) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    TempGameDir dir;
    Outside outside(dir);
    WriteSampleCampaigns(dir);
    // A check that follows links reports this name as free, since its target does not exist. The
    // search for a free name has to see the link itself and go on to CAMP0002.SAV.
    fs::create_symlink(outside.path / "made", dir.path + "/CAMP0001.SAV");
    // The first Enter picks the campaign and the second leaves the viewer; f and s then open the
    // save dialog with its proposed name.
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, Enter, 'f', 's'}), -1);
    EXPECT_NE(ui::ScreenText().find(" CAMP0002.SAV "), std::string::npos) << "the next name, not the link's";
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter, Enter, 'f', 's', Enter, Esc}), -1);
    EXPECT_NE(dir.Read("CAMP0002.SAV").find("Mission"), std::string::npos);
    // Typed, the link's name is refused.
    ASSERT_EQ(RunHeadless({"/o"}, Keys("ac", {Enter, Enter, 'f', 's', 'C', 'A', 'M', 'P', '0', '0', '0', '1', Enter})),
              -1);
    // The name was typed without an extension; the message shows that .SAV was added before the
    // link was checked.
    EXPECT_EQ(AttrOf("CAMP0001.SAV is a link that leads nowhere!  Hit any Key."), 192);
    EXPECT_EQ(outside.Count(), 1u);
    EXPECT_TRUE(fs::is_symlink(dir.path + "/CAMP0001.SAV"));
}

// The game's files the player links in from anywhere are read as they are: only the program's
// own files are held to the writer's rule.
TEST(OutsideLinks, GameFilesLinkedFromOutsideAreRead) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    TempGameDir dir;
    Outside outside(dir);
    WriteSampleCampaigns(dir);
    for (const char* name : {"SQUAD1.CAM", "SQUAD1.SQU", "SQUAD1.MTV", "SQDNAMES.STR"}) {
        ASSERT_TRUE(fs::exists(dir.path + "/" + name)) << name;
        fs::rename(dir.path + "/" + name, outside.path / name);
        fs::create_symlink(outside.path / name, dir.path + "/" + name);
    }
    ASSERT_EQ(RunHeadless({"/o"}, {'a', 'c', Enter}), -1);
    EXPECT_NE(ui::ScreenRow(3).find("Summary Analysis:  Fuel Required for SQUAD1.CAM"), std::string::npos)
        << ui::ScreenText();
    EXPECT_NE(dir.Read("workyeah.tmp").find("Mission"), std::string::npos);
}

}  // namespace
