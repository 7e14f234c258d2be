// Following the shown mission's files between two keys of the viewer.
#include "reports/report_watch.h"

#include "platform/change_watch.h"
#include "platform/dos.h"

namespace {

struct Looks {
    dos::FileStamp mission, squad;
    bool operator==(const Looks&) const = default;
};

struct WatchState {
    bool active = false;
    MissionKind kind = MissionKind::None;
    std::string missionFile, squadFile;
    Looks read;          // the files as the report was built from them
    Looks last;          // the look before
    int stillLooks = 0;  // looks in a row that found the same change
    std::string changed;
    int notices = -1;  // the system's watch of the two files, -1 for none
};
WatchState Watch;

void EndNotices() {
    if (Watch.notices >= 0) dos::EndWatch(Watch.notices);
    Watch.notices = -1;
}

Looks LookNow() { return {dos::StampOf(Watch.missionFile), dos::StampOf(Watch.squadFile)}; }

}  // namespace

void WatchMissionFiles(const std::string& missionFile, MissionKind kind) {
    EndNotices();
    Watch = WatchState{};
    Watch.active = true;
    Watch.kind = kind;
    Watch.missionFile = missionFile;
    Watch.squadFile = CompanionFileName(missionFile, ".SQU");
    // Before the first look, so that no change after it goes unnoticed.
    Watch.notices = dos::WatchFiles({Watch.missionFile, Watch.squadFile});
    Watch.read = Watch.last = LookNow();
}

bool MissionFilesChanged() {
    if (!Watch.active) return false;
    if (Watch.notices >= 0) dos::TakeChanges(Watch.notices);
    const Looks now = LookNow();
    if (now == Watch.read) {
        Watch.last = now;
        Watch.stillLooks = 0;
        return false;
    }
    if (now != Watch.last) {  // still being written
        Watch.last = now;
        Watch.stillLooks = 1;
        return false;
    }
    ++Watch.stillLooks;
    const bool whole = now.mission.exists && KindBySize(now.mission.size) == Watch.kind &&
                       (now.squad.exists || !Watch.read.squad.exists);
    if (!whole && Watch.stillLooks < kWatchPatienceLooks) return false;
    Watch.changed = now.mission == Watch.read.mission ? Watch.squadFile : Watch.missionFile;
    Watch.read = now;
    Watch.stillLooks = 0;
    return true;
}

intptr_t MissionWatchHandle() { return Watch.active ? dos::WatchWaitHandle(Watch.notices) : -1; }

int NextLookMs() {
    const bool still = Watch.last == Watch.read && Watch.stillLooks == 0;
    return Watch.active && Watch.notices >= 0 && still ? -1 : kWatchIntervalMs;
}

const std::string& ChangedFileName() { return Watch.changed; }

void ResetReportWatch() {
    EndNotices();
    Watch = WatchState{};
}
