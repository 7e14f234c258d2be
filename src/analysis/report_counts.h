// A Mission's counts as the reports walk them: never beyond the tables' bounds, never
// negative, whatever a game file held.
#pragma once

#include <algorithm>

#include "mission/mission.h"

inline int FlightsOf(const MissionData& m) { return std::clamp<int>(m.FlightCount, 0, kMaxFlights); }
inline int AircraftOf(const MissionData& m, int f) { return std::clamp<int>(m.AircraftCount[f], 0, kMaxFlightAircraft); }
inline int WaypointsOf(const MissionData& m, int f) { return std::clamp<int>(m.WaypointCount[f], 0, kMaxWaypoints); }
// Legs of flight f: one fewer than its waypoints, none for a flight without waypoints.
inline int LegsOf(const MissionData& m, int f) { return std::max(WaypointsOf(m, f) - 1, 0); }
// The count a flight's heading tells: its waypoints less one, so a flight whose file gives no
// waypoints is told as -1 (counts outside 0 to 10 are told by the legs the reports walk).
inline int WaypointsTold(const MissionData& m, int f) { return m.WaypointCount[f] == 0 ? -1 : LegsOf(m, f); }
