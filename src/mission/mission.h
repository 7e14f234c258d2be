// The one Mission: the in-memory picture of the game mission being analysed.
// Created once, zeroed at start, never cleared between analyses; readers write only the
// entries their file describes and consumers never look beyond the counts.
#pragma once

#include <cstdint>
#include <string>

constexpr int kMaxFlights = 4;
constexpr int kMaxAircraft = 15;         // running aircraft 1..15
constexpr int kMaxFlightAircraft = 9;    // aircraft per flight in the waypoint tables (campaign)
constexpr int kMaxRedFlagFlightAircraft = 8;  // AircraftType holds aircraft 1..8
constexpr int kMaxWaypoints = 10;        // waypoints 0..9

struct Waypoint {
    int16_t MapX = 0;
    int16_t MapY = 0;
    int32_t Altitude = 0;  // feet
    int16_t Speed = 0;     // miles per hour, on the leg that ends here
    int16_t ActionCode = 0;
    std::string ActionName;
};

struct MissionData {
    int16_t FlightCount = 0;
    int16_t AircraftTotal = 0;
    int16_t F16Count = 0;
    std::string ChosenMissionFile;
    std::string MissionDescription;

    int16_t WaypointCount[kMaxFlights + 1] = {};      // flights 0..4
    int16_t AircraftCount[kMaxAircraft + 1] = {};     // 0..15, flights 1..4 used
    int16_t AircraftType[16][kMaxRedFlagFlightAircraft + 1] = {};  // flights 0..15, aircraft 0..8

    float DragFactor[kMaxAircraft + 1] = {};     // running aircraft 0..15
    int32_t TakeoffWeight[kMaxAircraft + 1] = {};
    float FuelCapacity[kMaxAircraft + 1] = {};

    // flights 0..4, aircraft 0..9, waypoints 0..9
    Waypoint Route[kMaxFlights + 1][kMaxFlightAircraft + 1][kMaxWaypoints];
};
extern MissionData Mission;

void ResetMission();

// WaypointAction: full name, knee board form and time line letter of an action code.
// Codes 13 and above (and negative codes) use the forms of the table's last rows.
std::string ActionNameOf(int code);
std::string KneeBoardFormOf(int code);
char TimeLineLetterOf(int code);

// Leg distance in whole miles between two map points: the straight-line distance rounded to
// whole map units, divided by 52 and rounded again (halves to even).
int16_t LegDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
