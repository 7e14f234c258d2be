// The mission briefing: knee board, route maps with fuel ladders, time line and the reports,
// drawn as PDF pages or a PNG image. It draws only what it is given: every number and text
// below comes computed from the caller. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace briefing {

// The fuel reports' six bands of an F-16's landing margin, from plenty down to not enough.
enum class Band { Plenty, Enough, EnoughUnlessNeglected, QuiteClose, DangerouslyClose, NotEnough };

struct WaypointMark {
    int number = 0;
    int x = 0, y = 0;    // map units: x across, y down
    char letter = 'N';   // the time line's action letter
    int64_t arrival = 0; // seconds from the flight's start
    // The card's columns: the waypoint's action name, feet, mph, and the leg that ends here.
    std::string action;
    int64_t altitude = 0, speed = 0, legTime = 0;
};

struct LadderRung {
    int waypoint = 0;
    int64_t remaining = 0;  // pounds on arrival
    int64_t fuelToFinish = 0;  // pounds the route still needs from here to its last waypoint
};

// Where an F-16 short of fuel runs dry: on the leg to `waypoint`, `miles` after the waypoint
// before it (the leg's fuel taken as burnt evenly along it).
struct DryPoint {
    int waypoint = 0;  // 0: the plane lands with fuel left
    double along = 0;  // 0 to 1 of the leg
    int64_t miles = 0;
};

struct AircraftLadder {
    int aircraft = 0;  // number within the flight
    int64_t carried = 0;
    int64_t margin = 0;       // fuel carried less the route's fuel
    Band band = Band::Plenty; // the band of the margin: every waypoint of the plan shows it
    DryPoint dry;
    std::vector<LadderRung> rungs;
    std::vector<std::string> verdict;  // the band's verdict and the summary's tank advice
    // The card's: fuel the route needs, the summary's tank advice when short (else empty), and
    // the squad's pilot given to this F-16 (empty without --pilots).
    int64_t fuelRequired = 0;
    std::string advice, pilot, callSign;
};

struct FlightBriefing {
    int flight = 0;
    int aircraftCount = 0;
    std::vector<int> aircraftTypes;  // one per aircraft; 3 is an F-16
    std::vector<WaypointMark> waypoints;  // waypoint 0 first
    std::vector<int64_t> legMiles;        // leg i ends at waypoints[i + 1]
    std::vector<AircraftLadder> f16s;
};

struct Arrival {
    int event = 0, flight = 0, waypoint = 0, group = 0;
    int64_t time = 0;
    char letter = 'N';
};

// Lines that a page of the briefing keeps together; withNext: on the page of the next block too.
struct ReportBlock {
    std::vector<std::string> lines;
    bool withNext = false;
};

struct ReportText {
    std::string title;                        // e.g. "Summary Fuel Usage Report"
    bool fuelFigures = false;                 // a fuel report, not the timing report
    std::vector<ReportBlock> blocks;          // the report's lines, in the blocks a page keeps whole
};

struct MissionBriefing {
    std::string file, description;
    std::string flightModel;  // the flight model's name and the efficiency factor of the fuel figures
    int efficiency = 5;
    std::string missingText;  // a campaign's mission text file that is missing, else empty
    std::vector<std::string> kneeBoard;  // the knee board sheet's lines
    std::vector<std::string> timeLineKey;  // the timing report's key of the time line letters
    std::vector<FlightBriefing> flights;
    std::vector<Arrival> arrivals;       // in the timing report's order
    std::vector<ReportText> reports;
};

enum class Paper { A4, Letter };

// The whole document, every mission in turn: a knee board card per flight, the knee board
// sheet, one route page per flight, the time line, the report pages. False with a message in
// `error`.
bool RenderPdf(const std::vector<MissionBriefing>& missions, Paper paper, std::string& out, std::string& error);

}  // namespace briefing
