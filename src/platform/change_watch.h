// Notice of changes to files from the system, so that a program that follows them sleeps
// until something happens: inotify on Linux, a change notification on Windows. Where the system
// gives none, WatchFiles answers -1 and the caller looks at the files from time to time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// Starts following the files (DOS names, resolved like any other; the directory each is in is
// followed, so a file replaced by rename, made or removed is seen too). A watch number, or -1
// when the system tells of no changes here.
int WatchFiles(const std::vector<std::string>& names);
// What a wait for input can wait on besides: a file descriptor that turns readable (Linux) or a
// HANDLE that is signalled (Windows) when a change has come; -1 for no watch.
intptr_t WatchWaitHandle(int watch);
// True when a watched file may have changed since the last call (also a change of a watched
// directory as a whole); takes the notices, so that the handle rests until the next change.
bool TakeChanges(int watch);
// Waits up to `milliseconds` (-1: with no end) for a change; true when one came (not taken).
bool WaitForChanges(int watch, int milliseconds);
void EndWatch(int watch);
// Whether a directory's listing read right after a change is kept trusted by watching its
// names: a program that runs long (tankplot) gains by it; a short one (tankplot-report) would
// pay more at its end, when the system takes the watches down, than it saves. Off until turned
// on, for the rest of the run.
void WatchListings(bool on);
bool ListingsAreWatched();

// For tests: WatchFiles answers -1, and the directory listings go without watches, as on a
// system that tells of no changes.
void TellNoChanges(bool none);
bool ChangesAreTold();

}  // namespace dos
