#include "state/settings_file.h"

#include "platform/dos.h"
#include "platform/text.h"
#include "state/choices.h"
#include "state/state.h"

namespace {

// Only seven lines are used; a line is cut at the longest text a DOS BASIC string holds, but
// read on to its end, so that a long line 1 leaves the others as they are. A file of more than
// kConfigReadMost bytes is read no further.
constexpr size_t kConfigLines = 7, kConfigLineMax = 32767;
constexpr int64_t kConfigReadMost = 16 * 1024 * 1024;

// The file's first seven lines, each cut at kConfigLineMax; none when it cannot be read or is a
// link the writer would not write through.
std::vector<std::string> ConfigFileLines() {
    std::vector<std::string> lines;
    std::string bytes;
    int error = 0;
    if (!dos::FileExists(kConfigName) || !dos::ReadOwnFile(kConfigName, bytes, kConfigReadMost, error)) return lines;
    return text::SplitLines(bytes, kConfigLines, kConfigLineMax);
}

// Searches the names in the table's order; the last one found wins. 0 when none is there.
int FindName(const std::string& line, const ChoiceTable& table) {
    int found = 0;
    for (const SettingChoice& c : table)
        if (line.find(c.name) != std::string::npos) found = c.code;
    return found;
}

}  // namespace

int16_t FactorFromText(const std::string& text) { return text::RoundEven16(text::Val(text)); }

void ReadSettings() {
    for (auto& line : Settings.ConfigLines) line.clear();
    const std::vector<std::string> lines = ConfigFileLines();

    SetFlightModel(kHiFiComplex);
    SetReportKind(kSummary);
    Settings.EfficiencyFactor = 5;
    if (lines.empty()) return;
    for (size_t i = 0; i < lines.size() && i < 7; ++i) Settings.ConfigLines[i + 1] = lines[i];
    const auto& line = Settings.ConfigLines;

    if (int code = FindName(line[2], kFlightModels)) SetFlightModel(code);
    if (int code = FindName(line[3], kReportKinds)) SetReportKind(code);

    Settings.BackupPath = line[5];
    Shell.RememberedMission = line[6];
    if (line[6].size() > 1) Shell.AutoAnalyse = true;

    Settings.EfficiencyFactor = FactorFromText(line[7]);
    if (Settings.EfficiencyFactor == 0) Settings.EfficiencyFactor = 5;
}

std::vector<std::string> SettingsFileLines() {
    std::vector<std::string> out(Settings.ConfigLines + 1, Settings.ConfigLines + 8);
    // A name that is none of the table's leaves its line as it was read.
    if (ChoiceByName(kFlightModels, Settings.FlightModel.name)) out[1] = Settings.FlightModel.name;
    if (ChoiceByName(kReportKinds, Settings.ReportKind.name)) out[2] = Settings.ReportKind.name;
    out[3].clear();
    out[4] = Settings.BackupPath;
    out[5] = Shell.RememberedMission;
    out[6] = text::NumText(Settings.EfficiencyFactor);
    return out;
}

bool WriteSettings(int* error) { return dos::WriteFileAtomic(kConfigName, text::JoinCrLf(SettingsFileLines()), error); }
