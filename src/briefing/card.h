// The knee board card of one flight: the figures a pilot reads in the cockpit, laid out for
// the page: who flies, the plan's verdict in large type, and the waypoint table with every
// F-16's fuel on arrival and fuel to finish.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "briefing/briefing.h"

namespace briefing {

// Whether the flight has a card of its own: only flights with F-16s have one (the others are
// on those cards as aggressors).
bool HasCard(const FlightBriefing& fl);

// The part of a card that one page shows, from `top` to `bottom` in the card's own points.
struct CardSlice {
    double top = 0, bottom = 0;
};
// The card's pages on a page `width` x `height` points: one, or more for a card that tall,
// each ending between rows. Nothing is drawn smaller to fit.
std::vector<CardSlice> CardSlices(double width, double height, const MissionBriefing& m, const FlightBriefing& fl);
void CardPage(cairo_t* cr, double width, double height, const MissionBriefing& m, const FlightBriefing& fl,
              const CardSlice& slice);

// The flights with cards, as "1, 2 and 4".
std::string CardFlights(const MissionBriefing& m);

// The card of flight number `flight` as a PNG image (or SVG) of the size asked for; nothing on
// it is drawn smaller than 12 points (on a tablet, 12 points on its 7-inch screen).
bool RenderCardImage(const MissionBriefing& m, int flight, CardSize size, bool svg, std::string& out, std::string& error);

}  // namespace briefing
