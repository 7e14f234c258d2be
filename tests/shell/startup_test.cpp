/*
 * Checks the program from its arguments to its first menu: options are taken out, the rest becomes
 * an upper-case DOS command line, switches are read from that into the global Shell, and
 * FALCON3.EXE is checked unless /O is given. Some tests call one of these steps directly; others
 * make a whole run through RunHeadless, whose result tells how it ended: 0 after help or version,
 * 1 after a failed game check, 2 for unusable options, -1 when it waits for keys. A TempGameDir
 * becomes the current directory, so the game check works on its files; FakeHome hides the user's
 * home.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <tuple>

#include "platform/host.h"
#include "shell/find_game.h"

#include "fixture.h"
#include "state/state.h"
#include "test_system.h"

namespace {

// One command line and what must come of it: commandLine is the joined text that BuildCommandLine
// gives, skip and exitCommand are what ParseSwitches then reads from that text.
struct CommandCase {
    std::vector<std::string> args;
    std::string commandLine;
    bool skip;
    std::string exitCommand;
};

TEST(CommandLine, SwitchesAndExitCommand) {
    // A slash word that is no switch is the exit command, kept with the blank after it but cut at
    // 12 characters: "/MENU " gives "MENU ", while "/ABCDEFGHIJKL " fills all 12 with letters and
    // loses the blank. A switch must be the whole word, so /OX and /Sx are names. The last name
    // wins, and a lone slash leaves just the blank.
    const CommandCase cases[] = {
        {{}, " ", false, ""},
        {{"/o"}, "/O ", false, ""},
        {{"/s", "/menu"}, "/S /MENU ", true, "MENU "},
        {{"/O", "/S"}, "/O /S ", true, ""},
        {{"/OX"}, "/OX ", false, "OX "},
        {{"/name.bat"}, "/NAME.BAT ", false, "NAME.BAT "},
        {{"/ABCDEFGHIJKL"}, "/ABCDEFGHIJKL ", false, "ABCDEFGHIJKL"},
        {{"/ABCDEFGHIJKLMNOP"}, "/ABCDEFGHIJKLMNOP ", false, "ABCDEFGHIJKL"},
        {{"/", "x"}, "/ X ", false, " "},
        {{"/first", "/o", "/second"}, "/FIRST /O /SECOND ", false, "SECOND "},
        {{"/Sx"}, "/SX ", false, "SX "},
    };
    for (const auto& c : cases) {
        // Shell outlives a case, so without the reset a switch or exit command from the case
        // before could still be there when this one is compared.
        ResetShellState();
        Shell.CommandLine = BuildCommandLine(c.args);
        ParseSwitches();
        EXPECT_EQ(Shell.CommandLine, c.commandLine);
        EXPECT_EQ(Shell.SkipAutoAnalysis, c.skip) << c.commandLine;
        EXPECT_EQ(Shell.ExitCommand, c.exitCommand) << c.commandLine;
    }
    // /W stops the viewer following the game's files and names no program; /S leaves it on.
    const std::tuple<std::vector<std::string>, bool, std::string> follow[] = {
        {{"/w"}, false, ""}, {{"/S", "/W", "/run"}, false, "RUN "}, {{"/S"}, true, ""}, {{"/WX"}, true, "WX "},
    };
    for (const auto& [args, follows, exitCommand] : follow) {
        ResetShellState();
        Shell.CommandLine = BuildCommandLine(args);
        ParseSwitches();
        EXPECT_EQ(Shell.FollowGameFiles, follows) << Shell.CommandLine;
        EXPECT_EQ(Shell.ExitCommand, exitCommand) << Shell.CommandLine;
    }
}

TEST(GameCheck, VersionAtEitherOffset) {
    // The two places where the version text may stand, 0x108 bytes apart, and a file size that
    // holds both. One match is enough: the case that ends at first + 4 is too short to reach the
    // second offset and still passes, while first + 3 cuts off the last character of "3.01".
    const size_t first = 0x6705F, second = 0x67167, size = 0x68000;
    struct Case {
        const char* what;
        std::string exe;  // empty: no file
        GameCheck result;
    } cases[] = {
        {"missing", "", GameCheck::Missing},
        {"first offset", FalconExe(size, first, "3.01"), GameCheck::Ok},
        {"second offset", FalconExe(size, second, "3.01"), GameCheck::Ok},
        {"other version", FalconExe(size, first, "3.00"), GameCheck::WrongVersion},
        {"one byte off", FalconExe(size, first + 1, "3.01"), GameCheck::WrongVersion},
        {"shorter than the offsets", FalconExe(1000, 0, "3.01"), GameCheck::WrongVersion},
        {"ends inside the version", FalconExe(first + 3, first, "3.01"), GameCheck::WrongVersion},
        {"ends with the version", FalconExe(first + 4, first, "3.01"), GameCheck::Ok},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        // An empty exe writes no file at all, which keeps Missing apart from a file that is there
        // but too short, which is WrongVersion.
        if (!c.exe.empty()) dir.Write("FALCON3.EXE", c.exe);
        EXPECT_EQ(CheckGameVersion(), c.result) << c.what;
    }
}


TEST(GameCheck, AnyLetterCaseDirectoryAndNoPermission) {
    {
        // The name on disk is lower case here, so on a file system that tells case apart the check
        // has to find it by comparing names without regard to case.
        TempGameDir dir;
        dir.Write("falcon3.exe", FalconExe(0x68000, 0x67167, "3.01"));
        EXPECT_EQ(CheckGameVersion(), GameCheck::Ok);
    }
    {
        TempGameDir dir;
        std::filesystem::create_directory(dir.path + "/FALCON3.EXE");
        // Either failure will do for a directory with the game's name; what counts is that it
        // never passes.
        EXPECT_NE(CheckGameVersion(), GameCheck::Ok);
    }
    // Root can read a file whatever its mode, so for root the file below would be read and its
    // version accepted.
    if (IsPosix() && !RunningAsRoot()) {  // Windows has no mode that refuses reading
        TempGameDir dir;
        dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.01"));
        SetMode((dir.path + "/FALCON3.EXE").c_str(), 0);
        // The content is a good version 3.01, so the result comes from the refused read alone: a
        // file that exists but cannot be read counts as the wrong version, not as missing.
        EXPECT_EQ(CheckGameVersion(), GameCheck::WrongVersion);
    }
}

// The whole output when no game is found and there is nothing to suggest; when DOSBox
// configurations lead to a game, the suggestions follow directly after this text.
const char* const kMissingGame =
    "\nSorry, I can't find FALCON3.EXE!\n"
    "Start Tankplot in the game's directory (FALCON3.EXE in any letter case), name\n"
    "it with tankplot --game DIR, or start without the game with tankplot /O.\n";

// HOME and XDG_CONFIG_HOME for one test, put back afterwards.
class FakeHome {
public:
    // Copies each value before changing it, because the pointer from getenv need not stay valid
    // once the environment changes. XDG_CONFIG_HOME is unset so that a setting of the user's
    // cannot lead the search away from the .config folder under the fake home.
    explicit FakeHome(const std::string& home) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        SetEnv("HOME", home.c_str());
        UnsetEnv("XDG_CONFIG_HOME");
    }
    // A variable that was not set before is removed again instead of being set to an empty string;
    // that difference is why the saved values are optional.
    ~FakeHome() {
        for (const auto& [name, value] : saved_)
            value ? SetEnv(name.c_str(), value->c_str()) : UnsetEnv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(GameCheck, FailedCheckPrintsPlainLinesAndEnds) {
    TempGameDir dir;
    // The output is compared in full, so the home must hold no DOSBox configuration: one on the
    // machine running the test could add suggestions after the message.
    FakeHome home(dir.path);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({}, {}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kMissingGame);

    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.00"));
    testing::internal::CaptureStdout();
    // /S only skips the automatic analysis; the game check still runs and ends the program with
    // status 1.
    EXPECT_EQ(RunHeadless({"/s"}, {}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nSorry, your copy of FALCON3.EXE does not appear to be either\n"
              "version 3.01 or 3.01.1!  Please see Tankplot.Doc for help.\n" +
                  std::string(IsPosix() ? "On Linux: man tankplot" : "On Windows: tankplot.txt") +
                  ", section \"The game check\"; /O skips this check.\n");
}

TEST(GameCheck, DosboxDriveCFromTheAutoexecSection) {
    // Section names, the command and the drive letter match in any case, and a leading @, quotes,
    // options after the directory and a closing slash are dropped: @MOUNT C: "/mnt/old games/"
    // -freesize 500 gives /mnt/old games. A relative directory, a mount without one, a # line and
    // lines of other sections give nothing. Several mounts of C keep their order.
    const struct {
        const char* config;
        std::vector<std::string> drives;
    } cases[] = {
        {"[autoexec]\nmount c ~/dos\nc:\n", {"/home/pilot/dos"}},
        {"[AutoExec]\r\n  @MOUNT C: \"/mnt/old games/\" -freesize 500\r\n", {"/mnt/old games"}},
        {"[dosbox]\nmount c /not/autoexec\n[autoexec]\nmount d ~/cd -t cdrom\nmount c ~\n", {"/home/pilot"}},
        {"[autoexec]\nmount c relative/dir\nmount c\n# mount c /commented\n[sdl]\nmount c /after\n", {}},
        {"[autoexec]\nmount c /first\nmount c /second\n", {"/first", "/second"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DosboxDriveC(c.config, "/home/pilot"), c.drives) << c.config;
}

TEST(GameCheck, AMissingGameIsLookedForInTheDosboxConfigurations) {
    SKIP_UNLESS_POSIX("DOSBox configurations under the home directory");
    TempGameDir dir;
    namespace fs = std::filesystem;
    const std::string home = dir.path + "/home";
    FakeHome fake(home);
    fs::create_directories(home + "/.dosbox");
    fs::create_directories(home + "/.config/dosbox-x");
    fs::create_directories(home + "/.config/dosbox");
    fs::create_directories(home + "/dos/FALCON3");
    fs::create_directories(home + "/dos/AAA");
    fs::create_directories(home + "/x/falcon.exe");  // a folder named like the game is no game
    fs::create_directories(home + "/x/FALCON3.EXE");
    fs::create_directories(home + "/my games");
    fs::create_directories(home + "/dos/AAA/F3");  // two folders down, but one folder down comes first
    fs::create_directories(home + "/c/GAMES/FALCON3");
    fs::create_directories(home + "/deep/A/B/FALCON3");  // three folders down: not looked at
    // The run starts in an empty folder of its own, so the game is missing there although copies
    // lie elsewhere under the same temporary directory.
    fs::create_directories("game");
    dir.Write("home/dos/AAA/F3/FALCON3.EXE", "game");
    dir.Write("home/c/GAMES/FALCON3/FALCON3.EXE", "game");
    dir.Write("home/deep/A/B/FALCON3/FALCON3.EXE", "game");
    // The game below ~/deep is too far down to be found, so of these two mounts only ~/c gives a
    // suggestion.
    dir.Write("home/.config/dosbox/dosbox-staging.conf", "[autoexec]\nmount c ~/deep\nmount c ~/c\n");
    dir.Write("home/dos/FALCON3/falcon3.exe", "game");
    dir.Write("home/my games/Falcon3.Exe", "game");
    dir.Write("home/.dosbox/dosbox-0.74-3.conf", "[autoexec]\nmount c ~/dos\nmount c ~/x\n");
    // Not a .conf file, so it must not be read. If it were, ~/my games could be suggested ahead of
    // ~/c, and the expected order below would not hold.
    dir.Write("home/.dosbox/notes.txt", "[autoexec]\nmount c ~/my games\n");
    // ~/dos/ is the ~/dos of the first configuration with a closing slash; the expected output
    // names it once.
    dir.Write("home/.config/dosbox-x/dosbox-x.conf", "[autoexec]\nmount c \"~/my games\"\nmount c ~/dos/\n");
    ::chdir("game");
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"/s"}, {}), 1);
    // Lines stay below 80 columns: the first one is 78 wide with its path, the one for ~/c would
    // be 80 and so breaks before the path. In the last command only the part after ~/ is quoted,
    // because a shell does not expand a ~ inside quotes.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string(kMissingGame) +
                  "Your DOSBox configuration mounts C: on ~/dos; FALCON3.EXE is in ~/dos/FALCON3:\n"
                  "tankplot --game ~/dos/FALCON3\n"
                  "Your DOSBox configuration mounts C: on ~/c; FALCON3.EXE is in\n"  // 80 with the path
                  "~/c/GAMES/FALCON3: tankplot --game ~/c/GAMES/FALCON3\n"
                  "Your DOSBox configuration mounts C: on ~/my games; FALCON3.EXE is in\n"
                  "~/my games: tankplot --game ~/'my games'\n");
    EXPECT_FALSE(dir.Has("home/dos/FALCON3/TANKPLOT.CFG"));  // suggested, never started there
    EXPECT_FALSE(dir.Has("game/TANKPLOT.CFG"));
}

// On Windows a drive C is a Windows folder ("C:\DOS", either separator); the rest is left out.
TEST(GameCheck, DosboxDriveCOfAWindowsConfiguration) {
    const struct {
        const char* config;
        std::vector<std::string> drives;
    } cases[] = {
        {"[autoexec]\r\nmount c C:\\DOS\r\nc:\r\n", {"C:\\DOS"}},
        {"[AutoExec]\n@MOUNT C: \"D:\\Old Games\\\" -freesize 500\n", {"D:\\Old Games"}},
        {"[autoexec]\nmount c e:/games/\nmount c F:\\\n", {"e:\\games", "F:\\"}},
        {"[dosbox]\nmount c C:\\no\n[autoexec]\nmount c dos\nmount c \\dos\nmount c ~/dos\nmount d C:\\CD\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DosboxDriveCWindows(c.config), c.drives) << c.config;
}

// A missing game on Windows is looked for in the configurations of %LOCALAPPDATA%\DOSBox and
// of DOSBox-X's folders, and named with a command in cmd's form.
TEST(GameCheck, AMissingGameIsLookedForInTheWindowsDosboxConfigurations) {
    if (IsPosix()) GTEST_SKIP() << "Windows folders in DOSBox configurations";
    TempGameDir dir;
    namespace fs = std::filesystem;
    fs::create_directories("local/DOSBox");
    fs::create_directories("programs/DOSBox-X");
    fs::create_directories("dos/FALCON3");
    fs::create_directories("my games");
    fs::create_directories("game");
    dir.Write("dos/FALCON3/falcon3.exe", "game");
    dir.Write("my games/Falcon3.Exe", "game");
    // The configurations need absolute paths with a drive letter, so they are built from the
    // temporary directory, with backslashes as the hints are expected to spell them.
    std::string root = dos::CurrentHostDir();
    for (char& c : root)
        if (c == '/') c = '\\';
    dir.Write("local/DOSBox/dosbox-staging.conf", "[autoexec]\r\nmount c " + root + "\\dos\r\n");
    dir.Write("programs/DOSBox-X/dosbox-x.conf", "[autoexec]\nmount c \"" + root + "\\my games\"\n");
    // The last folder name is empty and must add no hint. The order of the folders is the order of
    // the hints.
    const std::vector<std::string> hints =
        DosboxGameHintsWindows({root + "\\local\\DOSBox", root + "\\programs\\DOSBox-X", ""});
    EXPECT_EQ(hints, (std::vector<std::string>{
                         "Your DOSBox configuration mounts C: on " + root + "\\dos; FALCON3.EXE is in " + root +
                             "\\dos\\FALCON3: tankplot --game " + root + "\\dos\\FALCON3",
                         "Your DOSBox configuration mounts C: on " + root + "\\my games; FALCON3.EXE is in " + root +
                             "\\my games: tankplot --game \"" + root + "\\my games\"",
                     }));
}

// --game DIR: the lock, the game check and every file of the run are in DIR; the DOS command
// line (and so TANKTEMP.BAT's restart line) never holds the option.
TEST(CommandLine, GameDirectoryOption) {
    TempGameDir dir;
    std::filesystem::create_directories("pilot/G");
    dir.Write("pilot/G/FALCON3.EXE", FalconExe(0x68000, 0x6705F, "3.01"));
    // The switches stand on both sides of the option and its directory; both must reach the DOS
    // line as if these two were not there.
    EXPECT_EQ(RunHeadless({"/s", "--game", "pilot/G", "/menu"}, {}), -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), "  File  Analysis  Report  Utilities  Data  Model");
    EXPECT_EQ(Shell.CommandLine, "/S /MENU ");
    EXPECT_EQ(Shell.ExitCommand, "MENU ");
    EXPECT_EQ(dos::CurrentHostDir(), dir.path + "/pilot/G");
    // The run before has left the process in pilot/G. Without going back, the directory check
    // after the next run would hold even if --game=DIR did nothing.
    ASSERT_EQ(::chdir(dir.path.c_str()), 0);
    EXPECT_EQ(RunHeadless({"--game=" + dir.path + "/pilot/G", "/O"}, {}), -1);
    EXPECT_EQ(Shell.CommandLine, "/O ");
    EXPECT_EQ(dos::CurrentHostDir(), dir.path + "/pilot/G");
    ASSERT_EQ(::chdir(dir.path.c_str()), 0);
    if (!IsPosix()) return;  // Windows finds a directory in any case
    // Case kept: the directory is named as the system names it.
    testing::internal::CaptureStderr();
    // With the case wrong the directory does not exist: the run ends with status 2 and the current
    // directory stays where it was.
    EXPECT_EQ(RunHeadless({"--game", "pilot/g"}, {}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tankplot: cannot start in the game directory pilot/g: No such file or directory\n");
    EXPECT_EQ(dos::CurrentHostDir(), dir.path);
}

TEST(CommandLine, LinuxOptionsAreTakenOutBeforeTheDosLine) {
    // --game takes the next argument whatever it looks like, so in "--game /o /s" the /o is the
    // directory and only /s is left as a switch. An unknown option does not stop the sorting: /s
    // after -x still reaches the DOS arguments.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> dos;
        std::string game, error;
    } cases[] = {
        {{"/O", "--game", "/home/pilot/G"}, {"/O"}, "/home/pilot/G", ""},
        {{"--game", "/o", "/s"}, {"/s"}, "/o", ""},
        {{"/w", "-x", "/s"}, {"/w", "/s"}, "", "unknown option -x"},
        {{"--Help"}, {}, "", "unknown option --Help"},
        {{"-"}, {}, "", "unknown option -"},
        {{"/s", "--game"}, {"/s"}, "", "option --game needs a directory"},
    };
    for (const auto& c : cases) {
        const LinuxOptions o = TakeLinuxOptions(c.args);
        EXPECT_EQ(o.dosArgs, c.dos) << c.args[0];
        EXPECT_EQ(o.game, c.game) << c.args[0];
        EXPECT_EQ(o.error, c.error) << c.args[0];
    }
    // Everything after --sample belongs to it and is kept apart from the DOS arguments.
    EXPECT_EQ(TakeLinuxOptions({"/O", "--sample", "dir", "b"}).sampleArgs, (std::vector<std::string>{"dir", "b"}));
}

// After "=" the shell leaves a ~ as it is: a leading ~ or ~/ is the home directory there.
TEST(CommandLine, TildeAfterGameEqualsIsTheHomeDirectory) {
    // The ~ is replaced from HOME, so a fixed value makes the expected paths the same on every
    // machine.
    FakeHome fake("/home/pilot");
    const std::pair<std::string, std::string> cases[] = {
        {"--game=~/dos/FALCON3", "/home/pilot/dos/FALCON3"},
        {"--game=~", "/home/pilot"},
        {"--game=~pilot/dos", "~pilot/dos"},  // another user's home is not guessed
        {"--game=dos/~/x", "dos/~/x"},
        {"--game=/dos/FALCON3", "/dos/FALCON3"},
    };
    for (const auto& [arg, game] : cases) EXPECT_EQ(TakeLinuxOptions({arg}).game, game) << arg;
    // As an argument of its own a plain ~/x would have been expanded by the shell already; one
    // that arrives here was quoted and is taken literally.
    EXPECT_EQ(TakeLinuxOptions({"--game", "~/x"}).game, "~/x") << "a ~ the shell chose not to expand stays";
}

TEST(CommandLine, UnknownOptionGivesTheUsageWithStatus2) {
    TempGameDir dir;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // /O would let the run start without a game, so the status 2 can only come from the misspelt
    // option.
    EXPECT_EQ(RunHeadless({"/O", "--gmae", "G"}, {}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.substr(0, err.find('\n')), "tankplot: unknown option --gmae");
    EXPECT_NE(err.find("\nUsage: tankplot [--game DIR] [/O] [/S] [/W] [/NAME]\n"), std::string::npos) << err;
    // The run ends before it has written its configuration file into the directory.
    EXPECT_FALSE(dir.Has("TANKPLOT.CFG"));
}

TEST(GameCheck, PassedOrSkippedCheckStartsTheMenu) {
    TempGameDir dir;
    // There is no FALCON3.EXE yet, so only /O gets this run past the check; the next run has no
    // switch and passes by the file's version.
    EXPECT_EQ(RunHeadless({"/o"}, {}), -1);  // waits in the menu bar
    dir.Write("FALCON3.EXE", FalconExe(0x68000, 0x67167, "3.01"));
    EXPECT_EQ(RunHeadless({}, {}), -1);
    EXPECT_EQ(Trimmed(ui::ScreenRow(1)), "  File  Analysis  Report  Utilities  Data  Model");
}

TEST(CommandLine, HelpAndVersionEndBeforeTheGameCheck) {
    // The directory stays empty: a run that went on to the game check would end with status 1
    // instead of 0.
    TempGameDir dir;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"--help"}, {}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("/O"), std::string::npos);
    EXPECT_NE(help.find("TANKPLOT.CFG"), std::string::npos);
    EXPECT_NE(help.find("--sample [DIR]"), std::string::npos);
    // With the exclamation mark this is the text of the missing-game message; the help itself may
    // name the file.
    EXPECT_EQ(help.find("FALCON3.EXE!"), std::string::npos);
    // Fits an 80-column terminal without wrapping.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_NE(help.find("--game DIR"), std::string::npos);
    testing::internal::CaptureStdout();
    // The option works after a switch too, and its short form prints the same text.
    EXPECT_EQ(RunHeadless({"/O", "-h"}, {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), help);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"--version"}, {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Tankplot 2.0\n");
    // The last line names where the whole story is on this system: no man page on Windows.
    const std::string last = help.substr(help.rfind('\n', help.size() - 2) + 1);
    // The search for the last line starts before the final newline, so the newline is part of what
    // is compared.
    EXPECT_EQ(last, IsPosix() ? "See tankplot(1).\n" : "See tankplot.txt, beside tankplot.exe.\n");
}

// On Windows /? asks for the usage, as -h does; on Linux it stays the exit command "? ".
TEST(CommandLine, SlashQuestionMarkIsTheUsageOnWindowsOnly) {
    TempGameDir dir;
    // Only the parsing is checked here: /? is a slash word like any other, and "? " is its text
    // with the blank that follows.
    if (IsPosix()) {
        ResetShellState();
        Shell.CommandLine = BuildCommandLine({"/?"});
        ParseSwitches();
        EXPECT_EQ(Shell.ExitCommand, "? ");
        return;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"/?"}, {}), 0);
    const std::string usage = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless({"-h"}, {}), 0);
    EXPECT_EQ(usage, testing::internal::GetCapturedStdout());
    EXPECT_NE(usage.find("Usage: tankplot"), std::string::npos);
}

// A console that no other process shares closes with the program: an error end waits for a
// key there, a clean end or an end by a console event or signal does not, nor does any end in a
// console that a shell shares.
TEST(CommandLine, AnErrorEndHoldsAWindowOfItsOwn) {
    // With one process in the console, the statuses 1 to 127 hold the window; 0 is a clean end,
    // and from 128 on it is an end by a signal or console event, as 130 is for Ctrl-C. With any
    // other process count in the table, 0 included, the window is not held even on an error.
    const struct {
        unsigned processes;
        int status;
        bool holds;
    } cases[] = {{1, 1, true}, {1, 2, true}, {1, 127, true}, {1, 0, false}, {1, 128, false}, {1, 130, false},
                 {2, 1, false}, {0, 1, false}, {3, 2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(dos::HoldsWindowAtEnd(c.processes, c.status), c.holds) << c.processes << " " << c.status;
}

}  // namespace
