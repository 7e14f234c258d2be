// Pieces the campaign and Red Flag selections share.
#pragma once

#include <string>
#include <vector>

#include "mission/campaign_description.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "menu/menu.h"
#include "platform/dos.h"
#include "reports/report_commands.h"
#include "reports/report_watch.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace select_detail {

inline void NoFilesNotice(const std::string& prompt) {
    std::string answer;
    ui::INFOLINE("");
    ui::GETANS(prompt, "", answer, 100, 100, ui::Colour::Window, ui::Border::Shadowed);
}

// The list window's pick list: the names of the offered entries, then blank lines up to one
// line per entry found. Returns the 1-based item chosen and the key.
inline int PickFromList(const std::vector<std::string>& names, const std::vector<std::string>& infos,
                        int& key) {
    int item = 1, row = 1;
    key = 0;
    ui::SCRLWIND(names, infos, static_cast<int>(names.size()), "A", item, row, key, 1);
    ui::CLOSWIND(2, 1);
    ui::SCRLSTYL(0, 0, ui::Colour::Highlight);
    return item;
}

// Reads a mission file for an analysis after checking that it is still there with a size of
// its kind. False after a message box naming the file.
inline bool ReadChosenMission(MissionKind kind, const std::string& file, const char* kindText) {
    int64_t size = dos::FileSize(file);
    if (size < 0) {
        CompanionFileBox(file);
        return false;
    }
    if (KindBySize(size) != kind) {
        ui::ErrorBox(file + " is not a valid " + kindText + " file.  Hit any key to continue.");
        return false;
    }
    std::string why;
    if (!ReadMissionBody(kind, file, why)) {
        ui::ErrorBox(why + ".  Hit any key.");
        return false;
    }
    return true;
}

// The choice that a newly chosen mission replaces, put back when its file is refused so that
// the names and description stay those of the mission still loaded.
struct EarlierChoice {
    std::string remembered = Shell.RememberedMission;
    MissionData mission = Mission;
    Source source = Shell.ActiveSource;
    bool reportActive = Shell.ReportActive;
    int reportsRead = Report.ReportsRead;
};
inline void PutBack(const EarlierChoice& c) {
    Mission.ChosenMissionFile = c.mission.ChosenMissionFile;
    Shell.RememberedMission = c.remembered;
    Mission.MissionDescription = c.mission.MissionDescription;
}

// After a new choice was analysed (`read`: its file was read, else refused). When it brought
// no report (its .MTV missing, the work file not written) while an earlier report is shown,
// the earlier mission and source come back whole, so that the viewer's title, the printouts
// and a re-analysis name the report on screen.
inline void KeepShownUnlessReported(const EarlierChoice& c, bool read) {
    if (Report.ReportsRead != c.reportsRead) return;
    if (c.reportsRead == 0) {
        if (!read) PutBack(c);
        return;
    }
    Mission = c.mission;
    Shell.RememberedMission = c.remembered;
    Shell.ActiveSource = c.source;
    Shell.ReportActive = c.reportActive;
    if (c.source == Source::Campaign) WatchMissionFiles(c.mission.ChosenMissionFile, MissionKind::Campaign);
    if (c.source == Source::RedFlag) WatchMissionFiles(c.mission.ChosenMissionFile, MissionKind::RedFlag);
    ApplyMenuEnabling();
}

// The remembered mission is analysed without a screen only when it is there with a size of
// this kind; otherwise (a stale flag when the user picks the menu command) the flag goes and
// the screens run as usual.
inline bool RememberedIs(MissionKind kind) {
    if (!Shell.AutoAnalyse) return false;
    if (KindBySize(dos::FileSize(Shell.RememberedMission)) == kind) return true;
    Shell.AutoAnalyse = false;
    return false;
}

}  // namespace select_detail
