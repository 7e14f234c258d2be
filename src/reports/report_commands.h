// The report commands: build a report of the mission just read, write the work file, show it.
#pragma once

void WriteRedFlagDetailedReport();
void WriteRedFlagSummaryReport();
void WriteCampaignSummaryReport();
// Needs the mission's ".MTV" file; without it only a message box is shown.
void WriteCampaignDetailedReport();
void WriteTimingReport();

// The report of Settings.ReportKind ("Detailed", "Summary", "Timing") for the mission just
// read; any other kind name does nothing.
void WriteReportOfKind(bool campaign);
