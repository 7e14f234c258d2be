// Processes: the one way this program starts another, the PATH search, the lookup of a
// program as DOS finds it, and the emulator that runs DOS programs.
#pragma once

#include <string>
#include <vector>

namespace dos {

struct SpawnOptions {
    const std::string* input = nullptr;  // bytes for its standard input (else /dev/null)
    std::string* output = nullptr;       // its standard output, kept (else /dev/null)
    // The terminal handed over: standard input, output and error are this program's, and this
    // program ignores Ctrl-C and Ctrl-\ until the other ends, as DOS left them to it.
    // Otherwise standard error goes to /dev/null too.
    bool terminal = false;
    std::string directory;  // where it runs (empty: here)
};

// Runs the program at a host path (no shell, no PATH search) with args (args[0] is the name it
// gets) and waits for it. On Windows a .bat or .cmd file runs through the system's cmd.exe, and
// only when neither its path nor an argument holds a character that cmd.exe acts on
// (SafeForCommandInterpreter); otherwise it is not run (-1). Its exit status, 128 + the signal that ended it, or -1 when it could
// not be started (then, with the terminal handed over, a line on standard error says why) or
// did not take all of its input.
int Spawn(const std::string& hostPath, const std::vector<std::string>& args, const SpawnOptions& how);

// True when cmd.exe would take the word as it is: none of % ^ & | < > ! and the double quote.
bool SafeForCommandInterpreter(const std::string& word);

// The executable of that exact name in a directory of the PATH, as an absolute path; empty
// when there is none.
std::string FindOnPath(const std::string& name);

enum class ProgramKind { None, Native, Dos, Batch };
struct FoundProgram {
    ProgramKind kind = ProgramKind::None;
    std::string hostPath;
};
// The program that a command word names, as DOS finds it: a name without an extension is
// tried as NAME.COM, NAME.EXE, NAME.BAT and then as NAME (a Linux program has no extension),
// in the current directory first and then in each directory of the PATH, the letter case of
// the names not mattering. A word with a directory part is looked up only there. A .BAT file
// is a batch file; a Linux executable (ELF or "#!" script with the execute right) is native;
// another .COM or .EXE is a DOS program. A bare name that is no Linux executable is passed by.
FoundProgram FindProgram(const std::string& word);

// The emulator for DOS programs: the program TANKPLOT_DOSBOX names (a name on the PATH or a
// path) when it is set, else the first of dosbox, dosbox-x and dosbox-staging on the PATH.
// Empty when there is none; `why` then says what was looked for.
std::string FindEmulator(std::string& why);
// The emulator's arguments for a DOS command: the player's configuration but not its
// autoexec, drive C the directory it runs in, the command, then exit.
std::vector<std::string> EmulatorArgs(const std::string& emulator, const std::string& dosCommand);

}  // namespace dos
