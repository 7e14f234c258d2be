// The Mission's counts as the reports walk them: never beyond the tables' bounds, never
// negative, whatever a game file held.
#pragma once

#include <algorithm>

#include "mission/mission.h"

inline int FlightsOf() { return std::clamp<int>(Mission.FlightCount, 0, kMaxFlights); }
inline int AircraftOf(int f) { return std::clamp<int>(Mission.AircraftCount[f], 0, kMaxFlightAircraft); }
inline int WaypointsOf(int f) { return std::clamp<int>(Mission.WaypointCount[f], 0, kMaxWaypoints); }
// Legs of flight f: one fewer than its waypoints, none for a flight without waypoints.
inline int LegsOf(int f) { return std::max(WaypointsOf(f) - 1, 0); }
