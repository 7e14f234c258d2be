// Small missions for the report tests, filled straight into the Mission's tables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_dir.h"
#include "mission/mission.h"
#include "platform/text.h"
#include "shell/reset_all.h"
#include "state/state.h"

struct FixturePoint {
    int16_t x, y;
    int32_t altitude;
    int16_t speed;
    int16_t action;
};

// Adds flight f with its route, stored under every aircraft index as the readers do.
inline void SetRoute(int f, int aircraft, const std::vector<FixturePoint>& points) {
    Mission.AircraftCount[f] = static_cast<int16_t>(aircraft);
    Mission.WaypointCount[f] = static_cast<int16_t>(points.size());
    for (int a = 0; a <= kMaxFlightAircraft; ++a)
        for (size_t w = 0; w < points.size(); ++w) {
            Waypoint& wp = Mission.Route[f][a][w];
            wp.MapX = points[w].x;
            wp.MapY = points[w].y;
            wp.Altitude = points[w].altitude;
            wp.Speed = points[w].speed;
            wp.ActionCode = points[w].action;
            wp.ActionName = ActionNameOf(points[w].action);
        }
}

inline void SetAircraft(int n, int32_t weight, float drag, float fuel) {
    Mission.TakeoffWeight[n] = weight;
    Mission.DragFactor[n] = drag;
    Mission.FuelCapacity[n] = fuel;
}

inline std::string Times(const char* utf8, int count) { return text::Repeat(text::Cp437(utf8), count); }

inline std::string Blanks(int count) { return std::string(count, ' '); }
