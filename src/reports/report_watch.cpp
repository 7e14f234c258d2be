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
WatchState w;

Looks LookNow() { return {dos::StampOf(w.missionFile), dos::StampOf(w.squadFile)}; }

}  // namespace

void WatchMissionFiles(const std::string& missionFile, MissionKind kind) {
    w = WatchState{};
    w.active = true;
    w.kind = kind;
    w.missionFile = missionFile;
    w.squadFile = CompanionFileName(missionFile, ".SQU");
    w.read = w.last = LookNow();
}

bool MissionFilesChanged() {
    if (!w.active) return false;
    const Looks now = LookNow();
    if (now == w.read) {
        w.last = now;
        w.stillLooks = 0;
        return false;
    }
    if (now != w.last) {  // still being written
        w.last = now;
        w.stillLooks = 1;
        return false;
    }
    ++w.stillLooks;
    const bool whole = now.mission.exists && KindBySize(now.mission.size) == w.kind &&
                       (now.squad.exists || !w.read.squad.exists);
    if (!whole && w.stillLooks < kWatchPatienceLooks) return false;
    w.changed = now.mission == w.read.mission ? w.squadFile : w.missionFile;
    w.read = now;
    w.stillLooks = 0;
    return true;
}

const std::string& ChangedFileName() { return w.changed; }

void ResetReportWatch() { w = WatchState{}; }
