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
#include "state/state.h"
#include "ui/toolkit.h"

namespace {

void ShowMessage(const std::string& message) {
    std::string answer;
    ui::GETANS(message, "", answer, 9, 100, 192, 11);
}

void WriteAndView(const std::vector<std::string>& lines) {
    if (!WriteWorkFile(lines)) {
        ShowMessage(kWorkFileWriteError);
        return;
    }
    ViewReport();
}

}  // namespace

void WriteRedFlagDetailedReport() { WriteAndView(BuildRedFlagDetailedReport()); }
void WriteRedFlagSummaryReport() { WriteAndView(BuildRedFlagSummaryReport()); }
void WriteCampaignSummaryReport() { WriteAndView(BuildCampaignSummaryReport()); }
void WriteTimingReport() { WriteAndView(BuildTimingReport()); }

void WriteCampaignDetailedReport() {
    std::string name = CompanionFileName(Mission.ChosenMissionFile, ".MTV");
    std::string missionText;
    if (!dos::FileExists(name) || !ReadFirstTextLine(name, missionText)) {
        ShowMessage("I Can't find " + name + ".  Hit any key to continue.");
        return;
    }
    WriteAndView(BuildCampaignDetailedReport(missionText));
}

void WriteReportOfKind(bool campaign) {
    const std::string& kind = Settings.ReportKind.name;
    if (kind == "Detailed")
        campaign ? WriteCampaignDetailedReport() : WriteRedFlagDetailedReport();
    else if (kind == "Summary")
        campaign ? WriteCampaignSummaryReport() : WriteRedFlagSummaryReport();
    else if (kind == "Timing")
        WriteTimingReport();
}
