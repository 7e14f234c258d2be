// Reports that follow the game's files: the viewer looks at the shown mission's file and its
// squad file while it waits for a key, and asks for a rebuild once they have been rewritten.
#pragma once

#include <cstdint>
#include <string>

#include "mission/game_files.h"

// How often the viewer looks, and how long the info line tells of a rebuild.
constexpr int kWatchIntervalMs = 500;
constexpr int kRebuiltNoticeMs = 3000;
// Looks that a mission file may stay of a size not its kind's, or it or its squad file missing,
// before this is taken as it is (and refused with its message) rather than as being written.
constexpr int kWatchPatienceLooks = 6;

// The mission file about to be read and its squad file, as they stand now: later changes to
// them are what the viewer notices.
void WatchMissionFiles(const std::string& missionFile, MissionKind kind);

// One look, called by the viewer. True when the files differ from what was read last and have
// stood still since the look before (both there, the mission file of its kind's size; any
// other state for kWatchPatienceLooks looks): time to rebuild. The files as seen then count as
// read, so that a rebuild that fails is not tried, nor its message shown, again until they
// change once more.
bool MissionFilesChanged();

// What the viewer's wait for a key also waits on: the system's notice of a change to the files
// (platform's WatchWaitHandle), -1 where there is none.
intptr_t MissionWatchHandle();
// When the next look is due, in milliseconds: -1 (only when the handle tells of a change) while
// the files stand as read and the system tells of changes; kWatchIntervalMs otherwise.
int NextLookMs();

// The file whose change was noticed last: the mission file when it changed, else its squad file.
const std::string& ChangedFileName();

void ResetReportWatch();
