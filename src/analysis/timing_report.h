// The waypoint timing report: mission time line, arrival groups, timing by flight.
#pragma once

#include <string>
#include <vector>

// The report's lines from the Mission (flights timed along their aircraft 1's route).
std::vector<std::string> BuildTimingReport();

// Writes the report to the work file and shows it in the viewer.
void WriteTimingReport();
