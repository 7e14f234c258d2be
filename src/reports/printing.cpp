// Printing the current report and the knee board sheet: the printer prompts, the files they
// need, and the printout itself.
#include <string>
#include <vector>

#include "analysis/printouts.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "platform/dos.h"
#include "reports/print.h"
#include "reports/report_commands.h"
#include "reports/work_file.h"
#include "state/state.h"
#include "ui/toolkit.h"

// The box's way to a PDF names the saved file when the report on screen is one, and tells a
// manual report's user to save it first: a PDF is made of a saved file.
std::string NamingTheSavedFile(const std::string& why) {
    const std::string pdf = "make a PDF with tankplot-report --pdf";
    const size_t at = why.rfind(pdf);
    if (at == std::string::npos || at + pdf.size() != why.size()) return why;
    if (Shell.ActiveSource == Source::SavedReport && !Report.SavedReportName.empty())
        return why + " " + Report.SavedReportName;
    if (Shell.ActiveSource == Source::Manual)
        return why.substr(0, at) + "save it and make a PDF with tankplot-report --pdf FILE.SAV";
    return why;
}

// Asks for the printer until it is ready; false when the user leaves with Esc. Where there is
// no spooler at all, or it has no destination to print to, readying a printer mends nothing:
// one box says what does, and no prompt.
bool AwaitPrinter(const std::string& prompt) {
    std::string why;
    auto unmendable = [](dos::PrinterState state) {
        return state == dos::PrinterState::NoSpooler || state == dos::PrinterState::NoDestination;
    };
    if (unmendable(dos::CheckPrinter(why))) {
        ui::ErrorBox(NamingTheSavedFile(why));
        return false;
    }
    ui::INFOLINE("Esc: back without printing");
    for (;;) {
        if (ui::NoticeBox(prompt) == "\x1b") return false;
        const dos::PrinterState state = dos::CheckPrinter(why);
        if (state == dos::PrinterState::Ready) return true;
        if (unmendable(state)) {
            ui::ErrorBox(NamingTheSavedFile(why));
            return false;
        }
        ui::ErrorBox("The Printer Isn't Ready!");
    }
}

void SendToPrinter(const std::string& bytes) {
    if (dos::PrinterSend(bytes)) return;
    ui::NoticeBox("The printer is not ready.  Hit any Key.");
}

void PrintReport() {
    std::vector<std::string> lines;
    if (!ReadWorkFileLines(lines)) {
        ui::ErrorBox(WorkFileReadError("Nothing printed."));
        return;
    }
    Report.ReportLines = lines;
    if (!AwaitPrinter("Ready the printer and press any key to begin.")) return;
    SendToPrinter(BuildReportPrintStream(Report.ReportLines, Shell.ActiveSource,
                                         Settings.ReportKind.name, Mission.ChosenMissionFile,
                                         dos::Now()));
}

void PrintKneeBoard() {
    const std::string& file = Mission.ChosenMissionFile;
    const bool campaign = Shell.ActiveSource == Source::Campaign;
    std::string missionText;
    if (campaign) {
        std::string mtv = CompanionFileName(file, ".MTV");
        // Either failure ends here, before any question is put; CompanionFileBox picks the wording
        // for missing or unreadable.
        if (!FileExists(mtv) || !ReadFirstTextLine(mtv, missionText)) {
            CompanionFileBox(mtv);
            return;
        }
    }
    bool defaultPilots = false;
    // A name with "FM" anywhere in it skips the question and prints without default pilots. The
    // search is case-sensitive.
    if (file.find("FM") == std::string::npos) {
        ui::INFOLINE("  Press Y if you want the Pilot fields filled default names.");
        // Goes in as the preset answer and comes back as the user's.
        std::string choice = "Y";
        ui::GETANS(" Do you want to use the default pilots? (Y/N) ", "YN", choice, 9, 100,
                   ui::Colour::Bright + ui::Colour::Notice, ui::Border::Shadowed);
        if (choice == "\x1b") return;
        defaultPilots = choice == "Y";
    }
    std::vector<KneeBoardPilot> pilots;
    if (defaultPilots) {
        std::string squad = CompanionFileName(file, ".SQU");
        // A missing squad file does not cancel the printout: after the box it goes on with
        // defaultPilots still true and an empty pilot list.
        if (!FileExists(squad)) {
            ui::ErrorBox("Can't properly tag this Squad!");
        } else {
            pilots = DefaultPilots(squad, Mission.AircraftTotal);
        }
    }
    if (!AwaitPrinter("Ready the Printer and press any key to begin.")) return;
    SendToPrinter(BuildKneeBoardStream(Mission, campaign, missionText, defaultPilots, pilots, dos::Now()));
}
