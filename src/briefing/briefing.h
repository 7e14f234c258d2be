// The mission briefing: knee board, route maps with fuel ladders, time line and the reports,
// drawn as PDF pages or a PNG image. It draws only what it is given: every number and text
// below comes computed from the caller. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace briefing {

// The four colours of the fuel ladder, from the fuel reports' bands.
enum class Band { Plenty, Enough, Close, Short };

struct WaypointMark {
    int number = 0;
    int x = 0, y = 0;    // map units: x across, y down
    char letter = 'N';   // the time line's action letter
    int64_t arrival = 0; // seconds from the flight's start
};

struct LadderRung {
    int waypoint = 0;
    int64_t remaining = 0;  // pounds on arrival
    int64_t fuelToFinish = 0;  // pounds the route still needs from here to its last waypoint
    Band band = Band::Plenty;
};

struct AircraftLadder {
    int aircraft = 0;  // number within the flight
    int64_t carried = 0;
    std::vector<LadderRung> rungs;
    std::vector<std::string> verdict;  // the band's verdict and the summary's tank advice
};

struct FlightBriefing {
    int flight = 0;
    int aircraftCount = 0;
    std::vector<WaypointMark> waypoints;  // waypoint 0 first
    std::vector<int64_t> legMiles;        // leg i ends at waypoints[i + 1]
    std::vector<AircraftLadder> f16s;
};

struct Arrival {
    int event = 0, flight = 0, waypoint = 0, group = 0;
    int64_t time = 0;
    char letter = 'N';
};

struct ReportText {
    std::string title;                        // e.g. "Summary Fuel Usage Report"
    std::vector<std::vector<std::string>> pages;  // lines per printed page
};

struct MissionBriefing {
    std::string file, description;
    std::vector<std::string> kneeBoard;  // the knee board sheet's lines
    std::vector<std::string> timeLineKey;  // the timing report's key of the time line letters
    std::vector<FlightBriefing> flights;
    std::vector<Arrival> arrivals;       // in the timing report's order
    std::vector<ReportText> reports;
};

enum class Paper { A4, Letter };

// Empty when the fonts the pages need are found; otherwise what is missing.
std::string MissingFonts();

// The whole document, every mission in turn: the knee board, one route page per flight, the
// time line, the report pages. False with a message in `error`.
bool RenderPdf(const std::vector<MissionBriefing>& missions, Paper paper, std::string& out, std::string& error);
// The knee board page alone as a portrait PNG image.
bool RenderKneeBoardPng(const MissionBriefing& mission, std::string& out, std::string& error);

}  // namespace briefing
