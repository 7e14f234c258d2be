// The module's entry points: the briefing data read from JSON, drawn by the pages.
#include "briefing/module.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "briefing/briefing.h"
#include "briefing/card.h"
#include "briefing/draw.h"
#include "briefing/font_map.h"

namespace {

using nlohmann::json;

// Copies what into a caller's buffer of size bytes, terminator included, and cuts what doesn't
// fit: with size 8, "no mission to draw" arrives as "no miss". strncpy adds no terminator when it
// cuts, so the last byte is set by hand. A size of 0 leaves the buffer untouched, as size - 1
// would wrap around.
void Message(char* to, size_t size, const std::string& what) {
    if (size == 0) return;
    std::strncpy(to, what.c_str(), size - 1);
    to[size - 1] = '\0';
}

// Keeps the first byte of the JSON string; an empty string gives '?', so a mark still has
// something to print.
char Letter(const json& j) {
    std::string s = j.get<std::string>();
    return s.empty() ? '?' : s[0];
}

// Each key is read with at(), which throws when it is absent, as get does on a wrong type. Nothing
// is defaulted here: the exception ends the whole render in TpBriefingRender. The braced lists
// fill their structs by position, so their order must follow the fields' order.
briefing::MissionBriefing MissionOf(const json& j) {
    briefing::MissionBriefing m;
    m.file = j.at("file").get<std::string>();
    m.description = j.at("description").get<std::string>();
    m.flightModel = j.at("flightModel").get<std::string>();
    m.efficiency = j.at("efficiency").get<int>();
    m.missingText = j.at("missingText").get<std::string>();
    m.kneeBoard = j.at("kneeBoard").get<std::vector<std::string>>();
    m.timeLineKey = j.at("timeLineKey").get<std::vector<std::string>>();
    for (const json& f : j.at("flights")) {
        briefing::FlightBriefing fl;
        fl.flight = f.at("flight").get<int>();
        fl.aircraftCount = f.at("aircraftCount").get<int>();
        fl.aircraftTypes = f.at("aircraftTypes").get<std::vector<int>>();
        for (const json& w : f.at("waypoints"))
            fl.waypoints.push_back({w.at("number").get<int>(), w.at("x").get<int>(), w.at("y").get<int>(),
                                    Letter(w.at("letter")), w.at("arrival").get<int64_t>(),
                                    w.at("action").get<std::string>(), w.at("altitude").get<int64_t>(),
                                    w.at("speed").get<int64_t>(), w.at("legTime").get<int64_t>()});
        // Entry i is the leg from waypoint i to i + 1 in list order; the route map stops labelling
        // at the shorter of the two lists.
        fl.legMiles = f.at("legMiles").get<std::vector<int64_t>>();
        for (const json& a : f.at("f16s")) {
            briefing::AircraftLadder ladder;
            ladder.aircraft = a.at("aircraft").get<int>();
            ladder.carried = a.at("carried").get<int64_t>();
            ladder.margin = a.at("margin").get<int64_t>();
            ladder.band = briefing::BandOfWord(a.at("band").get<std::string>());
            // The key must be present but may be null, which leaves ladder.dry as constructed.
            // Otherwise along is the fraction of the leg flown: waypoint 3 with along 0.25 puts
            // the cross a quarter of the way along the third leg.
            if (const json& dry = a.at("dry"); !dry.is_null())
                ladder.dry = {dry.at("waypoint").get<int>(), dry.at("along").get<double>(), dry.at("miles").get<int64_t>()};
            // The fuel ladder takes its column heads from the flight's first F-16, so the rungs of
            // the others have to list the same waypoints in the same order.
            for (const json& r : a.at("rungs"))
                ladder.rungs.push_back({r.at("waypoint").get<int>(), r.at("remaining").get<int64_t>(),
                                        r.at("fuelToFinish").get<int64_t>()});
            ladder.verdict = a.at("verdict").get<std::vector<std::string>>();
            ladder.fuelRequired = a.at("fuelRequired").get<int64_t>();
            ladder.advice = a.at("advice").get<std::string>();
            ladder.pilot = a.at("pilot").get<std::string>();
            ladder.callSign = a.at("callSign").get<std::string>();
            fl.f16s.push_back(ladder);
        }
        m.flights.push_back(fl);
    }
    // Order matters: the time line page starts a row whenever the group differs from the previous
    // arrival's, so groups 1, 1, 2 give two rows.
    for (const json& e : j.at("arrivals"))
        m.arrivals.push_back({e.at("event").get<int>(), e.at("flight").get<int>(), e.at("waypoint").get<int>(),
                              e.at("group").get<int>(), e.at("time").get<int64_t>(), Letter(e.at("letter"))});
    for (const json& r : j.at("reports")) {
        briefing::ReportText report{r.at("title").get<std::string>(), r.at("fuelFigures").get<bool>(), {}};
        for (const json& b : r.at("blocks"))
            report.blocks.push_back({b.at("lines").get<std::vector<std::string>>(), b.at("withNext").get<bool>()});
        m.reports.push_back(report);
    }
    return m;
}

}  // namespace

extern "C" int TpBriefingRender(const char* missions, size_t length, int format, int paper, int flight,
                                TpBriefingWrite write, void* closure, char* error, size_t errorSize) {
    try {
        std::vector<briefing::MissionBriefing> all;
        // Every mission is converted before anything is drawn, so one bad entry fails the call
        // even for a card of the first mission. The text needs no terminator, as length bounds it.
        for (const json& j : json::parse(missions, missions + length)) all.push_back(MissionOf(j));
        if (all.empty()) {
            Message(error, errorSize, "no mission to draw");
            return 1;
        }
        std::string out, why;
        bool ok = format == kTpBriefingPng
                      ? briefing::RenderCardPng(all.front(), flight, out, why)
                      : briefing::RenderPdf(all, paper == kTpBriefingLetter ? briefing::Paper::Letter : briefing::Paper::A4,
                                            out, why);
        if (!ok) {
            Message(error, errorSize, why);
            return 1;
        }
        // Reached only once drawing has succeeded, so a failed call passes no partial output to
        // the caller.
        write(closure, out.data(), out.size());
        return 0;
    } catch (const std::exception& e) {
        // Parse and field errors end here as a message and a 1, since a C caller can't handle a
        // C++ exception.
        Message(error, errorSize, std::string("the briefing data cannot be read: ") + e.what());
        return 1;
    }
}

// The result comes from the full string, so it stays right even when the message is cut; with no
// font missing, the buffer gets an empty string.
extern "C" int TpBriefingMissingFonts(char* missing, size_t size) {
    std::string m = briefing::MissingFonts();
    Message(missing, size, m);
    return m.empty() ? 0 : 1;
}
