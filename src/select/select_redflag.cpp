// Choosing a Red Flag squad mission ("*.FLA") or template ("*.?FM") and analysing it.
#include <string>
#include <vector>

#include "analysis/fuel_reports.h"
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

// Offers the Red Flag squad missions and templates of the current directory and analyses the one
// picked. RunRedFlagSelection looks for both kinds and asks with a form only when both exist;
// SquadList or TemplateList then leads to Analyse, which stores the name that RunRedFlagAnalysis
// reads back from Mission.ChosenMissionFile. The EarlierChoice taken at the start is handed down
// the whole way, so that a cancelled choice gets its description back and one without a report can
// restore the earlier mission.
const char* const kInvalidFile = " THIS IS NOT A VALID FALCON 3.01(.1) RED FLAG FILE!";
const char* const kNoFiles = "No Valid Red Flag Files Were Found!   Press any key.";
constexpr int kChoiceForm = 2;

struct RedFlagEntry {
    std::string name;
    int64_t size = 0;
    bool described = false;
    std::string description;
};

// The texts must stay in the order of TheatreIndex, whose result picks one directly: index 2 gives
// Kuwait. A negative index means that the theatre is not known, and a seventh theatre would need a
// seventh text here.
std::string SquadTheatreText(const std::string& theatre) {
    static const char* const kTexts[] = {
        "are assigned to Korea.",  "are assigned to Panama.",   "are assigned to Kuwait.",
        "are assigned to the Kurile Islands.", "are assigned to Pakistan.", "are assigned to Israel.",
    };
    int i = TheatreIndex(theatre);
    return i < 0 ? "are not assigned to a theatre." : kTexts[i];
}

// The theatre is read from the first letter of the extension: in "ABC.KFM" the dot is at 3 and the
// K after it gives "Kuwait.". Leading blanks are skipped, and only capitals match. A name without
// a dot, with nothing after it or with another letter gives an empty text.
std::string TemplateTheatreText(const std::string& name) {
    size_t start = name.find_first_not_of(' ');
    size_t dot = start == std::string::npos ? std::string::npos : name.find('.', start);
    if (dot == std::string::npos || dot + 1 >= name.size()) return "";
    switch (name[dot + 1]) {
        case 'O': return "Korea.";
        case 'P': return "Panama.";
        case 'K': return "Kuwait.";
        case 'J': return "Japan.";
        case 'N': return "India.";
        case 'I': return "Israel.";
        case 'R': return "Nellis.";
        default: return "";
    }
}

// False when a file is missing or cannot be read: the message has been shown and the
// selection ends.
bool DescribeSquadMission(RedFlagEntry& e) {
    // A file of the wrong size is marked as described so that it does appear in the list, with the
    // notice as its text. SquadList tests the size again once it is picked.
    if (!IsSquadMissionSize(e.size)) {
        e.described = true;
        e.description = kInvalidFile;
        return true;
    }
    // The squad file is the mission's companion with the extension .SQU. Absent and unreadable are
    // treated alike: both name the file in a message and end the selection.
    std::string squadFile = CompanionFileName(e.name, ".SQU");
    SquadInfo squad;
    if (!FileExists(squadFile) || !ReadSquadFile(squadFile, squad)) {
        CompanionFileBox(squadFile);
        return false;
    }
    // Without a squadron number the entry stays undescribed and is silently left out of the list;
    // true lets the remaining files be handled.
    if (squad.squadronNumber < 0) return true;
    std::string squadron;
    if (!FileExists("SQDNAMES.STR") || !ReadSquadronName(squad.squadronNumber, squadron)) {
        CompanionFileBox("SQDNAMES.STR");
        return false;
    }
    e.described = true;
    e.description = " The" + squadron + " led by " + RankText(squad.rankCode) + squad.leaderName +
                    SquadTheatreText(squad.theatre);
    return true;
}

// The pattern brings its own backslash, as in "\*.FLA", because it is appended straight to
// StartDirectory, which must therefore be set before the first call. Only name and size are filled
// in here.
std::vector<RedFlagEntry> Entries(const std::string& pattern) {
    std::vector<ui::DirItem> found = ui::DIRLIST(Shell.StartDirectory + pattern, "AHSROL");
    std::vector<RedFlagEntry> entries;
    for (const ui::DirItem& d : found) {
        RedFlagEntry e;
        e.name = d.name;
        e.size = d.size;
        entries.push_back(e);
    }
    return entries;
}

// Ends the selection without an analysis; a cancelled selection keeps the description of the
// mission that is still loaded.
void LeaveSelection(const std::string& keptDescription) {
    // AutoAnalyse needs no reset here: the screens are reached only after RememberedIs has
    // returned false, and by then the flag is off.
    Shell.WorkPath = Shell.StartDirectory;
    Mission.MissionDescription = keptDescription;
}

// Both names are set before the analysis, which takes its file from Mission. If the file is
// refused or brings no report, KeepShownUnlessReported works from `earlier`, which must date from
// before this choice.
void Analyse(const std::string& name, const select_detail::EarlierChoice& earlier) {
    Mission.ChosenMissionFile = Shell.RememberedMission = name;
    ui::CLOSPULL(0);
    Shell.WorkPath = Shell.StartDirectory;
    select_detail::KeepShownUnlessReported(earlier, RunRedFlagAnalysis());
}

// The choice form; true with `squad` telling the kind chosen, false for Esc.
bool ChooseKind(bool& squad) {
    ui::INPTDFLT(2, 1, "");
    ui::MAKEWIND(9, "", 4, 6, 70, 14, ui::Colour::Window, ui::Border::Shadowed);
    static const std::pair<int, const char*> kLines[] = {
        {2, "                    Flight Type To Analyze:"},
        {3, "                   ( ) Red Flag SQUAD Mission"},
        {4, "                   ( ) Red Flag TEMPLATE Mission"},
        {6, "In the current directory there are two types of Red Flag Missions;"},
        {7, "these are SQUAD assignments to Red Flag missions as well as the "},
        {8, "Red Flag mission TEMPLATES themselves. "},
        {10, "See the documentation for an explanation of the difference.  If"},
        {11, "you are not sure which to pick, try the SQUAD Missions first."},
    };
    for (const auto& [row, line] : kLines) ui::PRINTW(line, row, 2);
    ui::INFOLINE("  Enter choice.  ESCAPE key to exit.");
    std::vector<ui::FieldDef> fields(2);
    fields[0].code = fields[1].code = ui::Field::Mark;
    fields[0].row = 7;
    fields[1].row = 8;
    fields[0].col = fields[1].col = 28;
    fields[0].width = fields[1].width = 1;
    fields[0].colour = fields[1].colour = ui::Colour::Window;
    const std::string mark(1, '\x04');
    std::vector<std::string> values = {mark, ""};
    ui::SETINPT(kChoiceForm, 80, "E", fields, values, 0);
    squad = true;
    for (;;) {
        // The field is derived from `squad` on each pass, so the cursor returns to the marked line
        // after any key that does not end the form.
        int field = squad ? 1 : 2, key = 0;
        ui::MULTINPT(kChoiceForm, field, "U", key, values);
        // With two lines, up and down both mean the other one, so the choice wraps at either end.
        // Both values are rewritten together to keep exactly one mark.
        if (key == ui::Key::FieldAbove || key == ui::Key::FieldBelow) {
            squad = !squad;
            values = squad ? std::vector<std::string>{mark, ""} : std::vector<std::string>{"", mark};
        } else if (key == ui::Key::Enter) {
            ui::CLOSWIND(9, 1);
            return true;
        } else if (key == ui::Key::Esc) {
            ui::CLOSWIND(9, 1);
            return false;
        }
    }
}

void TemplateList(const select_detail::EarlierChoice& earlier) {
    const std::string& kept = earlier.mission.MissionDescription;
    // The directory is listed again here, so the list can be empty although the first look found
    // templates.
    std::vector<RedFlagEntry> entries = Entries("\\*.?FM");
    ui::RELEASEFORM(kChoiceForm);
    if (entries.empty()) {
        ui::CLOSPULL(0);
        LeaveSelection(kept);
        select_detail::NoFilesNotice(kNoFiles);
        return;
    }
    std::vector<std::string> names, infos;
    for (const RedFlagEntry& e : entries) {
        names.push_back(e.name);
        // Files of the wrong size are listed as well, with the notice in place of a theatre. Lines
        // and entries therefore match one to one, and item 3 is entries[2] without a separate list
        // of offered ones.
        infos.push_back(IsTemplateSize(e.size) ? "  This mission was developed in " + TemplateTheatreText(e.name)
                                             : std::string(kInvalidFile));
    }
    ui::MAKEWIND(2, "@Select a Red Flag Mission.", 4, 29, 30, 10, ui::Colour::Window, ui::Border::TitledShadowed);
    int key = 0;
    int item = select_detail::PickFromList(names, infos, key);
    // There are no blank lines to pick here, so an item out of range ends the selection instead of
    // showing the list again as SquadList does.
    if (key == ui::Key::Esc || item < 1 || item > static_cast<int>(entries.size())) return LeaveSelection(kept);
    const RedFlagEntry& chosen = entries[static_cast<size_t>(item - 1)];
    if (!IsTemplateSize(chosen.size)) {
        ui::CLOSPULL(0);
        return LeaveSelection(kept);
    }
    Analyse(chosen.name, earlier);
}

void SquadList(const select_detail::EarlierChoice& earlier) {
    const std::string& kept = earlier.mission.MissionDescription;
    std::vector<RedFlagEntry> entries = Entries("\\*.FLA");
    // Reached when the squad missions have gone since the first look; the templates are then
    // offered instead, and TemplateList releases the form.
    if (entries.empty()) return TemplateList(earlier);
    ui::RELEASEFORM(kChoiceForm);
    // One missing squad or name file ends the selection for all missions, after its message has
    // been shown.
    for (RedFlagEntry& e : entries)
        if (!DescribeSquadMission(e)) return LeaveSelection(kept);
    // These pointers lead into `entries`, which must not grow or be reordered from here on.
    std::vector<const RedFlagEntry*> offered;
    for (const RedFlagEntry& e : entries)
        if (e.described) offered.push_back(&e);
    // Undescribed entries become blank lines at the end: four files with one left out give three
    // names and one blank, and picking item 4 opens the list again.
    std::vector<std::string> names(entries.size()), infos(entries.size());
    for (size_t i = 0; i < offered.size(); ++i) {
        names[i] = offered[i]->name;
        infos[i] = offered[i]->description;
    }
    const RedFlagEntry* chosen = nullptr;
    while (!chosen) {
        ui::MAKEWIND(2, "@Select a Squad", 3, 29, 21, 10, ui::Colour::Window, ui::Border::TitledShadowed);
        int key = 0;
        int item = select_detail::PickFromList(names, infos, key);
        if (key == ui::Key::Esc) return LeaveSelection(kept);
        if (item >= 1 && item <= static_cast<int>(offered.size())) chosen = offered[static_cast<size_t>(item - 1)];
    }
    if (!IsSquadMissionSize(chosen->size)) {
        ui::CLOSPULL(0);
        return LeaveSelection(kept);
    }
    Analyse(chosen->name, earlier);
}

}  // namespace

void RunRedFlagSelection() {
    const select_detail::EarlierChoice earlier{};
    const std::string& kept = earlier.mission.MissionDescription;
    Mission.MissionDescription.clear();
    // Tested before any window is set up, so a remembered mission goes to its analysis without the
    // selection screens. The description stays cleared when the analysis starts.
    if (select_detail::RememberedIs(MissionKind::RedFlag)) {
        ui::RELEASEFORM(kChoiceForm);
        Mission.ChosenMissionFile = Shell.RememberedMission;
        Shell.AutoAnalyse = false;
        select_detail::KeepShownUnlessReported(earlier, RunRedFlagAnalysis());
        return;
    }
    ui::WINDINIT(1, 1, 7);
    ui::SCRLSTYL(1, 0, ui::Colour::Highlight);
    Shell.StartDirectory = Shell.WorkPath;
    // Only the presence of matching names counts here; sizes are checked later, when the lists are
    // built.
    bool squads = !Entries("\\*.FLA").empty();
    bool templates = !Entries("\\*.?FM").empty();
    if (!squads && !templates) {
        ui::CLOSPULL(0);
        LeaveSelection(kept);
        ui::RELEASEFORM(kChoiceForm);
        select_detail::NoFilesNotice(kNoFiles);
        return;
    }
    // With one kind present this already is the answer: true for squads alone, false for templates
    // alone. ChooseKind is called, and overwrites it, only when both exist.
    bool squad = squads;
    if (squads && templates && !ChooseKind(squad)) {
        ui::CLOSPULL(0);
        ui::RELEASEFORM(kChoiceForm);
        return LeaveSelection(kept);
    }
    if (squad) SquadList(earlier);
    else TemplateList(earlier);
}

// Mission.ChosenMissionFile already names the mission in use, so nothing is chosen or described
// again. Success is judged by a raised report counter, since a readable file alone does not prove
// that a new report is shown.
bool RebuildRedFlagReport() {
    const select_detail::EarlierChoice earlier{};
    select_detail::KeepShownUnlessReported(earlier, RunRedFlagAnalysis());
    return Report.ReportsRead != earlier.reportsRead;
}

// ReportActive and ActiveSource are set only once the file has been read, so a refusal leaves them
// as they were. They are set before ApplyMenuEnabling and the report, in the same order as for a
// campaign; false selects the Red Flag side of WriteReportOfKind.
bool RunRedFlagAnalysis() {
    WatchMissionFiles(Mission.ChosenMissionFile, MissionKind::RedFlag);
    if (!select_detail::ReadChosenMission(MissionKind::RedFlag, Mission.ChosenMissionFile, "Red Flag")) return false;
    Shell.ReportActive = true;
    Shell.ActiveSource = Source::RedFlag;
    ApplyMenuEnabling();
    WriteReportOfKind(false);
    return true;
}
