// The knee board card of one flight: the figures a pilot reads in the cockpit, laid out for
// the page: who flies, the plan's verdict in large type, and the waypoint table with every
// F-16's fuel on arrival and fuel to finish.
#pragma once

#include <cairo.h>

#include <string>

#include "briefing/briefing.h"

namespace briefing {

// Draws the card of flight `fl` on a page `width` x `height` points, shrunk to fit when it
// would run past the bottom margin.
void CardPage(cairo_t* cr, double width, double height, const MissionBriefing& m, const FlightBriefing& fl);

// The card of flight number `flight` as a PNG image 1240 pixels across, as tall as the card is
// (at least A4); nothing on it is drawn smaller than 12 points.
bool RenderCardPng(const MissionBriefing& m, int flight, std::string& out, std::string& error);

}  // namespace briefing
