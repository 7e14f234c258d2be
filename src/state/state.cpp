#include "state/state.h"

#include "platform/dos.h"

ShellState Shell;
SettingsState Settings;

void ResetShellState() { Shell = ShellState{}; }
void ResetSettings() { Settings = SettingsState{}; }

bool FileExists(const std::string& name) { return dos::FileExists(name); }

void SetReportKind(int code) {
    static const char* const names[] = {"", "Summary", "Detailed", "Timing"};
    if (code < 1 || code > 3) return;
    Settings.ReportKind = {code, names[code]};
}

void SetFlightModel(int code) {
    static const char* const names[] = {"", "Moderate", "HiFi/Complex", "Simplified"};
    if (code < 1 || code > 3) return;
    Settings.FlightModel = {code, names[code]};
}
