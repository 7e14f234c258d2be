// The menu bar: its table, the 29 help texts, the item marks and the enabling rules.
// It uses only the toolkit, the platform and the shared state.
#include "menu/menu.h"

#include "state/choices.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace {

// Marks as MARKITEM takes them.
constexpr int kNormal = 0, kDisabled = ui::Colour::Greyed, kCurrent = ui::Colour::Current;

const char* const kNoReport = "No report is active.";
const char* const kNoLinks = "No mission links are active.";
const char* const kSaveHelp = "Save the Current Report to a File.";
const char* const kPrintHelp = "Print the Current Report.";
const char* const kKneeHelp = "Print the current mission's Assignment Sheet.";

// The table handed to SETPULL: per menu the title, its help text, the items and "***";
// "ENDPULL" after the last menu.
const std::vector<std::string> kTable = {
    "File", "File Operations and Printing.",
    "Load Saved Report File...", "Save Report to File...", "Print Report...",
    "Print \"K@nee Board Sheet\"", "-", "About", "-", "Ex@it", "***",
    "Analysis", "Choose Which Mission to Analyze.",
    "Campaign...", "Red Flag...", "Manual Flight Entry", "***",
    "Report", "Choose Display Report Type.",
    "Summary Fuel Use", "Detailed Fuel Use", "Waypoint Timing", "***",
    "Utilities", "Run Falcon & Other Utilities.",
    "Run Falcon 3.01(.1)", "Run F@alconer", "Run F3M@aps", "-", "Backup Files...",
    "Res@tore Files...", "***",
    "Data", "Online Data to Assist in Mission Decisions.",
    "Formations", "Weapons & Targets", "StandOff Distances", "TWI Codes", "***",
    "Model", "Choose Flight Model for Calculations.",
    "HiFi/Complex", "Moderate", "Simplified", "-", "Efficiency...", "***",
    "ENDPULL",
};

const std::vector<std::string> kHelp = {
    "Load a Report you've previously saved.",
    kSaveHelp,
    kPrintHelp,
    kKneeHelp,
    "",
    "About Tankplot 2.0",
    "",
    "Exit Tankplot 2.0",
    "Analyze a current Campaign Mission.",
    "Analyze a current Red Flag Mission.",
    "Manually enter Waypoint Data for Analysis.",
    "", "", "",  // 12-14: the current report kind
    "Run Falcon and Return.",
    "Run Kaj Brannock's \"Falconer\" and Return.",
    "Run Arlo Vosky's \"F3Maps\" and Return.",
    "",
    "Back Up All Current Campaign and Data Files.",
    "Restore Saved Campaign and Data Files.",
    "Information on Formation.",
    "Choose the Proper Weapon for the Job.",
    "Use Standoff Attacks to your Advantage.",
    "What's Lighting up your Life?",
    "", "", "",  // 25-27: the current flight model
    "",
    "Set the Efficiency Correction Factor",
};

// Help text n (1-based), created on first use so that callers below the shell never see an
// empty table.
std::string& Help(int n) {
    if (Menus.HelpTexts.size() != kHelp.size()) Menus.HelpTexts = kHelp;
    return Menus.HelpTexts[static_cast<size_t>(n - 1)];
}

// Marks reach the toolkit only once the bar exists.
void Mark(int menu, int item, int colour) {
    if (Menus.Built) ui::MARKITEM(menu, item, colour);
}

}  // namespace

MenuState Menus;

void ResetMenus() { Menus = MenuState{}; }

void BuildMenus() {
    ui::SETPULL(1, 1, 80, kTable);
    Menus.Built = true;
    Menus.HelpTexts = kHelp;
}

void ApplyMenuEnabling() {
    const bool r = Shell.ReportActive;
    const bool l = Shell.ActiveSource == Source::SavedReport;
    const bool m = Shell.ActiveSource == Source::Manual;
    if (!r) {
        Mark(1, 2, kDisabled);
        Mark(1, 3, kDisabled);
        Help(2) = kNoReport;
        Help(3) = kNoReport;
    }
    if (r && !l) {
        Mark(1, 2, kNormal);
        Help(2) = kSaveHelp;
    }
    if (r) {
        Mark(1, 3, kNormal);
        Help(3) = kPrintHelp;
    }
    if (l) {
        Mark(1, 2, kDisabled);
        Help(2) = kNoReport;
    }
    if (!r || l || m) {
        Mark(1, 4, kDisabled);
        Help(4) = kNoLinks;
    }
    if (r && !l && !m) {
        Mark(1, 4, kNormal);
        Help(4) = kKneeHelp;
    }
}

namespace {

// The entry of a code; codes outside the table take the table's third entry, as the marks
// and help texts always have.
const SettingChoice& ChoiceOrThird(const ChoiceTable& table, int code) {
    const SettingChoice* c = ChoiceByCode(table, code);
    return c ? *c : table[2];
}

}  // namespace

void UpdateSelectionMarks() {
    const int reportItem = ChoiceOrThird(kReportKinds, Settings.ReportKind.code).menuItem;
    for (int item = 1; item <= 3; ++item) Mark(3, item, item == reportItem ? kCurrent : kNormal);
    const int modelItem = ChoiceOrThird(kFlightModels, Settings.FlightModel.code).menuItem;
    for (int item = 1; item <= 3; ++item) Mark(6, item, item == modelItem ? kCurrent : kNormal);
}

void UpdateSelectionHelp() {
    const char* report = ChoiceOrThird(kReportKinds, Settings.ReportKind.code).help;
    const char* flight = ChoiceOrThird(kFlightModels, Settings.FlightModel.code).help;
    for (int n = 12; n <= 14; ++n) Help(n) = report;
    for (int n = 25; n <= 27; ++n) Help(n) = flight;
}

namespace {

// The kind is recognised by its name; a name that is none of the three switches nothing.
void SwitchReport(int afterSummary, int afterDetailed, int afterTiming) {
    const SettingChoice* kind = ChoiceByName(kReportKinds, Settings.ReportKind.name);
    if (kind == nullptr) return;
    const int next[] = {0, afterSummary, afterDetailed, afterTiming};
    SetReportKind(next[kind->code]);
    UpdateSelectionMarks();
    Shell.ReportSwitchRequested = true;
}

}  // namespace

void SwitchReportForward() { SwitchReport(kDetailed, kTiming, kSummary); }
void SwitchReportBack() { SwitchReport(kTiming, kSummary, kDetailed); }
