// Any bytes of any length as a campaign or Red Flag mission file, then every report of it.
#include <cstdint>
#include <string>

#include "analysis/fuel_reports.h"
#include "analysis/timing_report.h"
#include "fuzz_common.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkDir();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the kind and, as the program does, the file is only read at a usable size.
    const bool campaign = !bytes.empty() && (bytes[0] & 1);
    static const int64_t kSizes[] = {11828, 1496, 1504, 1506};
    int64_t want = campaign ? 11828 : kSizes[1 + (bytes.empty() ? 0 : (static_cast<uint8_t>(bytes[0]) >> 1) % 3)];
    if (!bytes.empty()) bytes.erase(0, 1);
    // Short inputs stay short half of the time so that truncated files are tried too.
    if (bytes.size() < static_cast<size_t>(want) && !(size & 1)) bytes.resize(static_cast<size_t>(want), '\0');
    if (bytes.size() > static_cast<size_t>(want)) bytes.resize(static_cast<size_t>(want));
    fuzz::Put("SQUAD1.CAM", bytes);
    fuzz::Put("MISSION.FLA", bytes);

    ResetMission();
    ResetSettings();
    Settings.EfficiencyFactor = static_cast<int>(size % 13) - 1;
    static const char* const kModels[] = {"HiFi/Complex", "Moderate", "Simplified"};
    Settings.FlightModel.name = kModels[size % 3];
    std::string why;
    MissionKind kind = campaign ? MissionKind::Campaign : MissionKind::RedFlag;
    Mission.ChosenMissionFile = campaign ? "SQUAD1.CAM" : "MISSION.FLA";
    if (ReadMissionBody(kind, Mission.ChosenMissionFile, why)) {
        if (campaign) {
            BuildCampaignSummaryReport(Mission, ReadFuelSettings());
            BuildCampaignDetailedReport(Mission, ReadFuelSettings(), bytes.substr(0, 200));
        } else {
            BuildRedFlagSummaryReport(Mission, ReadFuelSettings());
            BuildRedFlagDetailedReport(Mission, ReadFuelSettings());
        }
        BuildTimingReport(Mission);
    }
    return 0;
}
