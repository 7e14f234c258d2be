// The waypoint timing report: mission time line, arrival groups, timing by flight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mission/mission.h"

// One leg of a flight's route in time.
struct LegTiming {
    int waypoint = 0;      // the leg ends here
    int64_t distance = 0;  // miles
    int64_t legTime = 0;   // seconds
    int64_t arrival = 0;   // seconds from the flight's start
};
// The legs of flight f along its aircraft 1's route.
std::vector<LegTiming> ComputeFlightTiming(const MissionData& m, int f);

// One arrival of the waypoint arrival groups, in the report's order.
struct ArrivalEvent {
    int event = 0;  // 1-based
    int flight = 0;
    int waypoint = 0;
    int64_t time = 0;  // seconds from the start
    int group = 0;     // 1-based; a new number where the report leaves an empty line
};
std::vector<ArrivalEvent> ComputeArrivalEvents(const MissionData& m);

// The time line's letter for waypoint w of flight f (aircraft 1's route); the start is always
// "T", whatever its action.
char TimeLineLetterAt(const MissionData& m, int f, int w);

// The time line's key of letters, its two lines as the report prints them.
const std::vector<std::string>& TimeLineKeyLines();

// The report's lines from a mission (flights timed along their aircraft 1's route).
std::vector<std::string> BuildTimingReport(const MissionData& m);
