// TANKPLOT.CFG and the efficiency correction factor dialog.
#include "shell/settings.h"

#include "platform/dos.h"
#include "platform/text.h"
#include "menu/menu.h"
#include "state/state.h"
#include "ui/toolkit.h"

namespace {

const char* const kConfigName = "TANKPLOT.CFG";

// Searches the names in their fixed order; the last one found wins. 0 when none is there.
int FindName(const std::string& line, const char* const (&names)[3], const int (&codes)[3]) {
    int found = 0;
    for (int i = 0; i < 3; ++i)
        if (line.find(names[i]) != std::string::npos) found = codes[i];
    return found;
}

bool IsOneOf(const std::string& name, const char* a, const char* b, const char* c) {
    return name == a || name == b || name == c;
}

}  // namespace

int16_t FactorFromText(const std::string& text) { return text::RoundEven16(text::Val(text)); }

void ReadSettings() {
    for (auto& line : Settings.ConfigLines) line.clear();
    std::vector<std::string> lines;
    if (dos::FileExists(kConfigName)) text::ReadLines(dos::HostPath(kConfigName), lines);

    SetFlightModel(2);
    SetReportKind(1);
    Settings.EfficiencyFactor = 5;
    if (lines.empty()) return;
    for (size_t i = 0; i < lines.size() && i < 7; ++i) Settings.ConfigLines[i + 1] = lines[i];
    const auto& line = Settings.ConfigLines;

    static const char* const models[] = {"Moderate", "HiFi/Complex", "Simplified"};
    if (int code = FindName(line[2], models, {1, 2, 3})) SetFlightModel(code);
    static const char* const kinds[] = {"Summary", "Detailed", "Timing"};
    if (int code = FindName(line[3], kinds, {1, 2, 3})) SetReportKind(code);

    Settings.BackupPath = line[5];
    Shell.RememberedMission = line[6];
    if (line[6].size() > 1) Shell.AutoAnalyse = true;

    Settings.EfficiencyFactor = FactorFromText(line[7]);
    if (Settings.EfficiencyFactor == 0) Settings.EfficiencyFactor = 5;
}

std::vector<std::string> SettingsFileLines() {
    std::vector<std::string> out(Settings.ConfigLines + 1, Settings.ConfigLines + 8);
    const std::string& model = Settings.FlightModel.name;
    if (IsOneOf(model, "Moderate", "HiFi/Complex", "Simplified")) out[1] = model;
    const std::string& kind = Settings.ReportKind.name;
    if (IsOneOf(kind, "Summary", "Detailed", "Timing")) out[2] = kind;
    out[3].clear();
    out[4] = Settings.BackupPath;
    out[5] = Shell.RememberedMission;
    out[6] = text::NumText(Settings.EfficiencyFactor);
    return out;
}

bool WriteSettings() { return dos::WriteFileAtomic(kConfigName, text::JoinCrLf(SettingsFileLines())); }

void AskEfficiencyFactor() {
    ui::INPTDFLT(1, 1, "");
    if (Settings.EfficiencyFactor == 0) Settings.EfficiencyFactor = 5;
    // Digits only, so that 10 fits the two-character field.
    std::string value = text::Digits(Settings.EfficiencyFactor);
    for (;;) {
        int key = 0;
        ui::INPTWIND("@Set the Efficiency Correction Factor (1-10, 5 is normal): ", "0", 100, 100, 2,
                     1048, "", value, key, 11);
        const int factor = FactorFromText(value);
        if (factor >= 1 && factor <= 10) {
            Settings.EfficiencyFactor = factor;
            break;
        }
        ui::BEEP();
    }
    ui::CLOSINPT(1);
}
