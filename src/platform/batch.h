// A small interpreter for the batch files the program writes (TANKTEMP.BAT), run the way DOS
// would run them: line by line, never through a shell.
#pragma once

#include <string>

namespace batch {

// Remembers this program's executable, which a "Tankplot" line starts again.
void RememberSelf(const std::string& argv0);
// Sets the executable a "Tankplot" line starts (tests point it at a script).
void SetSelfExecutable(const std::string& hostPath);
// Forgets the executable: a "Tankplot" line then starts /proc/self/exe.
void ResetBatch();

// Runs a batch file: "@" and ECHO, REM, CLS, CALL of a program in the current directory
// (.COM, .EXE, .BAT in any letter case; native executables directly, DOS programs under
// DOSBox), and a line naming Tankplot, which replaces this process by a new start of the
// program with that line's arguments. Returns the status of the last program run.
int RunBatchFile(const std::string& hostPath);

}  // namespace batch
