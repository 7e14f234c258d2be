// A small command interpreter for the batch files the program writes (TANKTEMP.BAT) and the
// command it leaves in the keyboard buffer, run the way DOS would run them: line by line,
// never through a shell.
#pragma once

#include <string>
#include <vector>

#include "platform/dos.h"

namespace batch {

// How deep batch files may call each other: the file run first calls a second, and so on; a
// call that would run the 17th nested one is refused ("Batch files call each other too
// deeply.") and the calling file goes on.
constexpr int kMaxCallDepth = 16;

// Remembers this program's executable, which a "Tankplot" line starts again.
void RememberSelf(const std::string& argv0);
// Sets the executable a "Tankplot" line starts (tests point it at a script).
void SetSelfExecutable(const std::string& hostPath);
// Forgets the executable: a "Tankplot" line then starts /proc/self/exe.
void ResetBatch();

// Runs a batch file: "@" and ECHO, REM, CLS, CALL of a program (found as dos::FindProgram
// finds it; Linux programs directly, DOS programs in the emulator, batch files nested), and a
// line naming Tankplot, which replaces this process by a new start of the program with that
// line's arguments. Returns the status of the last program run.
int RunBatchFile(const std::string& hostPath);

// Runs one command line as typed at the DOS prompt: the program its first word names with the
// other words as arguments ("Bad command or file name" when there is none).
int RunCommandLine(const std::string& line);
// As RunCommandLine, but a first word that is the name of `writtenBatch` (a host path) without
// ".BAT", in any case, runs the lines that file was written with (never the file as it now
// is), and a CALL there of a word in `calls` runs its program in the emulator.
int RunWrittenBatch(const std::string& line, const std::string& writtenBatch, const std::vector<std::string>& lines,
                    const std::vector<dos::CalledProgram>& calls);

}  // namespace batch
