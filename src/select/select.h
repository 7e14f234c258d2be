// Choosing a campaign or Red Flag mission and analysing it.
#pragma once

#include <string>

void RunCampaignSelection();  // Analysis, Campaign...; with AutoAnalyse set, the remembered campaign
bool RunCampaignAnalysis();   // reads ChosenMissionFile as a campaign and shows the report of ReportKind
void RunRedFlagSelection();   // Analysis, Red Flag...; with AutoAnalyse set, the remembered mission
// The analyses return false, after a message box, when the file is gone, has another size or
// is refused; the Mission is then left as it was.
bool RunRedFlagAnalysis();    // reads ChosenMissionFile as a Red Flag file and shows the report
