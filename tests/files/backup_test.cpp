#include "files/backup.h"
#include "files_fixture.h"
#include "platform/text.h"
#include "state/settings_file.h"
#include "test_system.h"

#include <csignal>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Runs a command with the queued keys; true when it wanted more keys than were queued.
template <typename F>
bool RunOutOfKeys(F command) {
    try {
        command();
    } catch (const ui::KeysExhausted&) {
        return true;
    }
    return false;
}

// Files for 8 of the 18 patterns: 10 find nothing, which still counts as success.
void WriteGameFiles() {
    for (const char* name : {"occupy.map", "squad1.cam", "SQUAD2.CAM", "a.war", "a.trg", "a.shp", "a.tsk", "a.mis",
                             "Squad1.mtv"})
        std::ofstream(name, std::ios::binary) << "bytes of " << name;
    std::ofstream("readme.txt") << "not a game file";
}

}  // namespace

TEST_F(GameDir, FirstBackupMakesTheDirectoryAndCopiesTheGameFiles) {
    SKIP_UNLESS_POSIX("Backup paths in Linux's forms");
    WriteGameFiles();
    std::string start = dos::CurrentDir();
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_TRUE(ScreenHas("Files Successfully Backed Up.  Hit any Key."));
    EXPECT_EQ(Settings.BackupPath, fs::canonical(dir_).string() + "/BACKUP");
    ASSERT_TRUE(fs::is_directory("BACKUP"));
    for (const char* name : {"OCCUPY.MAP", "SQUAD1.CAM", "SQUAD2.CAM", "A.WAR", "A.TRG", "A.SHP", "A.TSK", "A.MIS",
                             "SQUAD1.MTV"})
        EXPECT_TRUE(fs::exists(std::string("BACKUP/") + name)) << name;
    EXPECT_EQ(Read("BACKUP/SQUAD1.MTV"), "bytes of Squad1.mtv");
    EXPECT_EQ(fs::last_write_time("BACKUP/SQUAD1.CAM"), fs::last_write_time("squad1.cam"));
    EXPECT_FALSE(fs::exists("BACKUP/README.TXT"));
}

TEST_F(GameDir, BackupEndsWhereItStartedAndRemembersThePath) {
    WriteGameFiles();
    std::string start = dos::CurrentDir();
    ui::QueueText("SAVE1");
    ui::QueueKeys({ui::Key::Enter, ' '});
    ASSERT_FALSE(RunOutOfKeys(BackupGameFiles));
    EXPECT_EQ(dos::CurrentDir(), start);
    EXPECT_EQ(Shell.WorkPath, start);
    EXPECT_TRUE(ui::NOWIND(CopyWindow));
    EXPECT_EQ(Settings.BackupPath, "SAVE1");
    EXPECT_EQ(Read("SAVE1/A.WAR"), "bytes of a.war");

    // The next backup proposes it, in this run and after a restart that read it back.
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_TRUE(ScreenHas("Backup Path?"));
    EXPECT_TRUE(ScreenHas(" SAVE1 "));
    ui::ResetToolkit();
    ResetSettings();
    Settings.BackupPath = "SAVE1";
    ASSERT_TRUE(RunOutOfKeys(RestoreGameFiles));
    EXPECT_TRUE(ScreenHas("Saved Files Path?"));
    EXPECT_TRUE(ScreenHas(" SAVE1 "));
}

TEST_F(GameDir, BadDirectoryNamesAreRefusedSilently) {
    WriteGameFiles();
    // A path as the system writes it may name its directory as the system allows, dots and
    // length and all, but not with the characters DOS refuses; a DOS path keeps DOS's rules.
    for (const char* typed : {"B+K", "SUB\\A?B", "saves/a;b", "/", "C:\\X\\ABCDEFGHI", "C:\\BK.X", "C:\\BK\\A|B"}) {
        if (!IsPosix() && typed[1] == ':') continue;  // on Windows a drive's path is the system's own
        ui::ResetToolkit();
        ui::QueueText(typed);
        ui::QueueKeys({ui::Key::Enter, ui::Key::Esc});
        ASSERT_FALSE(RunOutOfKeys(BackupGameFiles)) << typed;  // Esc in the window that came back
        EXPECT_FALSE(ScreenHas("Hit any Key")) << typed;
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 10) << typed;
    }
    EXPECT_EQ(Settings.BackupPath, "");
}

// The path window proposes, shows and takes paths as the system writes them: the game
// directory's real path and BACKUP first, "~" the home directory, a relative path from the
// game directory ("b" the folder b, not drive B), "\" like "/".
TEST_F(GameDir, BackupPathsAsTheSystemWritesThem) {
    SKIP_UNLESS_POSIX("Backup paths in Linux's forms");
    WriteGameFiles();
    fs::create_directories("home");
    fs::create_directories("saves");
    const fs::path outside = dir_ + "-outside";
    fs::create_directories(outside);
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    SetEnv("HOME", (dir_ + "/home").c_str());
    const std::string proposed = fs::canonical(dir_).string() + "/BACKUP";
    ASSERT_GT(proposed.size(), 22u);
    struct Case {
        std::string typed;  // "": the proposal taken
        fs::path made;
    } cases[] = {
        {"", proposed},
        {"~/falcon-backup", dir_ + "/home/falcon-backup"},
        {"b", dir_ + "/b"},
        {"saves\\my.backup.2026", dir_ + "/saves/my.backup.2026"},
        {"./saves/../saves/second/", dir_ + "/saves/second"},
        {(outside / "a-backup-directory-past-the-length-rule").string(),
         outside / "a-backup-directory-past-the-length-rule"},
    };
    for (const auto& c : cases) {
        ui::ResetToolkit();
        ResetSettings();
        ui::QueueText(c.typed);
        ui::QueueKeys({ui::Key::Enter});
        ASSERT_TRUE(RunOutOfKeys(BackupGameFiles)) << c.typed;
        EXPECT_TRUE(ScreenHas("Files Successfully Backed Up.  Hit any Key.")) << c.typed;
        EXPECT_EQ(Read(c.made / "A.WAR"), "bytes of a.war") << c.typed;
        std::string entered = c.typed.empty() ? proposed : c.typed;
        if (entered.size() > 3 && entered.back() == '/') entered.pop_back();
        EXPECT_EQ(Settings.BackupPath, entered) << c.typed;
        EXPECT_EQ(SettingsFileLines()[4], entered) << c.typed;
        EXPECT_FALSE(ScreenHas("C:")) << c.typed;
    }
    // The field keeps its 22 columns and shows the end of a longer path.
    ui::ResetToolkit();
    ResetSettings();
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_TRUE(ScreenHas(" " + proposed.substr(proposed.size() - 22) + " "));
    EXPECT_FALSE(ScreenHas(proposed.substr(0, proposed.size() - 21)));
    // The path entered last is proposed again, as it was typed.
    ui::ResetToolkit();
    Settings.BackupPath = "~/falcon-backup";
    ASSERT_TRUE(RunOutOfKeys(RestoreGameFiles));
    EXPECT_TRUE(ScreenHas(" ~/falcon-backup "));
    SetEnv("HOME", oldHome.c_str());
    fs::remove_all(outside);
}

// A line 5 that a DOS installation left is no path here: the default is proposed, and the line
// is written back as it was read until another path is accepted.
TEST_F(GameDir, ABackupPathLeftByDosIsKeptButNotProposed) {
    SKIP_UNLESS_POSIX("Backup paths in Linux's forms");
    const std::string proposed = fs::canonical(dir_).string() + "/BACKUP";
    for (const char* left : {"C:\\FALCON3\\BACKUP", "c:\\falcon3\\bk"}) {
        ui::ResetToolkit();
        Settings.BackupPath = left;
        ui::QueueKeys({ui::Key::Esc});
        EXPECT_FALSE(RunOutOfKeys(BackupGameFiles)) << left;
        EXPECT_EQ(Settings.BackupPath, left);
        EXPECT_EQ(SettingsFileLines()[4], left);
        ui::ResetToolkit();
        ASSERT_TRUE(RunOutOfKeys(RestoreGameFiles)) << left;
        EXPECT_TRUE(ScreenHas(proposed.substr(proposed.size() - 22))) << left;
        EXPECT_FALSE(ScreenHas("FALCON3\\")) << left;
    }
}

TEST_F(GameDir, LengthRuleForDosPathsInsideTheGameDirectoryOnly) {
    SKIP_UNLESS_POSIX("Backup paths in Linux's forms");
    // A DOS path (with its drive) inside the program's directory is measured from it:
    // 2 x length - last component + 34 may be 66; outside it, any path the 80-character field
    // holds. A path as the system writes it has no length rule. An accepted path here goes on
    // to a directory that cannot be made (its parent is missing) or to one that can.
    fs::create_directory("GAME");
    fs::current_path("GAME");
    Shell.WorkPath = dos::CurrentDir();
    fs::create_directory(dir_ + "/backups");
    const std::string game = Shell.WorkPath, outside = dir_;
    const std::string dosOutside = dos::CurrentDir().substr(0, dos::CurrentDir().size() - 5);
    const std::string eighty = outside + "/" + std::string(80 - outside.size() - 4, 'p') + "/BK";
    ASSERT_EQ(eighty.size(), 80u);
    struct Case {
        std::string path;
        bool tooLong;
        bool typed = true;  // false: the remembered path, which the field did not limit
    } cases[] = {
        {game + "\\ABCDEFGHIJK\\ABCDEFGH", false},  // 2 x 20 - 8 + 34 = 66
        {game + "\\ABCDEFGHIJ\\ABCDEFG", false},    // 2 x 18 - 7 + 34 = 63
        {game + "\\ABCDEFGHIJKL\\ABCDEFG", true},   // 2 x 20 - 7 + 34 = 67
        {game + "\\X\\..\\ABCDEFGHIJKL\\ABCDEFG", true},  // still inside
        {"C:\\A\\B\\C\\D\\E\\F\\G\\H\\I\\J\\K", false},  // outside: 2 x 22 - 1 + 34 = 77 no longer counts
        {dosOutside + "\\backups\\f3", false},
        // As the system writes paths: no length rule.
        {"ABCDEFGHIJKL\\ABCDEFG", false},
        {"../backups/f4", false},
        {eighty, false},
        {eighty.substr(0, 77) + "p/BK", false, false},  // 81 characters
    };
    for (const auto& c : cases) {
        ui::ResetToolkit();
        Settings.BackupPath = c.typed ? "" : c.path;
        if (c.typed) ui::QueueText(c.path);  // the first key replaces the proposal
        ui::QueueKeys({ui::Key::Enter});
        ASSERT_TRUE(RunOutOfKeys(BackupGameFiles)) << c.path;
        EXPECT_EQ(ScreenHas("Length of Pathname is Too Long!  Hit any Key."), c.tooLong) << c.path;
        EXPECT_EQ(ScreenHas("Critical Error In Backup!  Directory Can't Be Made/Accessed! ") ||
                      ScreenHas("Few (if any) files were Backed Up!  Check your Path!"),
                  !c.tooLong)
            << c.path;
    }
    EXPECT_TRUE(fs::is_directory(fs::path(dir_) / "backups" / "f3"));
    EXPECT_TRUE(fs::is_directory(fs::path(dir_) / "backups" / "f4"));
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "GAME" / "ABCDEFGHIJKL")) << "a parent that is missing is not made";
}

TEST_F(GameDir, FloppyAndUnmadeDirectoriesEndTheBackup) {
    WriteGameFiles();
    ui::QueueText("A:");
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_TRUE(ScreenHas("Drive Not Ready!  Hit any Key."));

    ui::ResetToolkit();
    ui::QueueText("NODIR\\SUB");
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_TRUE(ScreenHas("Critical Error In Backup!  Directory Can't Be Made/Accessed! "));
    EXPECT_FALSE(fs::exists("NODIR"));
    EXPECT_FALSE(fs::exists("SUB"));
}

TEST_F(GameDir, FailedCampaignCopyStopsTheBackup) {
    WriteGameFiles();
    fs::create_directory("BACKUP");
    Write("BACKUP/SQUAD1.CAM", "older copy");
    SetMode("BACKUP/SQUAD1.CAM", 0444);
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_EQ(Files.FileErrorCode, 70);
    EXPECT_TRUE(ScreenHas("Critical Error In Backup!  Files Not Properly Copied! "));
    EXPECT_EQ(Read("BACKUP/SQUAD1.CAM"), "older copy");
    EXPECT_TRUE(fs::exists("BACKUP/OCCUPY.MAP"));  // copied before the failure
    EXPECT_TRUE(fs::exists("BACKUP/SQUAD2.CAM"));  // the rest of the pattern is still tried
    EXPECT_FALSE(fs::exists("BACKUP/A.WAR"));      // after it: never tried
}

// A backup or restore in which any file was not copied says so, and how many, instead of
// either summary; every file of a pattern is tried, and a file not copied stays whole.
TEST_F(GameDir, FilesNotCopiedAreCountedAndToldAtTheEnd) {
    const fs::path outside = dir_ + "-outside";
    struct Case {
        const char* what;
        bool restore;
        std::function<void()> prepare;  // BACKUP exists; WriteGameFiles has run
        const char* summary;
        std::string kept;  // a file that must hold "kept" afterwards
        const char* copied;  // a file of the same pattern that was copied
    } cases[] = {
        {"a read-only game file", true,
         [] {
             Write("BACKUP/SQUAD1.CAM", "saved");
             Write("BACKUP/SQUAD2.CAM", "saved");
             Write("squad1.cam", "kept");
             SetMode("squad1.cam", 0444);
         },
         "Restore incomplete: 1 file was not copied!  Hit any Key.", "squad1.cam", "SQUAD2.CAM"},
        {"game files linked out of the game directory", true,
         [&] {
             for (const char* f : {"A.MIS", "B.MIS", "C.MIS"}) Write(std::string("BACKUP/") + f, "saved");
             Write(outside / "victim", "kept");
             fs::remove("a.mis");
             fs::create_symlink(outside / "victim", "a.mis");
             fs::create_symlink(outside / "none", "B.MIS");
         },
         "Restore incomplete: 2 files were not copied!  Hit any Key.", (outside / "victim").string(), "C.MIS"},
        {"a disk too full for two Red Flag missions", false,
         [] {
             Write("BACKUP/REDFL1.FLA", "kept");
             Write("REDFL1.FLA", std::string(7000, 'r'));
             Write("REDFL2.FLA", std::string(7000, 'r'));
             Write("REDFL3.FLA", "small");
         },
         "Backup incomplete: 2 files were not copied!  Hit any Key.", "BACKUP/REDFL1.FLA", "BACKUP/REDFL3.FLA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!IsPosix() && std::string(c.what).find("linked") != std::string::npos) continue;  // no links made there
        fs::current_path(dir_);
        for (const auto& e : fs::directory_iterator(".")) {
            SetMode(e.path().string(), 0755);  // Windows removes no read-only file
            fs::remove_all(e.path());
        }
        fs::remove_all(outside);
        fs::create_directories(outside);
        WriteGameFiles();
        fs::create_directory("BACKUP");
        c.prepare();
        // A large copy fails as on a full disk.
        ui::ResetToolkit();
        ui::QueueKeys({ui::Key::Enter});
        bool waiting;
        {
            FullDisk full;
            waiting = RunOutOfKeys(c.restore ? RestoreGameFiles : BackupGameFiles);
        }
        ASSERT_TRUE(waiting);
        EXPECT_TRUE(ScreenHas(c.summary));
        EXPECT_EQ(ui::AttrAt(9, 40), 192);
        EXPECT_FALSE(ScreenHas("Successfully"));
        EXPECT_EQ(Read(fs::path(dir_) / c.kept), "kept");
        EXPECT_TRUE(fs::exists(fs::path(dir_) / c.copied));
    }
    EXPECT_FALSE(fs::exists(outside / "none"));
    fs::remove_all(outside);
}

// The backup of a game file into a backup directory whose copy of it is a link out of that
// directory writes nothing there: the copy window names the link, and a squad's file is
// critical.
TEST_F(GameDir, ABackupCopyLinkedOutOfTheBackupDirectoryIsRefused) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    const fs::path outside = dir_ + "-outside";
    fs::create_directories(outside);
    Write(outside / "authorized_keys", "ssh-ed25519 AAAA player\n");
    WriteGameFiles();
    Write("squad1.mis", "a game file's line");
    fs::create_directory("BACKUP");
    fs::create_symlink(outside / "authorized_keys", "BACKUP/SQUAD1.MIS");
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_TRUE(ScreenHas("Link Leads Out Of Its Directory"));
    const std::string link = fs::current_path().string() + "/BACKUP/SQUAD1.MIS";
    ASSERT_LE(link.size(), 67u);
    EXPECT_TRUE(ScreenHas("   " + link + " "));
    EXPECT_TRUE(ScreenHas("Critical Error In Backup!  Files Not Properly Copied! "));
    EXPECT_EQ(Read(outside / "authorized_keys"), "ssh-ed25519 AAAA player\n");
    EXPECT_TRUE(fs::exists("BACKUP/A.MIS")) << "the rest of the pattern is still tried";
    fs::remove_all(outside);
}

// A restore brings in no backup file that is a link out of the backup directory: the copy
// window names the link, the game's file stays, and the end tells the file not copied. A link
// to a file inside the backup directory is copied.
TEST_F(GameDir, ARestoreSourceLinkedOutOfTheBackupDirectoryIsRefused) {
    SKIP_UNLESS_POSIX("Symbolic links a player makes");
    const fs::path outside = dir_ + "-outside";
    fs::create_directories(outside);
    Write(outside / "secret", "not a game file");
    WriteGameFiles();
    Write("b.fla", "kept");
    fs::create_directory("BACKUP");
    // Red Flag files are the last pattern: what the window shows of them is not scrolled away.
    Write("BACKUP/saved.dat", "saved red flag");
    fs::create_symlink("saved.dat", "BACKUP/A.FLA");
    fs::create_symlink(outside / "secret", "BACKUP/B.FLA");
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(RestoreGameFiles));
    EXPECT_TRUE(ScreenHas("Link Leads Out Of Its Directory"));
    // The restore has gone back to the game directory before its closing message.
    const std::string link = fs::current_path().string() + "/BACKUP/B.FLA";
    ASSERT_LE(link.size(), 67u);
    EXPECT_TRUE(ScreenHas("   " + link + " "));
    EXPECT_TRUE(ScreenHas("Restore incomplete: 1 file was not copied!  Hit any Key."));
    EXPECT_EQ(Read(fs::path(dir_) / "b.fla"), "kept");
    EXPECT_EQ(Read(fs::path(dir_) / "A.FLA"), "saved red flag");
    fs::remove_all(outside);
}

TEST_F(GameDir, MoreThanTenPatternsWithoutFilesSaySo) {
    HangGuard guard(20);
    const char* const few = "Few (if any) files were Backed Up!  Check your Path!";
    const char* const fine = "Files Successfully Backed Up.  Hit any Key.";
    const char* const fewRestored = "Few (if any) files were Restored!  Check your Path!";
    const char* const fineRestored = "Files Successfully Restored.  Hit any Key.";
    const std::vector<std::string> seven = {"occupy.map", "a.cam", "a.war", "a.trg", "a.shp", "a.tsk", "a.mis"};
    auto plus = [](std::vector<std::string> v, const std::string& name) {
        v.push_back(name);
        return v;
    };
    struct Case {
        std::vector<std::string> files;
        const char* summary;
        const char* special = "";  // made a FIFO: it finds nothing
        const char* empty = "";    // an empty file: it is copied
        bool restore = false;      // the files are in BACKUP and are restored
    } cases[] = {
        {{"occupy.map"}, few},                                   // 17 patterns find nothing
        {seven, few},                                            // 11
        {plus(seven, "a.mtv"), fine},                            // 10
        {plus(seven, "a.mtv"), fine, "", "a.mis"},               // 10: the empty file counts
        {plus(seven, "a.mtv"), few, "occupy.map"},               // 11: the FIFO does not
        {seven, fewRestored, "", "", true},                      // 11
        {plus(seven, "a.mtv"), fineRestored, "", "", true},      // 10
    };
    for (const auto& c : cases) {
        fs::current_path(dir_);  // a restore's summary shows while BACKUP is current
        for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
        std::string from = c.restore ? "BACKUP/" : "";
        if (c.restore) fs::create_directory("BACKUP");
        for (const auto& f : c.files)
            if (f != c.special) Write(from + f, f == c.empty ? "" : "bytes");
        if (*c.special && !IsPosix()) continue;  // Windows has no FIFOs
        if (*c.special) {
            ASSERT_TRUE(MakeFifo((from + c.special).c_str()));
        }
        ui::ResetToolkit();
        ui::QueueKeys({ui::Key::Enter});
        ASSERT_TRUE(RunOutOfKeys(c.restore ? RestoreGameFiles : BackupGameFiles)) << c.summary;
        EXPECT_TRUE(ScreenHas(c.summary)) << c.summary << " " << c.files.size() << c.special << c.empty;
        if (*c.empty) {
            EXPECT_TRUE(fs::exists(fs::path(dir_) / "BACKUP" / text::Upper(c.empty)));
        }
    }
}

TEST_F(GameDir, RestoreFromAMissingDirectoryCopiesNothing) {
    WriteGameFiles();
    std::string start = dos::CurrentDir();
    ui::QueueText("NOBK");
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(RestoreGameFiles));
    EXPECT_TRUE(ScreenHas("Couldn't find the backup directory.  Hit any Key."));
    EXPECT_EQ(dos::CurrentDir(), start);
    EXPECT_TRUE(ui::NOWIND(CopyWindow));
    EXPECT_FALSE(fs::exists("NOBK"));
}

TEST_F(GameDir, RestoreOverwritesTheGameFiles) {
    WriteGameFiles();
    fs::create_directory("BACKUP");
    Write("BACKUP/SQUAD1.CAM", "saved campaign");
    Write("BACKUP/A.FLA", "saved red flag");
    std::string start = dos::CurrentDir();
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(RestoreGameFiles));
    EXPECT_TRUE(ScreenHas("Few (if any) files were Restored!  Check your Path!"));
    EXPECT_EQ(Read(dir_ + "/squad1.cam"), "saved campaign");  // the game's own name is kept
    if (IsPosix()) {
        EXPECT_FALSE(fs::exists(dir_ + "/SQUAD1.CAM"));  // elsewhere the same name
    }
    EXPECT_EQ(Read(dir_ + "/A.FLA"), "saved red flag");
    EXPECT_EQ(Read(dir_ + "/occupy.map"), "bytes of occupy.map");

    ui::ResetToolkit();
    ui::QueueKeys({ui::Key::Enter, ' '});
    EXPECT_FALSE(RunOutOfKeys(RestoreGameFiles));
    EXPECT_EQ(dos::CurrentDir(), start);
    EXPECT_TRUE(ui::NOWIND(CopyWindow));
}

// A signal while a closing message waits ends the program where it stands, writing TANKPLOT.CFG
// into the current directory: that is the game directory whenever a key is waited for.
TEST_F(GameDir, TheGameDirectoryIsCurrentWhileTheClosingMessageWaits) {
    WriteGameFiles();
    const std::string start = dos::CurrentDir();
    fs::create_directory("FULL");
    for (const char* name : {"A.CAM", "A.WAR", "A.TRG", "A.SHP", "A.TSK", "A.MIS", "A.MTV", "A.SQU"})
        Write(std::string("FULL/") + name, name);
    fs::create_directory("EMPTY");
    const struct {
        bool restore;
        const char* path;
        const char* message;
    } cases[] = {
        {true, "FULL", "Files Successfully Restored.  Hit any Key."},
        {true, "EMPTY", "Few (if any) files were Restored!  Check your Path!"},
        {true, "NONE", "Couldn't find the backup directory.  Hit any Key."},
        {false, "SAVED", "Files Successfully Backed Up.  Hit any Key."},
    };
    for (const auto& c : cases) {
        ui::ResetToolkit();
        Settings.BackupPath = c.path;
        std::string current = "(no key waited for)";
        bool shown = false;
        ui::QueueKeys({ui::Key::Enter});
        ui::QueueAction([&] {
            shown = ScreenHas(c.message);
            current = dos::CurrentDir();
        });
        ui::QueueKeys({' '});
        EXPECT_FALSE(RunOutOfKeys(c.restore ? RestoreGameFiles : BackupGameFiles)) << c.message;
        EXPECT_TRUE(shown) << c.message;
        EXPECT_EQ(current, start) << c.message;
        EXPECT_EQ(dos::CurrentDir(), start) << c.message;
    }
}

// A game directory deeper than the system takes a path (4,096 bytes): backup and restore reach
// its BACKUP directory, and the game directory again, from where they stand.
TEST_F(GameDir, BackupAndRestoreInAGameDirectoryWhosePathIsTooLongForTheSystem) {
    SKIP_UNLESS_POSIX("Linux's limit on a path");
    const std::string level(200, 'd');
    constexpr int kLevels = 21;  // 21 x 201 bytes below the temporary directory
    struct Climb {
        std::string level;
        int made = 0;
        ~Climb() {
            std::error_code ec;
            for (; made > 0; --made) {
                fs::current_path("..", ec);
                fs::remove_all(level, ec);
            }
        }
    } climb{level};
    for (; climb.made < kLevels; ++climb.made) {
        fs::create_directory(level);
        fs::current_path(level);
    }
    Shell.WorkPath = dos::CurrentDir();
    ASSERT_GT(Shell.WorkPath.size(), 4096u);
    WriteGameFiles();

    std::string shown;
    ui::QueueKeys({ui::Key::Enter});  // the proposed path: BACKUP in the game directory
    ui::QueueAction([&] { shown = ui::ScreenText(); });
    ui::QueueKeys({' '});
    EXPECT_FALSE(RunOutOfKeys(BackupGameFiles));
    EXPECT_NE(shown.find("Files Successfully Backed Up.  Hit any Key."), std::string::npos) << shown;
    EXPECT_EQ(Read("BACKUP/A.WAR"), "bytes of a.war");
    EXPECT_EQ(Read("BACKUP/SQUAD1.CAM"), "bytes of squad1.cam");
    EXPECT_EQ(Settings.BackupPath, dos::SystemPath(Shell.WorkPath + "\\BACKUP"));

    Write("a.war", "changed since");
    ui::ResetToolkit();
    ui::QueueKeys({ui::Key::Enter});
    ui::QueueAction([&] { shown = ui::ScreenText(); });
    ui::QueueKeys({' '});
    EXPECT_FALSE(RunOutOfKeys(RestoreGameFiles));
    EXPECT_NE(shown.find("Files Successfully Restored.  Hit any Key."), std::string::npos) << shown;
    EXPECT_EQ(Read("a.war"), "bytes of a.war");
    EXPECT_EQ(dos::CurrentDir(), Shell.WorkPath);
}

TEST_F(GameDir, RestoreShowsTheViewerAgainForAnAnalysedMission) {
    ui::QueueKeys({ui::Key::Esc});
    EXPECT_FALSE(RunOutOfKeys(RestoreGameFiles));
    Shell.ActiveSource = Source::Campaign;
    ASSERT_TRUE(WriteWorkFile({"a report line"}));
    ui::QueueKeys({ui::Key::Esc});
    EXPECT_TRUE(RunOutOfKeys(RestoreGameFiles));  // the viewer waits for its keys
    EXPECT_TRUE(ScreenHas("a report line"));
}

TEST_F(GameDir, BackupWindowShowsEachFailureWithItsPatternAndEachCopy) {
    SKIP_UNLESS_POSIX("Backup paths in Linux's forms");
    // Only the last pattern finds a file: 17 patterns write two lines each, the window is
    // blanked after lines 14 and 28, so lines 29 to 35 stand on rows 1 to 7.
    Write("x.fla", "red flag");
    ui::QueueKeys({ui::Key::Enter});
    ASSERT_TRUE(RunOutOfKeys(BackupGameFiles));
    EXPECT_TRUE(ScreenHas("Few (if any) files were Backed Up!  Check your Path!"));
    auto padded = [](const std::string& s) { return s + std::string(70 - s.size(), ' '); };
    EXPECT_EQ(CopyRow(1), padded("   File Not Found"));
    EXPECT_EQ(CopyRow(6), padded("   C*.TMP"));
    // Wider than the 69 columns from column 2: the directories are shortened.
    const std::string host = fs::current_path().string();
    ASSERT_GT(("Copying " + host + "/X.FLA to " + host + "/BACKUP/X.FLA").size(), 69u);
    const std::string line = CopyingLine(host + "/X.FLA", host + "/BACKUP/X.FLA", 69);
    EXPECT_EQ(CopyRow(7), " " + line + std::string(69 - line.size(), ' '));
    EXPECT_EQ(CopyRow(8), padded(""));
    EXPECT_EQ(Read("BACKUP/X.FLA"), "red flag");
}
