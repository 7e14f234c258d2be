// Start-up, the main loop and the dispatch of menu choices.
#pragma once

#include <string>
#include <vector>

// The command tail: the arguments joined by single blanks, upper-cased, one blank appended.
std::string BuildCommandLine(const std::vector<std::string>& args);
// Reads Shell.CommandLine into SkipAutoAnalysis and ExitCommand.
void ParseSwitches();

// The Linux options: every argument that begins with "-", taken out before the rest is read as
// the DOS command line. --sample takes the words after it as its own.
struct LinuxOptions {
    bool help = false, version = false, sample = false, gameGiven = false;
    std::string game;                    // --game DIR
    std::vector<std::string> sampleArgs;  // the words after --sample
    std::vector<std::string> dosArgs;     // the DOS command line's words
    std::string error;                    // the first bad option, as said to the user
};
LinuxOptions TakeLinuxOptions(const std::vector<std::string>& args);

enum class GameCheck { Ok, Missing, WrongVersion };
// Looks for "3.01" in FALCON3.EXE of the current directory.
GameCheck CheckGameVersion();
// The plain lines printed when the check fails (the first one empty).
std::vector<std::string> GameCheckMessage(GameCheck result);

// The whole program: start-up, main loop, exit, on the state as the caller left it (ResetAll
// for a fresh start). headless: the caller has started the headless backend and queued the keys; the run ends by ui::ProgramEnded (caught: its code is returned)
// or by ui::KeysExhausted (passed on). Plain lines go to stdout.
int RunShell(const std::vector<std::string>& args, bool headless);
int TankplotMain(int argc, char** argv);

// One menu choice (menu 0 does nothing).
void DispatchChoice(int menu, int item);
// Re-runs the analysis of the active source after a change of report kind or model.
void Reanalyse();
void ShowAbout();
// File, Exit: never returns.
[[noreturn]] void ExitProgram();

// The farewell line n (1 to 10).
const char* FarewellLine(int n);

// Utilities 1 to 3.
std::vector<std::string> BatchFileLines();  // TANKTEMP.BAT for Shell.SelectedProgram
void RunProgram();
