// The four fuel reports of a mission: every F-16's route leg by leg through the fuel model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mission/mission.h"
#include "state/state.h"

// One leg of an aircraft's route as the reports compute it.
struct RouteLeg {
    int waypoint = 0;       // the leg ends at this waypoint
    int32_t weight = 0;     // gross weight the leg is computed with
    int16_t distance = 0;   // miles
    int32_t altitude = 0;   // average altitude, feet
    int16_t speed = 0;      // miles per hour
    int32_t fuel = 0;       // pounds burnt on the leg
    int64_t fuelTotal = 0;  // pounds so far
    int64_t distanceTotal = 0;
    int64_t remaining = 0;  // fuel carried less fuelTotal, rounded like the margin
    int64_t fuelToFinish = 0;  // what the route still burns after this waypoint; 0 at the last
};
// Totals are kept wider than 16 bits so that a long route never wraps to a wrong sign.
struct AircraftRoute {
    std::vector<RouteLeg> legs;
    int64_t distance = 0;
    int64_t fuel = 0;
    int64_t margin = 0;  // fuel carried less fuel required
    int firstShortWaypoint = 0;  // first waypoint reached with remaining below 0; 0 for none
};
// The route of aircraft a of flight f, running aircraft index n, leg by leg through the fuel
// model with the weight carried from leg to leg.
AircraftRoute ComputeAircraftRoute(const MissionData& m, const FuelSettings& s, int f, int a, int n);

// Builders: the report's lines from a mission and the fuel settings; nothing else is read or
// changed.
std::vector<std::string> BuildRedFlagDetailedReport(const MissionData& m, const FuelSettings& s);
std::vector<std::string> BuildRedFlagSummaryReport(const MissionData& m, const FuelSettings& s);
std::vector<std::string> BuildCampaignSummaryReport(const MissionData& m, const FuelSettings& s);
// missionText: the first line of the campaign's ".MTV" file.
std::vector<std::string> BuildCampaignDetailedReport(const MissionData& m, const FuelSettings& s,
                                                     const std::string& missionText);

// The mission text cut into at most 15 pieces of up to 60 characters, each ending at a blank
// from position 50 on where there is one, and each cut before its first line feed.
std::vector<std::string> CutMissionText(const std::string& missionText);

// Pieces shared by the reports: the two fuel bar lines, and the verdict (with its tank
// advice) of the detailed and of the summary reports, for the fuel carried and required.
std::vector<std::string> FuelBarLines(float capacity, int64_t fuelTotal);
std::vector<std::string> FullVerdictLines(float capacity, int64_t fuelTotal);
std::vector<std::string> ShortVerdictLines(float capacity, int64_t fuelTotal);
