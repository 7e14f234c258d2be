// Choosing a campaign or Red Flag mission and analysing it.
#pragma once

void RunCampaignSelection();  // Analysis, Campaign...; with AutoAnalyse set, the remembered campaign
void RunCampaignAnalysis();   // reads ChosenMissionFile as a campaign and shows the report of ReportKind
void RunRedFlagSelection();   // Analysis, Red Flag...; with AutoAnalyse set, the remembered mission
void RunRedFlagAnalysis();    // reads ChosenMissionFile as a Red Flag file and shows the report
