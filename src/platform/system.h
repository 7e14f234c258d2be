// What each system's own files in this folder give the files that are the same on every
// system. Only platform includes it.
#pragma once

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/process.h"

namespace dos {

// 0, or the errno that a test's observer of the replace-by-rename writer wants this step to
// fail with; each system's writer asks it just before the step.
int ObservedStep(ReplaceStep step);

// The system's print spooler: whether it has a default printer (NoSpooler with `why` set when
// there is no spooler to ask at all), and one raw job to it.
PrinterState SpoolerState(std::string& why);
bool SpoolerSend(const std::string& bytes);
// The line that tells the player what to do when there is no spooler at all.
std::string NoSpoolerMessage();
// The same when the spooler has no default destination.
std::string NoDestinationMessage();

// The system's name as messages give it ("Linux", "Windows"), from the emulator's file.
const char* SystemName();

// The directories of the PATH, in order.
std::vector<std::string> PathDirectories();
// What kind of program a host path is (ProgramKind::None for anything that cannot be run).
ProgramKind ProgramKindOf(const std::string& hostPath);

// This program's own executable, from what it was started as.
std::string OwnExecutable(const std::string& argv0);
// Waits for one key on the console when it is one (nothing otherwise).
void WaitForKey();
// Goes on as a new start of the program at `self` with those arguments (args[0] its name);
// returns only when that cannot be done, with the status to give.
int StartProgramAgain(const std::string& self, const std::vector<std::string>& args);

// One plain file copied by the replace-by-rename writer, with its permissions; 0 or errno.
int CopyHostFile(const std::string& from, const std::string& to);
// One entry of a tree copy: a directory made and filled by CopyTree, a plain file copied by
// CopyPlainEntry, anything else refused (EINVAL). `made` tells whether something of that name
// was made, even if only in part, for CopyTree to remove after a failure; 0 or errno.
int CopyHostEntry(const std::string& from, const std::string& to, bool& made);
// A plain file as an entry of a tree copy: a file that was there already is not made.
int CopyPlainEntry(const std::string& from, const std::string& to, bool& made);

// Back to the start: no directory listing kept, no directory cleaned of stale temporaries.
void ForgetListings();
void ForgetCleanedDirectories();

}  // namespace dos
