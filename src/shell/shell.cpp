// Start-up, the main loop, the action table of the menu bar, the About window and the exit.
#include "shell/shell.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "manual/manual_entry.h"
#include "files/backup.h"
#include "mission/game_files.h"
#include "select/select.h"
#include "platform/batch.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "reference/reference.h"
#include "reports/print.h"
#include "reports/report_watch.h"
#include "reports/save_load.h"
#include "reports/work_file.h"
#include "menu/menu.h"
#include "platform/host.h"
#include "platform/process.h"
#include "shell/find_game.h"
#include "shell/reset_all.h"
#include "shell/sample_copy.h"
#include "shell/settings.h"
#include "state/choices.h"
#include "state/settings_file.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {

// Carries the program from its command line to its exit status. TankplotMain resets the state and
// calls RunShell, which sorts the arguments, enters the game directory, locks and checks it, then
// runs StartUp once and MainLoopPass without end. Each pass does one piece of work, and menu
// choices go through DispatchChoice to the analyses, dialogs and file actions. They share the
// Shell, Settings and Report globals, so these must be set before the call that reads them. The
// loop is left by exception: RunShell catches ProgramEnded and EndRequested, TankplotMain catches
// StartAgain and starts over.
const char* const kInfoPrefix = " Tankplot 2.0: ";

const char* const kFarewell[10] = {
    "Stamp Out Lawn Darts.",
    "Sopwith Camel, nine o'clock.",
    "AWACS?  We don't need no stinkin' AWACS!",
    "WANTED: Drone Pilots for short road job.",
    "Fuel: Low  Missiles: None  Chaff: Zero  Flares: Nil  Bandits: Everywhere",
    "Pull out . . . pull out . . .",
    "CC at the OC, ETA shortly after TOT, which is ASAP.",
    "The screech of tires, the squeal of brakes.  Miller Time.",
    "Max Gs exceeded.",
    "Use your instruments!",
};

const char* const kUsage =
    "Usage: tankplot [--game DIR] [/O] [/S] [/W] [/NAME]\n"
    "       tankplot --sample [DIR]\n"
    "Falcon 3.01 mission planning assistant: fuel and waypoint timing reports for\n"
    "the missions in the game directory (the current directory).\n"
    "\n"
    "  --game DIR      the game directory (where FALCON3.EXE is): start there\n"
    "  /O              skip the check that FALCON3.EXE is version 3.01\n"
    "  /S              skip the automatic analysis of the mission analysed last\n"
    "  /W              keep the report as it is when the game rewrites the\n"
    "                  mission's files\n"
    "  /NAME           run NAME (a program here or on the PATH) when Tankplot ends\n"
    "  --sample [DIR]  copy the sample game directory into the new directory DIR\n"
    "                  (default ./tankplot-sample) to try the program in\n"
    "  -h, --help, --version\n"
    "\n"
    "Reads the game's SQUAD?.CAM, *.FLA, *.?FM, *.SQU, SQDNAMES.STR and *.MTV files.\n"
    "Writes TANKPLOT.CFG (settings), workyeah.tmp (the report), *.SAV (saved\n"
    "reports) and TANKTEMP.BAT (to run the game and come back).\n";

// The usage, and where the whole story is on this system.
void PrintUsage(std::FILE* to) {
    std::fputs(kUsage, to);
    std::fputs(dos::IsWindowsBuild() ? "See tankplot.txt, beside tankplot.exe.\n" : "See tankplot(1).\n", to);
}

// Bad usage, said with the usage on stderr.
int UsageError(const std::string& what) {
    std::fputs(("tankplot: " + what + "\n").c_str(), stderr);
    PrintUsage(stderr);
    return 2;
}

// Why TANKPLOT.CFG could not be written at exit (an errno), for the line said afterwards.
int ConfigError = 0;

// Takes no argument and reads ConfigError instead, because ExitProgram may hand it to std::atexit,
// which accepts a plain function without parameters.
void SayConfigNotWritten() {
    const std::string link = dos::LinkRefusal(kConfigName, ConfigError);
    std::fprintf(stderr, "%s: the settings of this run are lost.\n",
                 link.empty() ? "TANKPLOT.CFG could not be written" : link.c_str());
}

// A signal or the console window closing, seen by the toolkit's input loop wherever a screen
// waited for a key: File Exit's ending without its farewell line and its exit command.
int EndOnRequest(int signal) {
    DeleteWorkFile();
    // The settings are written while the screen still stands, but a failure is said after
    // RestoreTerminal, so that the line is not lost with the screen.
    const bool written = WriteSettings(&ConfigError);
    ui::RestoreTerminal();
    if (!written) SayConfigNotWritten();
    // The shell's convention for a program ended by a signal: SIGTERM, 15, gives 143.
    return 128 + signal;
}

// menu and item go both ways: the bar opens at the values passed in and leaves the choice in them.
// The prefix is cleared afterwards so that it does not stay on the info line of other screens.
void RunPulldown(int& menu, int& item, int& key) {
    ui::INFOPFX(kInfoPrefix);
    ui::PULLDOWN(Menus.HelpTexts, menu, item, "E", key, ui::Colour::MenuBar, ui::Colour::MenuHotKey, ui::Border::Shadowed);
    ui::INFOPFX("");
}

// The calculator, run again or after loading manual data; the shell clears the flag afterwards.
void RunManualAgain() {
    Shell.ManualReentry = true;
    RunManualEntry();
    Shell.ManualReentry = false;
}

// Reanalyse leaves ManualReentry raised and counts on this function to lower it. The flags are set
// before ApplyMenuEnabling is called, so that it meets the new state.
void BecomeManualSource() {
    Shell.ActiveSource = Source::Manual;
    Shell.ReportActive = true;
    Shell.ManualReentry = false;
    ApplyMenuEnabling();
}

// A new kind, model or factor that brought no report of a mission (its .MTV missing, the work
// file not written, the file refused) goes back to what the shown report was built with, so
// that the title, footer, marks and printed header name the report on screen.
void ReanalyseOrKeepShown() {
    // ReportsRead tells whether Reanalyse brought a report: 3 before and 3 after means none came,
    // while 4 means a new one was read and the new settings stand.
    const int before = Report.ReportsRead;
    Reanalyse();
    const bool mission = Shell.ActiveSource == Source::Campaign || Shell.ActiveSource == Source::RedFlag;
    // With nothing read before, ShownReport describes no report to go back to. For manual data and
    // loaded reports the count is not consulted, and the new setting stays.
    if (!mission || before == 0 || Report.ReportsRead != before) return;
    Settings.ReportKind = Report.ShownReport.kind;
    Settings.FlightModel = Report.ShownReport.model;
    Settings.EfficiencyFactor = Report.ShownReport.factor;
    UpdateSelectionMarks();
    UpdateSelectionHelp();
}

// The kind goes into Settings before the analysis that is to use it; ReanalyseOrKeepShown takes it
// back if no report comes. MainLoopPass calls this too, with the kind already set, to serve a
// requested switch.
void ReportAction(int kind) {
    SetReportKind(kind);
    UpdateSelectionMarks();
    UpdateSelectionHelp();
    ui::CLOSPULL(0);
    ReanalyseOrKeepShown();
}

void ModelAction(int code) {
    SetFlightModel(code);
    UpdateSelectionMarks();
    UpdateSelectionHelp();
    ui::CLOSPULL(0);
    ReanalyseOrKeepShown();
}

void StartUp() {
    ui::CLEARSCREEN(ui::Colour::Desktop);
    ui::WINDINIT(0, 0, 0);
    // RunShell has already changed to the directory given with --game, so this is the game
    // directory and not where the command was typed.
    Shell.WorkPath = ui::CURDIR();
    Shell.StartDirectory = Shell.WorkPath;
    ui::MOUSEON(1);
    ui::MOUSEKEYS(13, 27);
    ui::CLEARSCREEN(ui::Colour::Desktop);
    ReadSettings();
    // After ReadSettings, so that /S has the last word over whatever was read.
    if (Shell.SkipAutoAnalysis) Shell.AutoAnalyse = false;
    BuildMenus();
    ui::WINDINIT(0, 0, 0);
    ui::SCRLSTYL(0, 0, ui::Colour::Highlight);
    UpdateSelectionMarks();
    ui::INPTDFLT(1, 1, "");
    UpdateSelectionHelp();
    ui::SETINFO(ui::ScreenRows(), 1, 80, ui::Colour::InfoLine);
    ApplyMenuEnabling();
}

// Analyses the remembered mission when its size names its kind; true when it was dispatched.
bool AutoAnalysis() {
    // The stuffed Esc ends the pulldown at once: the bar is drawn, but the player is not waited
    // for.
    dos::StuffKeyboard("\x1b");
    int menu = 0, item = 0, key = 0;
    RunPulldown(menu, item, key);
    if (!dos::FileExists(Shell.RememberedMission)) return false;
    // The file's size alone decides its kind. A size that fits neither returns false, as a missing
    // file does, and the pass goes on to the menu bar.
    switch (KindBySize(dos::FileSize(Shell.RememberedMission))) {
        case MissionKind::Campaign: DispatchChoice(2, 1); return true;
        case MissionKind::RedFlag: DispatchChoice(2, 2); return true;
        default: return false;
    }
}

// The game rewrote the shown mission's files: the report built again at the viewer's line, or,
// when no report comes of them, the last good one back in the viewer.
void RebuildChangedReport() {
    Report.KeepViewerLine = true;
    Report.RebuiltNotice = ChangedFileName() + " changed: report rebuilt.";
    Report.RebuiltNoticeUntil = ui::Milliseconds() + kRebuiltNoticeMs;
    const bool rebuilt =
        Shell.ActiveSource == Source::Campaign ? RebuildCampaignReport() : RebuildRedFlagReport();
    Report.KeepViewerLine = false;
    if (rebuilt) return;
    // The notice was set ahead of the rebuild, for the viewer that follows it; with no new report
    // it must not claim one. ViewerReentry then covers the call that shows the earlier report
    // again.
    Report.RebuiltNoticeUntil = 0;
    Shell.ViewerReentry = true;
    ViewReport();
    Shell.ViewerReentry = false;
}

void MainLoopPass() {
    // One of four things is done in a pass: the automatic analysis, a switch of report, a rebuild,
    // or a choice from the menu bar. Pending requests are served before the player is asked for
    // anything.
    bool done = Shell.AutoAnalyse && AutoAnalysis();
    if (!done && Shell.ReportSwitchRequested) {
        // Cleared first: a viewer left by Esc would otherwise bring the same switch back forever.
        Shell.ReportSwitchRequested = false;
        ReportAction(Settings.ReportKind.code);
        done = true;
    }
    if (!done && Shell.ReportRebuildRequested) {
        Shell.ReportRebuildRequested = false;
        RebuildChangedReport();
        done = true;
    }
    if (!done) {
        // Back on the bar at the title used last, its list closed.
        Shell.MenuChoiceItem = 0;
        RunPulldown(Shell.MenuChoiceMenu, Shell.MenuChoiceItem, Shell.MenuChoiceKey);
        // Esc on the bar goes back to what was on screen: the viewer for a report, the calculator
        // for manual data. With no source, the next pass comes round to the bar again.
        if (Shell.MenuChoiceKey == ui::Key::Esc) {
            switch (Shell.ActiveSource) {
                case Source::Campaign:
                case Source::RedFlag:
                case Source::SavedReport:
                    Shell.ViewerReentry = true;
                    ViewReport();
                    Shell.ViewerReentry = false;
                    break;
                case Source::Manual: RunManualAgain(); break;
                case Source::None: break;
            }
        } else {
            if (!Shell.ReportActive) ApplyMenuEnabling();
            DispatchChoice(Shell.MenuChoiceMenu, Shell.MenuChoiceItem);
        }
    }
    UpdateSelectionHelp();
}

}  // namespace

// The arguments /o and /s give "/O /S ". The blank at the end matters: switches are searched for
// with a blank after them, so without it the last one would be missed. No arguments give a single
// blank.
std::string BuildCommandLine(const std::vector<std::string>& args) {
    std::string tail;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += args[i];
    }
    return text::Upper(tail) + " ";
}

void ParseSwitches() {
    const std::string& line = Shell.CommandLine;
    if (line.find("/S ") != std::string::npos) Shell.SkipAutoAnalysis = true;
    if (line.find("/W ") != std::string::npos) Shell.FollowGameFiles = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '/') continue;
        // Letter and blank are compared together, so /SHOW is a program to run and not /S.
        const std::string next = line.substr(i + 1, 2);
        if (next == "O " || next == "S " || next == "W ") continue;
        const size_t blank = line.find(' ', i + 1);
        // The length blank - i takes in the blank itself: "/FOO " gives "FOO ". The cut at 12 fits
        // an 8.3 name, which loses its blank when it fills all 12. A later /NAME replaces an
        // earlier one.
        std::string name = line.substr(i + 1, blank == std::string::npos ? std::string::npos : blank - i);
        if (name.size() > 12) name.resize(12);
        Shell.ExitCommand = name;
    }
}

GameCheck CheckGameVersion() {
    if (!dos::FileExists("FALCON3.EXE")) return GameCheck::Missing;
    // Either offset will do. A read that fails counts as no match, so a file too short to hold the
    // text is reported as WrongVersion, not as Missing.
    for (int64_t offset : {0x6705F, 0x67167}) {
        std::string bytes;
        if (dos::ReadBytesAt("FALCON3.EXE", offset, 4, bytes) && bytes == "3.01") return GameCheck::Ok;
    }
    return GameCheck::WrongVersion;
}

std::vector<std::string> GameCheckMessage(GameCheck result) {
    switch (result) {
        case GameCheck::Missing:
            return {"", "Sorry, I can't find FALCON3.EXE!",
                    "Start Tankplot in the game's directory (FALCON3.EXE in any letter case), name",
                    "it with tankplot --game DIR, or start without the game with tankplot /O."};
        case GameCheck::WrongVersion:
            return {"", "Sorry, your copy of FALCON3.EXE does not appear to be either",
                    "version 3.01 or 3.01.1!  Please see Tankplot.Doc for help.",
                    dos::IsWindowsBuild()
                        ? "On Windows: tankplot.txt, section \"The game check\"; /O skips this check."
                        : "On Linux: man tankplot, section \"The game check\"; /O skips this check."};
        case GameCheck::Ok: break;
    }
    return {};
}

// n counts from 1: 1 gives the first line, 10 the last and 11 the first again. It must be at least
// 1, as 0 would index before the array.
const char* FarewellLine(int n) { return kFarewell[(n - 1) % 10]; }

// Separates the dash options from the DOS switches, which are kept in dosArgs for
// BuildCommandLine. Plain arguments after --sample go to sampleArgs instead: /S --sample try gives
// /S to the first and try to the second. Only the first error is kept, and acting on the result is
// left to RunShell.
LinuxOptions TakeLinuxOptions(const std::vector<std::string>& args) {
    LinuxOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "/?" && dos::IsWindowsBuild()) {  // the Windows and DOS way to ask
            o.help = true;
        } else if (arg.empty() || arg[0] != '-') {
            (o.sample ? o.sampleArgs : o.dosArgs).push_back(arg);
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--sample") {
            o.sample = true;
        } else if (arg == "--game" || arg.compare(0, 7, "--game=") == 0) {
            if (arg == "--game" && i + 1 == args.size()) {
                if (o.error.empty()) o.error = "option --game needs a directory";
                continue;
            }
            o.game = arg == "--game" ? args[++i] : arg.substr(7);
            // The shell expands no ~ after "=": a leading ~ or ~/ there is the home directory.
            const char* home = std::getenv("HOME");
            // With HOME /home/me, --game=~/dos becomes /home/me/dos, as substr(1) drops just the
            // tilde. With HOME unset or empty the text stays as typed.
            if (arg != "--game" && home != nullptr && *home != 0 &&
                (o.game == "~" || o.game.compare(0, 2, "~/") == 0))
                o.game = home + o.game.substr(1);
            o.gameGiven = true;
        } else if (o.error.empty()) {
            o.error = "unknown option " + arg;
        }
    }
    return o;
}

// Where the Windows DOSBoxes keep their configurations: DOSBox 0.74-3 and DOSBox Staging in
// %LOCALAPPDATA%\DOSBox, DOSBox-X beside its program (or in %LOCALAPPDATA%\DOSBox-X).
std::vector<std::string> WindowsDosboxConfigDirs() {
    auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    const std::string local = env("LOCALAPPDATA"), programs = env("ProgramFiles");
    std::vector<std::string> dirs;
    // An unset variable would leave \DOSBox, a folder at the root of the current drive.
    if (!local.empty()) {
        dirs.push_back(local + "\\DOSBox");
        dirs.push_back(local + "\\DOSBox-X");
        dirs.push_back(local + "\\Programs\\DOSBox-X");
    }
    if (!programs.empty()) dirs.push_back(programs + "\\DOSBox-X");
    std::string why;
    // This directory may already be in the list, which does no harm: DosboxGameHintsWindows names
    // each game once. The reason in `why` is not used, as no emulator just means one directory
    // fewer.
    const std::string emulator = dos::FindEmulator(why);
    if (!emulator.empty()) dirs.push_back(dos::HostDirOf(emulator));
    return dirs;
}

int RunShell(const std::vector<std::string>& args, bool headless) {
    const LinuxOptions options = TakeLinuxOptions(args);
    if (options.help) {
        PrintUsage(stdout);
        return 0;
    }
    if (options.version) {
        std::puts("Tankplot 2.0");
        return 0;
    }
    if (!options.error.empty()) return UsageError(options.error);
    if (options.sample) return RunSampleSwitch(options.sampleArgs);
    // The change of directory comes before the lock, the version check and StartUp, because all of
    // them work in the current directory.
    if (options.gameGiven && (options.game.empty() || !dos::ChangeHostDir(options.game))) {
        // Saved at once, since building the message may change errno. An empty name does not reach
        // ChangeHostDir, so errno says nothing about it and ENOENT is used.
        const int error = errno;
        std::fputs(("tankplot: cannot start in the game directory " + options.game + ": " +
                    std::strerror(options.game.empty() ? ENOENT : error) + "\n").c_str(),
                   stderr);
        return 2;
    }
    // Two programs in one directory would share the work file and TANKPLOT.CFG. Tests that
    // run the shell headless share one process and take no lock.
    if (!headless && dos::LockCurrentDirectory() == dos::LockResult::HeldElsewhere) {
        std::fputs("Tankplot is already running in this directory.\n", stderr);
        return 1;
    }
    Shell.CommandLine = BuildCommandLine(options.dosArgs);
    // Looked for here directly, because ParseSwitches runs after the check and just steps over /O.
    if (Shell.CommandLine.find("/O ") == std::string::npos) {
        const GameCheck check = CheckGameVersion();
        if (check != GameCheck::Ok) {
            std::vector<std::string> lines = GameCheckMessage(check);
            if (check == GameCheck::Missing && dos::IsWindowsBuild()) {
                for (auto& hint : DosboxGameHintsWindows(WindowsDosboxConfigDirs())) lines.push_back(hint);
            } else if (check == GameCheck::Missing) {
                const char* home = std::getenv("HOME");
                const char* config = std::getenv("XDG_CONFIG_HOME");
                for (auto& hint : DosboxGameHints(home ? home : "", config ? config : "")) lines.push_back(hint);
            }
            for (const auto& line : lines) std::puts(line.c_str());
            std::fflush(stdout);
            return 1;
        }
    }
    ParseSwitches();
    if (!headless) {
        std::string why;
        if (!ui::StartTerminal(why)) {
            std::puts(why.c_str());
            return 1;
        }
    }
    // StartAgain is not caught here: it passes through to TankplotMain, which runs this function
    // again with the new arguments.
    try {
        StartUp();
        for (;;) MainLoopPass();
    } catch (const ui::ProgramEnded& end) {
        return end.code;
    } catch (const ui::EndRequested& end) {
        return EndOnRequest(end.signal);
    }
}

int TankplotMain(int argc, char** argv) {
    // A double-clicked program's window would close on its error before it can be read.
    dos::HoldWindowOnErrorEnd();
    const std::string self = argc > 0 ? argv[0] : "";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (;;) {
        // A later round follows StartAgain within the same process, and the reset gives it the
        // state of a new one. ResetAll also clears the remembered executable, so RememberSelf has
        // to come after it each time. The program name in front of again.args is dropped below, as
        // argv[0] is above.
        ResetAll();
        batch::RememberSelf(self);
        try {
            return dos::NoteEndStatus(RunShell(args, false));
        } catch (const dos::StartAgain& again) {
            // The batch file's last line, as a new process would start from it.
            args.assign(again.args.begin() + (again.args.empty() ? 0 : 1), again.args.end());
        }
    }
}

void Reanalyse() {
    switch (Shell.ActiveSource) {
        case Source::Campaign: RunCampaignAnalysis(); break;
        case Source::RedFlag: RunRedFlagAnalysis(); break;
        case Source::Manual:
            Shell.ManualReentry = true;
            RunManualEntry();
            BecomeManualSource();
            break;
        case Source::SavedReport:
        case Source::None: break;
    }
}

void ShowAbout() {
    ui::MAKEWIND(13, "@Tankplot 2.0", 6, 9, 62, 14, ui::Colour::AboutWindow, ui::Border::TitledShadowed);
    ui::PRINTW("   The Falcon 3.01(.1) Automatic Mission Planner Assistant", 1, 1);
    ui::PRINTW("                 Press any key to continue", 9, 1);
    ui::GETKEY();
    ui::CLOSWIND(13, 1);
}

void DispatchChoice(int menu, int item) {
    // Menu 3, item 2 is 302. The numbers must follow the order of the items in the menu table;
    // those without a case, such as 105 or 404, do nothing.
    switch (menu * 100 + item) {
        case 101:
            LoadReport();
            if (Shell.ManualReentry) {  // the calculator now holds the report, as after Analysis
                RunManualAgain();
                BecomeManualSource();
            }
            ui::CLOSPULL(0);
            break;
        case 102: SaveReport(); ui::CLOSPULL(0); break;
        case 103: PrintReport(); ui::CLOSPULL(0); break;
        case 104: PrintKneeBoard(); ui::CLOSPULL(0); break;
        case 106: ShowAbout(); ui::CLOSPULL(0); break;
        // ExitProgram must not return: no break follows, and control would run on into the
        // campaign selection.
        case 108: ExitProgram();
        case 201: RunCampaignSelection(); ui::CLOSPULL(0); break;
        case 202:
            ui::INFOLINE("");
            RunRedFlagSelection();
            ui::CLOSPULL(0);
            break;
        case 203:
            ui::CLOSPULL(0);
            ui::INFOLINE("");
            RunManualEntry();
            BecomeManualSource();
            break;
        case 301:
        case 302:
        case 303: ReportAction(ChoiceByMenuItem(kReportKinds, item)->code); break;
        case 401:
        case 402:
        case 403:
            ui::CLOSPULL(0);
            // These names must match the `selected` column of kPrograms letter for letter;
            // RunProgram returns without a message for a name it does not find there.
            Shell.SelectedProgram = item == 1 ? "Falcon3" : item == 2 ? "Falcnr" : "F3Maps";
            RunProgram();
            break;
        case 405: ui::CLOSPULL(0); BackupGameFiles(); break;
        case 406: ui::CLOSPULL(0); RestoreGameFiles(); break;
        case 501:
        case 502:
        case 503:
        case 504: ShowReferenceTable(item); ui::CLOSPULL(0); break;
        case 601:
        case 602:
        case 603: ModelAction(ChoiceByMenuItem(kFlightModels, item)->code); break;
        case 605:
            AskEfficiencyFactor();
            ui::CLOSPULL(0);
            ReanalyseOrKeepShown();
            break;
        default: break;
    }
}

void ExitProgram() {
    DeleteWorkFile();
    const bool written = WriteSettings(&ConfigError);
    ui::CLEARSCREEN(ui::Colour::Plain);
    std::mt19937 random(static_cast<unsigned>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    const int n = std::uniform_int_distribution<int>(1, 10)(random);
    ui::PRINTAT(FarewellLine(n), 1, 1, ui::Colour::Plain);
    // ParseSwitches keeps the blank after the name, so a bare "/" leaves a string of size 1 and
    // nothing is run. The "\r" stands for Enter after the name.
    if (Shell.ExitCommand.size() > 1) ui::STUFFKB(Shell.ExitCommand + "\r");
    // Headless runs share one process with the tests, where a function given to atexit would speak
    // only when that process ends, so they say it at once. Either way the status is 1, to show
    // that the settings were not kept.
    if (!written) {
        // Said after the terminal is restored, below the farewell line.
        if (ui::CurrentBackend() == ui::Backend::Headless)
            SayConfigNotWritten();
        else
            std::atexit(SayConfigNotWritten);
        ui::EndProgram(1);
    }
    ui::EndProgram(0);
}
