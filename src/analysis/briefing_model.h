// The briefing's figures, computed once from the mission and the fuel settings: what the knee
// board card says of each flight (its verdict, when to turn back, where a plane runs dry, its
// tanks, the time on target) and the report pages' blocks. cli writes it as JSON and the
// briefing module draws it; neither works a figure out itself. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/fuel_model.h"
#include "analysis/fuel_reports.h"
#include "analysis/printouts.h"
#include "analysis/timing_report.h"
#include "mission/mission.h"
#include "state/state.h"

// The fuel reports' bands in their own words: "plenty", ..., "not enough".
const char* BandWord(FuelBand band);

// A time on the card and the route pages: M:SS below an hour, H:MM:SS from an hour on.
std::string CardTime(int64_t seconds);
// The clock time of an arrival `seconds` after a take-off at `startMinutes` past midnight, as
// HH:MM on a 24-hour clock (past midnight it starts again at 00:00).
std::string ClockTime(int startMinutes, int64_t seconds);

// Runs of blanks shown as one, and no blanks at either end.
std::string SingleBlanks(const std::string& s);

// A point along a leg: `miles` after the waypoint before `waypoint`.
struct LegPoint {
    int waypoint = 0;  // the leg ends here; 0: no such point
    double along = 0;  // 0 to 1 of the leg
    int64_t miles = 0;
};

enum class TankLoad { Internal, Centerline, Wings, Full, Other };
// The load the fuel carried says: 6950 lb internal only; 9110, 12278, 14438 with one, two or
// three external tanks; any other amount is named by its pounds.
TankLoad LoadOf(int64_t carried);
std::string LoadWords(int64_t carried);

// Fuel home direct from a waypoint: with the weight the route starts the next leg with, the
// average of the two altitudes, the landing leg's speed and the straight distance.
struct HomeFigure {
    int waypoint = 0;
    int64_t fuelHome = 0;
    int64_t spareHome = 0;  // fuel on arrival less fuelHome; 0 or more: the plane can fly home
};

struct CardPlane {
    int aircraft = 0;  // within the flight
    int running = 0;   // within the mission
    int64_t carried = 0;
    AircraftRoute route;
    FuelBand band = FuelBand::Plenty;
    std::vector<HomeFigure> home;    // waypoints 1 to the last but one; empty without a landing
    std::optional<int> lastTurnBack;  // the last waypoint with a spare of 0 or more
    LegPoint dry;                     // where the fuel reaches zero (none when it never does)
    int64_t shortOnReaching = 0;      // pounds short on reaching dry.waypoint
    LegPoint tanksEmpty;              // where external fuel, burnt first, is gone
    KneeBoardPilot pilot;             // UTF-8; empty without pilots
    std::string advice;               // the summary report's tank advice when short, else empty
    std::vector<std::string> verdict; // the reports' verdict for the plane, trimmed
};

// One line under the card's headline, for F-16s whose figures are the same.
struct CardVerdictLine {
    FuelBand band = FuelBand::Plenty;
    std::vector<int> aircraft;
    std::string text, advice, load;
};

struct CardFlight {
    int flight = 0;
    std::vector<int> aircraftTypes;  // 3 is an F-16
    std::vector<LegTiming> timing;
    bool hasLegs = false;
    bool landing = false;  // the last waypoint's action is LAND
    int lastWaypoint = 0;
    std::string lastAction;
    std::vector<CardPlane> f16s;
    std::optional<int> lastTurnBack;  // from which every F-16 can still fly home direct
    std::optional<int> target;        // the first waypoint whose action is an attack
    int64_t timeOnTarget = 0;
    std::string headline;
    std::vector<CardVerdictLine> verdicts;
    std::string turnBack;  // the card's line on turning back
};

bool IsAttack(int actionCode);

// The card of flight f. campaign: every aircraft is an F-16. pilots: when given, pilot j
// (0-based) belongs to the j-th aircraft of the mission, as on the knee board sheet.
CardFlight ComputeCardFlight(const MissionData& m, const FuelSettings& s, bool campaign, int f,
                             const std::vector<KneeBoardPilot>* pilots);

// The line of the card that says when to turn back, and the rule it follows.
extern const char* const kHomeRule;

// The objective of a campaign card: the mission text with single blanks.
std::string CampaignObjective(const std::string& missionText);
// A Red Flag card's aggressors: for each flight without an F-16, a line with the times it
// reaches its waypoints.
std::vector<std::string> AggressorLines(const MissionData& m, bool campaign);

// A report's lines in the blocks that the briefing's pages keep whole: a page breaks only
// between blocks, and a block marked withNext stays on the page of the block after it.
struct PageBlock {
    std::vector<std::string> lines;
    bool withNext = false;
};
// lines: the report's lines (CP437, as built); timing: the timing report's blocks.
std::vector<PageBlock> ReportBlocks(const std::vector<std::string>& lines, bool timing);
// Whether report lines have the timing report's titled sections (a title between two rules).
bool HasTitledSections(const std::vector<std::string>& lines);

// The key of the time line letters as the route and time line pages spell it: each letter with
// the action's own name ("A ANTISHIP", "B BOMB", ...).
std::string ActionKey();

// A knee board line for a page: cut at blanks into pieces of at most `columns` characters,
// each piece after the first indented as the line is (a word longer than that is cut).
std::vector<std::string> WrappedAtBlanks(const std::string& line, size_t columns);
