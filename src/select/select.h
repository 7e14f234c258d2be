// Choosing a campaign or Red Flag mission and analysing it.
#pragma once

#include <string>

void RunCampaignSelection();  // Analysis, Campaign...; with AutoAnalyse set, the remembered campaign
bool RunCampaignAnalysis();   // reads ChosenMissionFile as a campaign and shows the report of ReportKind
void RunRedFlagSelection();   // Analysis, Red Flag...; with AutoAnalyse set, the remembered mission
// The analyses return false, after a message box, when the file is gone, has another size or
// is refused; the Mission is then left as it was.
bool RunRedFlagAnalysis();    // reads ChosenMissionFile as a Red Flag file and shows the report
// The report of the mission in use built again from its files as they now stand, the way a
// start with that mission remembered builds it; false when no report came of them (the file's
// message has been shown), the description then staying that of the report on screen.
bool RebuildCampaignReport();
bool RebuildRedFlagReport();
