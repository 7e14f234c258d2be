/*
 * Holds the shell and settings objects, resets them by assigning fresh defaults, and sets the
 * report kind or flight model as a code and name pair looked up in the choice tables.
 */
#include "state/state.h"

#include <algorithm>

#include "platform/dos.h"
#include "state/choices.h"

ShellState Shell;
SettingsState Settings;

void ResetShellState() { Shell = ShellState{}; }
void ResetSettings() { Settings = SettingsState{}; }

bool FileExists(const std::string& name) { return dos::FileExists(name); }

void SetReportKind(int code) {
    if (const SettingChoice* c = ChoiceByCode(kReportKinds, code)) Settings.ReportKind = {c->code, c->name};
}

void SetFlightModel(int code) {
    if (const SettingChoice* c = ChoiceByCode(kFlightModels, code)) Settings.FlightModel = {c->code, c->name};
}

FuelSettings ReadFuelSettings() {
    Settings.EfficiencyFactor = std::clamp(Settings.EfficiencyFactor, 1, 10);
    // The model's code is looked up from its name; the code stored beside it is not used.
    const SettingChoice* model = ChoiceByName(kFlightModels, Settings.FlightModel.name);
    return {Settings.FlightModel.name, model ? model->code : kHiFiComplex, Settings.EfficiencyFactor};
}
