// Following the shown mission's files between two keys of the viewer.
#include "reports/report_watch.h"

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
};
WatchState Watch;

Looks LookNow() { return {dos::StampOf(Watch.missionFile), dos::StampOf(Watch.squadFile)}; }

}  // namespace

void WatchMissionFiles(const std::string& missionFile, MissionKind kind) {
    Watch = WatchState{};
    Watch.active = true;
    Watch.kind = kind;
    Watch.missionFile = missionFile;
    Watch.squadFile = CompanionFileName(missionFile, ".SQU");
    Watch.read = Watch.last = LookNow();
}

bool MissionFilesChanged() {
    if (!Watch.active) return false;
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

const std::string& ChangedFileName() { return Watch.changed; }

void ResetReportWatch() { Watch = WatchState{}; }
