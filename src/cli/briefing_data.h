// The briefing's data for one mission, from the same functions as the reports, as the JSON
// object the briefing module reads.
#pragma once

#include <string>
#include <vector>

#include "analysis/printouts.h"
#include "mission/mission.h"
#include "state/state.h"

// campaign: the mission is a campaign (every aircraft an F-16; the knee board shows the mission
// text). The knee board is the printed sheet's lines, with the pilots when defaultPilots.
void BriefingJson(const MissionData& m, const FuelSettings& fuel, bool campaign, const std::string& missionText,
                  bool defaultPilots, const std::vector<KneeBoardPilot>& pilots, std::string& out);
