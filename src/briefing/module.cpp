// The module's entry points: the briefing data read from JSON, drawn by the pages.
#include "briefing/module.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "briefing/briefing.h"
#include "briefing/card.h"
#include "briefing/draw.h"
#include "briefing/font_map.h"

namespace {

using nlohmann::json;

void Message(char* to, size_t size, const std::string& what) {
    if (size == 0) return;
    std::strncpy(to, what.c_str(), size - 1);
    to[size - 1] = '\0';
}

char Letter(const json& j) {
    std::string s = j.get<std::string>();
    return s.empty() ? '?' : s[0];
}

// The band by its level, 0 (plenty) to 5 (not enough).
briefing::Band BandOf(const json& level) {
    return static_cast<briefing::Band>(std::clamp(level.get<int>(), 0, static_cast<int>(briefing::Band::NotEnough)));
}

briefing::DryPoint PointOf(const json& p) {
    if (p.is_null()) return {};
    return {p.at("waypoint").get<int>(), p.at("along").get<double>(), p.at("miles").get<int64_t>()};
}

briefing::MissionBriefing MissionOf(const json& j) {
    briefing::MissionBriefing m;
    m.file = j.at("file").get<std::string>();
    m.description = j.at("description").get<std::string>();
    m.cardDescription = j.at("cardDescription").get<std::string>();
    m.objective = j.at("objective").get<std::string>();
    m.aggressors = j.at("aggressors").get<std::vector<std::string>>();
    m.homeRule = j.at("homeRule").get<std::string>();
    if (!j.at("start").is_null()) m.start = j.at("start").get<std::string>();
    m.flightModel = j.at("flightModel").get<std::string>();
    m.efficiency = j.at("efficiency").get<int>();
    m.missingText = j.at("missingText").get<std::string>();
    m.kneeBoard = j.at("kneeBoard").get<std::vector<std::string>>();
    m.timeLineKey = j.at("timeLineKey").get<std::vector<std::string>>();
    m.actionKey = j.at("actionKey").get<std::string>();
    for (const json& f : j.at("flights")) {
        briefing::FlightBriefing fl;
        fl.flight = f.at("flight").get<int>();
        fl.aircraftCount = f.at("aircraftCount").get<int>();
        fl.aircraftTypes = f.at("aircraftTypes").get<std::vector<int>>();
        for (const json& w : f.at("waypoints")) {
            briefing::WaypointMark mark;
            mark.number = w.at("number").get<int>();
            mark.x = w.at("x").get<int>();
            mark.y = w.at("y").get<int>();
            mark.letter = Letter(w.at("letter"));
            mark.arrival = w.at("arrival").get<int64_t>();
            mark.action = w.at("action").get<std::string>();
            mark.altitude = w.at("altitude").get<int64_t>();
            mark.speed = w.at("speed").get<int64_t>();
            mark.legTime = w.at("legTime").get<int64_t>();
            mark.arrivalText = w.at("arrivalText").get<std::string>();
            mark.legTimeText = w.at("legTimeText").get<std::string>();
            if (!w.at("clock").is_null()) mark.clock = w.at("clock").get<std::string>();
            mark.attack = w.at("attack").get<bool>();
            fl.waypoints.push_back(mark);
        }
        fl.legMiles = f.at("legMiles").get<std::vector<int64_t>>();
        for (const json& a : f.at("f16s")) {
            briefing::AircraftLadder ladder;
            ladder.aircraft = a.at("aircraft").get<int>();
            ladder.carried = a.at("carried").get<int64_t>();
            ladder.margin = a.at("margin").get<int64_t>();
            ladder.band = BandOf(a.at("level"));
            ladder.dry = PointOf(a.at("dry"));
            ladder.tanksEmpty = PointOf(a.at("tanksEmpty"));
            ladder.shortOnReaching = a.at("shortOnReaching").get<int64_t>();
            ladder.load = a.at("load").get<std::string>();
            for (const json& r : a.at("rungs")) {
                briefing::LadderRung rung{r.at("waypoint").get<int>(), r.at("remaining").get<int64_t>(),
                                          r.at("fuelToFinish").get<int64_t>()};
                if (!r.at("fuelHome").is_null()) {
                    rung.hasHome = true;
                    rung.fuelHome = r.at("fuelHome").get<int64_t>();
                    rung.spareHome = r.at("spareHome").get<int64_t>();
                }
                ladder.rungs.push_back(rung);
            }
            ladder.verdict = a.at("verdict").get<std::vector<std::string>>();
            ladder.fuelRequired = a.at("fuelRequired").get<int64_t>();
            ladder.advice = a.at("advice").get<std::string>();
            ladder.pilot = a.at("pilot").get<std::string>();
            ladder.callSign = a.at("callSign").get<std::string>();
            fl.f16s.push_back(ladder);
        }
        fl.headline = f.at("headline").get<std::string>();
        fl.turnBack = f.at("turnBack").get<std::string>();
        fl.landing = f.at("landing").get<bool>();
        for (const json& v : f.at("verdicts"))
            fl.verdicts.push_back({BandOf(v.at("level")), v.at("text").get<std::string>(), v.at("advice").get<std::string>(),
                                   v.at("load").get<std::string>()});
        if (const json& t = f.at("target"); !t.is_null())
            fl.target = {t.at("waypoint").get<int>(), t.at("timeText").get<std::string>()};
        m.flights.push_back(fl);
    }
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

extern "C" int TpBriefingDraw(const char* missions, size_t length, const TpBriefingOptions* options,
                              TpBriefingWrite write, void* closure, char* error, size_t errorSize) {
    try {
        std::vector<briefing::MissionBriefing> all;
        for (const json& j : json::parse(missions, missions + length)) all.push_back(MissionOf(j));
        if (all.empty()) {
            Message(error, errorSize, "no mission to draw");
            return 1;
        }
        const TpBriefingOptions o = options ? *options : TpBriefingOptions{kTpBriefingPdf, kTpBriefingA4, 0, 0, 1, 0};
        briefing::SetTheme(o.theme == kTpBriefingNight ? briefing::Theme::Night : briefing::Theme::Day);
        const briefing::CardSize size = o.size == kTpBriefingSizeTablet            ? briefing::CardSize::Tablet
                                        : o.size == kTpBriefingSizeTabletLandscape ? briefing::CardSize::TabletLandscape
                                                                                   : briefing::CardSize::A4;
        briefing::Paper paper = briefing::Paper::A4;
        if (o.paper == kTpBriefingLetter) paper = briefing::Paper::Letter;
        if (o.paper == kTpBriefingA5) paper = briefing::Paper::A5;
        if (o.paper == kTpBriefingHalfLetter) paper = briefing::Paper::HalfLetter;
        std::string out, why;
        bool ok = o.format == kTpBriefingPng || o.format == kTpBriefingSvg
                      ? briefing::RenderCardImage(all.front(), o.flight, size, o.format == kTpBriefingSvg, out, why)
                      : briefing::RenderPdf(all, paper, o.cardsOnly != 0, out, why);
        briefing::SetTheme(briefing::Theme::Day);
        if (!ok) {
            Message(error, errorSize, why);
            return 1;
        }
        write(closure, out.data(), out.size());
        return 0;
    } catch (const std::exception& e) {
        briefing::SetTheme(briefing::Theme::Day);
        Message(error, errorSize, std::string("the briefing data cannot be read: ") + e.what());
        return 1;
    }
}

extern "C" int TpBriefingRender(const char* missions, size_t length, int format, int paper, int flight,
                                TpBriefingWrite write, void* closure, char* error, size_t errorSize) {
    const TpBriefingOptions o{format, paper, kTpBriefingSizeA4, kTpBriefingDay, flight, 0};
    return TpBriefingDraw(missions, length, &o, write, closure, error, errorSize);
}

extern "C" int TpBriefingMissingFonts(char* missing, size_t size) {
    std::string m = briefing::MissingFonts();
    Message(missing, size, m);
    return m.empty() ? 0 : 1;
}
