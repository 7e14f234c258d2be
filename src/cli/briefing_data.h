// The briefing's data for one mission, from the same functions as the reports, as the JSON
// object the briefing module reads.
#pragma once

#include <string>
#include <vector>

#include "analysis/printouts.h"
#include "mission/mission.h"
#include "state/state.h"

// campaign: the mission is a campaign (every aircraft an F-16; the knee board shows the mission
// text). missingText: the name of a campaign's mission text file that is not there, else empty.
// The knee board is the printed sheet's lines, with the pilots when defaultPilots; a card gives
// each F-16 the pilot the sheet gives that aircraft. startMinutes: the take-off's clock time in
// minutes past midnight, or -1 for none.
// A saved report's lines (CP437) as the JSON object of TpBriefingRenderReport: its file, and
// its report in the blocks of the briefing's report pages (a timing report's, when it has
// titled sections).
void SavedReportJson(const std::string& file, const std::string& title, const std::vector<std::string>& lines,
                     std::string& out);

void BriefingJson(const MissionData& m, const FuelSettings& fuel, bool campaign, const std::string& missionText,
                  const std::string& missingText, bool defaultPilots, const std::vector<KneeBoardPilot>& pilots,
                  int startMinutes, std::string& out);
