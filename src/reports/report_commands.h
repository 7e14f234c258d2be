// The report commands: build a report of the mission just read, write the work file, show it.
#pragma once

#include <string>

void WriteRedFlagDetailedReport();
void WriteRedFlagSummaryReport();
void WriteCampaignSummaryReport();
// Needs the mission's ".MTV" file; without it only a message box is shown.
void WriteCampaignDetailedReport();
void WriteTimingReport();

// The report of Settings.ReportKind ("Detailed", "Summary", "Timing") for the mission just
// read; any other kind name does nothing.
void WriteReportOfKind(bool campaign);

// The message for a file a report or printout needs: "I Can't find" when it is missing,
// "I Can't read" when it is there but cannot be read.
void CompanionFileBox(const std::string& name);
