// Choosing a campaign ("SQUAD?.CAM") and analysing it.
#include <string>
#include <vector>

#include "analysis/fuel_reports.h"
#include "mission/campaign_description.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "reports/report_commands.h"
#include "reports/report_watch.h"
#include "reports/work_file.h"
#include "select/select.h"
#include "select/select_common.h"
#include "platform/dos.h"
#include "menu/menu.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace {

// Finds the SQUAD?.CAM files, lets the user pick one or takes the remembered campaign without a
// screen, and turns it into the report on show. Describe fills each entry's texts and decides
// whether it can be offered; the chosen name goes into Mission.ChosenMissionFile, from which
// RunCampaignAnalysis reads it. Both selection and rebuild take an EarlierChoice before they
// change Mission, and afterwards KeepShownUnlessReported compares Report.ReportsRead with it to
// decide whether the old mission comes back.
struct CampaignEntry {
    std::string name;
    int64_t size = 0;
    bool usable = false;
    std::string listDescription, headerDescription;
};

// Describes one entry from its squad file and the squadron name table. False when a file
// is missing or cannot be read: the message has been shown and the selection ends.
bool Describe(CampaignEntry& e) {
    // A file of another size stays unusable and without texts, yet the result is true, so that one
    // odd file does not end the whole selection.
    if (e.size != kCampaignFileSize) return true;
    CampaignDescription d = DescribeCampaign(e.name);
    if (!d.missingFile.empty()) {
        CompanionFileBox(d.missingFile);
        return false;
    }
    if (d.squadronNumber < 0) return true;
    e.listDescription = d.listDescription;
    e.headerDescription = d.headerDescription;
    // The wording itself is the test: a list text containing "not assigned" keeps the entry out of
    // the list, so a change to that phrase in the description must be matched here.
    e.usable = e.listDescription.find("not assigned") == std::string::npos;
    return true;
}

// Ends the selection without an analysis; a cancelled selection keeps the description of the
// mission that is still loaded.
void LeaveSelection(const std::string& keptDescription) {
    Shell.WorkPath = Shell.StartDirectory;
    Shell.AutoAnalyse = false;
    Mission.MissionDescription = keptDescription;
}

}  // namespace

void RunCampaignSelection() {
    ui::WINDINIT(1, 1, 7);
    ui::SCRLSTYL(1, 0, ui::Colour::Highlight);
    // Taken before the description is cleared below. `kept` refers into this copy and so still
    // holds the old text on each cancelled path.
    const select_detail::EarlierChoice earlier{};
    const std::string& kept = earlier.mission.MissionDescription;
    Mission.MissionDescription.clear();
    // WorkPath is lent to the search: "C:\F3" becomes "C:\F3\SQUAD?.CAM" for DIRLIST and is then
    // set back from StartDirectory.
    Shell.StartDirectory = Shell.WorkPath;
    Shell.WorkPath = Shell.StartDirectory + "\\SQUAD?.CAM";
    std::vector<ui::DirItem> found = ui::DIRLIST(Shell.WorkPath, "AHSROL");
    Shell.WorkPath = Shell.StartDirectory;

    if (select_detail::RememberedIs(MissionKind::Campaign)) {
        CampaignEntry e;
        e.name = Shell.RememberedMission;
        e.size = dos::FileSize(e.name);
        if (!Describe(e)) return LeaveSelection(kept);
        Mission.MissionDescription = e.headerDescription;
        Shell.AutoAnalyse = false;
        Mission.ChosenMissionFile = Shell.RememberedMission;
        // The analysis runs while the argument is being evaluated, so the report counter is
        // compared only after the viewer has had its chance to raise it.
        select_detail::KeepShownUnlessReported(earlier, RunCampaignAnalysis());
        return;
    }

    std::vector<CampaignEntry> entries;
    for (const ui::DirItem& d : found) {
        CampaignEntry e;
        e.name = d.name;
        e.size = d.size;
        if (!Describe(e)) return LeaveSelection(kept);
        entries.push_back(e);
    }
    // This counts the files found, not the usable ones. When files exist but none can be offered,
    // the list still opens, with blank lines only.
    if (entries.empty()) {
        ui::CLOSPULL(0);
        select_detail::NoFilesNotice("No Valid Campaign Files Were Found!   Press any key.");
        return LeaveSelection(kept);
    }

    std::vector<const CampaignEntry*> offered;
    for (const CampaignEntry& e : entries)
        if (e.usable) offered.push_back(&e);
    // Sized by all files found, with the usable ones at the front: five files of which three are
    // usable give three names and two blank lines. Item 4 then fails the range test below and the
    // list is shown again.
    std::vector<std::string> names(entries.size()), infos(entries.size());
    for (size_t i = 0; i < offered.size(); ++i) {
        names[i] = offered[i]->name;
        infos[i] = offered[i]->listDescription;
    }

    const CampaignEntry* chosen = nullptr;
    // PickFromList closes window 2 after each pick, so the window has to be made anew on each
    // pass.
    while (!chosen) {
        ui::MAKEWIND(2, "@Select a Campaign", 3, 29, 21, 10, ui::Colour::Window, ui::Border::TitledShadowed);
        int key = 0;
        int item = select_detail::PickFromList(names, infos, key);
        if (key == ui::Key::Esc) return LeaveSelection(kept);
        if (item >= 1 && item <= static_cast<int>(offered.size())) chosen = offered[static_cast<size_t>(item - 1)];
    }
    if (chosen->size != kCampaignFileSize) {
        ui::CLOSPULL(0);
        return LeaveSelection(kept);
    }
    Shell.RememberedMission = Mission.ChosenMissionFile = chosen->name;
    ui::CLOSPULL(0);
    Mission.MissionDescription = chosen->headerDescription;
    Shell.AutoAnalyse = false;
    select_detail::KeepShownUnlessReported(earlier, RunCampaignAnalysis());
}

// The result comes from the report counter and not from `read`, because a file can be read while
// its report still fails to reach the viewer. A file that has gone passes Describe on its size,
// and the analysis then shows the message.
bool RebuildCampaignReport() {
    const select_detail::EarlierChoice earlier{};
    CampaignEntry e;
    e.name = Mission.ChosenMissionFile;
    e.size = dos::FileSize(e.name);
    bool read = false;
    if (Describe(e)) {
        Mission.MissionDescription = e.headerDescription;
        read = RunCampaignAnalysis();
    }
    select_detail::KeepShownUnlessReported(earlier, read);
    return Report.ReportsRead != earlier.reportsRead;
}

// The watch is set before the file is read, so a refused file is watched too, until
// KeepShownUnlessReported turns the watch back to the mission of a report still shown. The shell's
// state changes only after a successful read. True means that the file was read, not that a report
// appeared.
bool RunCampaignAnalysis() {
    WatchMissionFiles(Mission.ChosenMissionFile, MissionKind::Campaign);
    if (!select_detail::ReadChosenMission(MissionKind::Campaign, Mission.ChosenMissionFile, "campaign")) return false;
    Shell.ReportActive = true;
    Shell.ActiveSource = Source::Campaign;
    ApplyMenuEnabling();
    WriteReportOfKind(true);
    return true;
}
