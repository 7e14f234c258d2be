// The report work file, the shared line store and the report viewer.
#include "reports/work_file.h"

#include <algorithm>

#include "mission/mission.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "menu/menu.h"
#include "reports/report_watch.h"
#include "state/choices.h"
#include "state/state.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

ReportStore Report;

void ResetReportStore() {
    Report = ReportStore{};
    ResetReportWatch();
}

// Replacing the file in one rename is the delete-and-create the report generators ask for,
// without a moment in which no work file exists.
bool WriteWorkFile(const std::vector<std::string>& lines) {
    return dos::WriteFileAtomic(kWorkFileName, text::JoinCrLf(lines), &Report.WorkFileError);
}

std::string WorkFileWriteError() {
    const std::string link = dos::LinkRefusal(kWorkFileName, Report.WorkFileError);
    return link.empty() ? kWorkFileWriteError : link + "!  Hit any Key.";
}

namespace {

bool ReadWorkFileText(std::vector<std::string>& lines) {
    std::string bytes;
    int error = 0;
    if (!dos::ReadOwnFile(kWorkFileName, bytes, kWorkFileMaxBytes, error)) {
        Report.WorkFileError = error;
        return false;
    }
    lines = text::SplitLines(bytes, kWorkFileMaxLines);
    return true;
}

}  // namespace

bool ReadWorkFile() {
    Report.ReportLines.clear();
    std::vector<std::string> lines;
    if (!ReadWorkFileText(lines)) return dos::LinkRefusal(kWorkFileName, Report.WorkFileError).empty();
    Report.ReportLines = std::move(lines);
    return true;
}

bool ReadWorkFileLines(std::vector<std::string>& lines) {
    lines.clear();
    return ReadWorkFileText(lines) && !lines.empty();
}

std::string WorkFileReadError(const std::string& notDone) {
    const std::string link = dos::LinkRefusal(kWorkFileName, Report.WorkFileError);
    return link.empty() ? kWorkFileGone + ("  " + notDone + "  Hit any Key.") : link + "!  Hit any Key.";
}

void DeleteWorkFile() {
    if (dos::FileExists(kWorkFileName)) dos::DeleteFile(kWorkFileName);
}

namespace {

const char* const kNavigationFooter = "  Up/Down--Pgup/Pgdn--Home/End--Mouse : Enter for Menu";

// The code of the report kind's name; 0 for a name that is none of the three.
int KindCode() {
    const SettingChoice* kind = ChoiceByName(kReportKinds, Settings.ReportKind.name);
    return kind ? kind->code : 0;
}

std::string ViewerTitle() {
    std::string title;
    switch (KindCode()) {
        case kDetailed: title = "@Detailed Analysis:  Fuel Required for " + Mission.ChosenMissionFile; break;
        case kSummary: title = "@Summary Analysis:  Fuel Required for " + Mission.ChosenMissionFile; break;
        case kTiming: title = "@Waypoint Timing Analysis of " + Mission.ChosenMissionFile; break;
    }
    if (Shell.ActiveSource == Source::SavedReport)
        title = "@Viewing Previously Saved File: " + Report.SavedReportName;
    return title;
}

std::string ViewerFooter() {
    if (Shell.ActiveSource != Source::SavedReport) {
        switch (KindCode()) {
            case kDetailed: return "  Enter for Menu      : F2 for Waypoint Timing   : F3 for Summary Fuel";
            case kSummary: return "  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing";
            case kTiming: return "  Enter for Menu      : F2 for Summary Fuel      : F3 for Detailed Fuel";
        }
    }
    return kNavigationFooter;
}

bool Following() {
    return Shell.FollowGameFiles &&
           (Shell.ActiveSource == Source::Campaign || Shell.ActiveSource == Source::RedFlag);
}

bool NoticeShown() { return Report.RebuiltNoticeUntil != 0 && ui::Milliseconds() < Report.RebuiltNoticeUntil; }

// The viewer's look at the game's files while it waits; the rebuild notice gives way to the
// footer once its time is up.
bool ViewerCheck() {
    if (Report.RebuiltNoticeUntil != 0 && !NoticeShown()) {
        Report.RebuiltNoticeUntil = 0;
        ui::INFOPFX(ViewerFooter());
        ui::INFOLINE("");
    }
    return MissionFilesChanged();
}

// The next look: when the files may have changed, and when the rebuild notice's time is up.
int ViewerNextLook() {
    int ms = NextLookMs();
    if (Report.RebuiltNoticeUntil != 0) {
        const int left = static_cast<int>(std::max(0LL, Report.RebuiltNoticeUntil - ui::Milliseconds()));
        ms = ms < 0 ? left : std::min(ms, left);
    }
    return ms;
}

}  // namespace

void ViewReport() {
    ui::SCRLSTYL(1, 0, ui::Colour::Highlight);
    if (Report.ViewerShown != 0) {
        ui::KILLWIND(3);
        ui::KILLWIND(1);
        ui::CLOSWIND(20, 1);
    }
    ++Report.ViewerShown;
    // Rows 2 to 24 and 3 to 23, a row shorter on a 24-row screen.
    ui::MOVEWIND(20, 3, 1, 80, ui::ScreenRows() - 4);
    ui::MAKEWIND(1, ViewerTitle(), 2, 1, 80, ui::ScreenRows() - 2, ui::Colour::ReportWindow, ui::Border::TitledFlat);
    if (!Shell.ViewerReentry) {
        if (!Report.KeepViewerLine) {  // a report of another kind or mission: no rebuild to tell of
            Report.ViewerPositionLine = 0;
            Report.ViewerPositionRow = 0;
            Report.RebuiltNoticeUntil = 0;
        }
        Report.KeepViewerLine = false;
        if (!ReadWorkFile()) ui::ErrorBox(WorkFileWriteError());
        ++Report.ReportsRead;
        Report.ShownReport = {Settings.ReportKind, Settings.FlightModel, Settings.EfficiencyFactor};
    }
    if (Report.ReportLineCount() < 1) {
        // An empty report goes back to the menu bar: ending here would lose the run's settings.
        ui::PRINTW("No entries..", 1, 100);
        Shell.ReportSwitchRequested = false;
        ui::SCRLSTYL(0, 0, ui::Colour::Highlight);
        return;
    }
    ui::WINDATTR(ui::Colour::ReportWindow);
    ui::INFOPFX(NoticeShown() ? "  " + Report.RebuiltNotice : ViewerFooter());
    const std::vector<std::string> info{""};
    for (;;) {
        ui::SCRLOPT("ER23");
        if (Following()) {
            ui::SCRLIDLE(kWatchIntervalMs, ViewerCheck);
            ui::SCRLWAKE(MissionWatchHandle(), ViewerNextLook);
        }
        int item = Report.ViewerPositionLine == 0 ? 1 : Report.ViewerPositionLine;
        int row = Report.ViewerPositionRow;
        int key = 0;
        ui::SCRLWIND(Report.ReportLines, info, Report.ReportLineCount(), "L", item, row, key, 1);
        ui::INFOPFX("");
        Report.ViewerPositionLine = item;
        Report.ViewerPositionRow = row;
        if (key == ui::Key::Enter) {
            Shell.ReportSwitchRequested = false;
            break;
        }
        if (key == 0) {  // the game rewrote the mission's files
            Shell.ReportRebuildRequested = true;
            break;
        }
        if (key == 2 || key == 3) {
            if (Shell.ActiveSource == Source::SavedReport) {
                ui::INFOPFX(kNavigationFooter);
                continue;
            }
            Report.ViewerPositionLine = 0;
            Report.ViewerPositionRow = 0;
            if (key == 2)
                SwitchReportForward();
            else
                SwitchReportBack();
            break;
        }
        break;
    }
    ui::SCRLSTYL(0, 0, ui::Colour::Highlight);
}
