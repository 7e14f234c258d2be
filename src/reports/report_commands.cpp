// The report commands: build, write the work file, show it.
#include <string>
#include <vector>

#include "analysis/fuel_reports.h"
#include "analysis/timing_report.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "platform/dos.h"
#include "reports/report_commands.h"
#include "reports/work_file.h"
#include "state/choices.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace {

// The shared end of the report commands. The text reaches the viewer through the work file, not
// through `lines`, so a failed write must return here; otherwise ViewReport could show an earlier
// report as if it were this one.
void WriteAndView(const std::vector<std::string>& lines) {
    if (!WriteWorkFile(lines)) {
        ui::ErrorBox(WorkFileWriteError());
        return;
    }
    ViewReport();
}

}  // namespace

void CompanionFileBox(const std::string& name) {
    // The file is looked up afresh, so callers need not say which of their checks failed.
    const char* what = dos::FileExists(name) ? "I Can't read " : "I Can't find ";
    ui::ErrorBox(what + name + ".  Hit any key to continue.");
}

void WriteRedFlagDetailedReport() { WriteAndView(BuildRedFlagDetailedReport(Mission, ReadFuelSettings())); }
void WriteRedFlagSummaryReport() { WriteAndView(BuildRedFlagSummaryReport(Mission, ReadFuelSettings())); }
void WriteCampaignSummaryReport() { WriteAndView(BuildCampaignSummaryReport(Mission, ReadFuelSettings())); }
void WriteTimingReport() { WriteAndView(BuildTimingReport(Mission)); }

void WriteCampaignDetailedReport() {
    std::string name = CompanionFileName(Mission.ChosenMissionFile, ".MTV");
    std::string missionText;
    // Checked before anything is built or written, so on failure the previous work file stays as
    // it was.
    if (!dos::FileExists(name) || !ReadFirstTextLine(name, missionText)) {
        CompanionFileBox(name);
        return;
    }
    WriteAndView(BuildCampaignDetailedReport(Mission, ReadFuelSettings(), missionText));
}

void WriteReportOfKind(bool campaign) {
    // Turns the setting's name into its code; a name not in kReportKinds gives null and ends the
    // command without a message.
    const SettingChoice* kind = ChoiceByName(kReportKinds, Settings.ReportKind.name);
    if (kind == nullptr) return;
    switch (kind->code) {
        // `campaign` chooses between the two fuel report families here and for the detailed kind;
        // the timing report is the same command for both.
        case kSummary: campaign ? WriteCampaignSummaryReport() : WriteRedFlagSummaryReport(); break;
        case kDetailed: campaign ? WriteCampaignDetailedReport() : WriteRedFlagDetailedReport(); break;
        case kTiming: WriteTimingReport(); break;
    }
}
