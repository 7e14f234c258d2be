// The shared state: the shell state and the settings, owned here for the whole run.
#pragma once

#include <string>

#include "state/choices.h"

enum class Source { None, Campaign, RedFlag, Manual, SavedReport };

struct ShellState {
    std::string CommandLine;  // the command tail, upper-cased, with one blank appended
    std::string ExitCommand;  // at most 12 characters, typed into DOS at exit
    bool SkipAutoAnalysis = false;
    std::string WorkPath;        // CURDIR at start-up ("C:\...")
    std::string StartDirectory;  // saved copy of WorkPath
    bool AutoAnalyse = false;
    std::string RememberedMission;
    bool ReportActive = false;
    Source ActiveSource = Source::None;
    bool ReportSwitchRequested = false;
    bool FollowGameFiles = true;          // the viewer rebuilds a report whose files changed; /W: off
    bool ReportRebuildRequested = false;  // the viewer saw them change
    bool ViewerReentry = false;
    bool ManualReentry = false;
    int MenuChoiceMenu = 0, MenuChoiceItem = 0, MenuChoiceKey = 0;  // MenuChoice
    std::string SelectedProgram;  // "Falcon3", "Falcnr" or "F3Maps"
};
extern ShellState Shell;

struct NamedSetting {
    int code;
    std::string name;
};

struct SettingsState {
    NamedSetting FlightModel{kHiFiComplex, NameOf(kFlightModels, kHiFiComplex)};
    NamedSetting ReportKind{kSummary, NameOf(kReportKinds, kSummary)};
    int EfficiencyFactor = 5;       // 16-bit; 1 to 10, 5 normal
    std::string BackupPath;         // configuration line 5
    std::string ConfigLines[8];     // lines 1 to 7 as read (index 0 unused)
};
extern SettingsState Settings;

// What a fuel computation reads of the settings.
struct FuelSettings {
    std::string modelName;     // the flight model's name as the reports print it
    int model = kHiFiComplex;  // the code of that name; HiFi/Complex for any other name
    int efficiency = 5;        // 1 to 10
};
// Reads the two settings for a fuel computation: the factor is forced into 1..10 here and
// the forced value stored back into the setting.
FuelSettings ReadFuelSettings();

void ResetShellState();
void ResetSettings();

// True when a plain file of that name exists in the current directory (any letter case).
bool FileExists(const std::string& name);

// Code and name are always set together, from the tables of state/choices.h; any other code
// changes nothing.
void SetReportKind(int code);   // 1 Summary, 2 Detailed, 3 Timing
void SetFlightModel(int code);  // 1 Moderate, 2 HiFi/Complex, 3 Simplified
