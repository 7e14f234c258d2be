// The printer bytes of a report printout and of the knee board sheet, built from what they
// are given; printing them is the report commands' part.
#pragma once

#include <string>
#include <vector>

#include "mission/mission.h"
#include "platform/dos.h"
#include "state/state.h"

// The printer bytes of a report printout (CP437, CR LF, form feeds): header by source and
// report kind, pages of 50 and then 51 lines, box lines in plain characters.
std::string BuildReportPrintStream(const std::vector<std::string>& lines, Source source,
                                   const std::string& kindName, const std::string& missionFile,
                                   const dos::DateTime& when);

// The report's lines as the printout breaks them into pages: 50 lines on page 1 and 51 on
// each page the counter begins, and a new page without header at a page mark (not printed).
struct ReportPage {
    int number = 1;       // the number its header shows (unchanged by a page mark)
    bool header = true;   // begins with the page header; false for a page begun by a mark
    std::vector<std::string> lines;
};
std::vector<ReportPage> ReportPages(const std::vector<std::string>& lines);

// The mission text of a campaign cut into at most 15 note lines of at most 70 characters.
std::vector<std::string> WrapMissionText(const std::string& missionText);

struct KneeBoardPilot {
    std::string name, callSign;
};
// The squadron's pilots for a mission of aircraftTotal aircraft: squad file records whose
// first status value is above 68 and whose second is not 1, in order, at most aircraftTotal.
std::vector<KneeBoardPilot> DefaultPilots(const std::string& squadFile, int aircraftTotal);
// The printer bytes of the knee board sheet for mission m. campaign: print the mission
// description and the mission text. defaultPilots: the filled pilot rows, pilot j (0-based)
// for the j-th aircraft of the mission; missing pilots print empty fields.
// The sheet's lines as built, before the printer runs them on at 80 columns.
std::vector<std::string> KneeBoardLines(const MissionData& m, bool campaign, const std::string& missionText,
                                        bool defaultPilots, const std::vector<KneeBoardPilot>& pilots,
                                        const dos::DateTime& when);
std::string BuildKneeBoardStream(const MissionData& m, bool campaign, const std::string& missionText,
                                 bool defaultPilots, const std::vector<KneeBoardPilot>& pilots,
                                 const dos::DateTime& when);
