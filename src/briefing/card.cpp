// The knee board card of a flight, read at arm's length: nothing on it is smaller than 12 pt.
#include "briefing/card.h"

#include <algorithm>
#include <cairo-svg.h>

#include <cmath>
#include <string>
#include <vector>

#include "briefing/draw.h"

namespace briefing {

namespace {

double margin = 36;  // the page's margin: less on a tablet's narrow screen
// Where a page may end: below the heading lines, the verdict, each row of the table. Gathered
// by the measuring pass that plans a card's pages.
std::vector<double>* breaks = nullptr;
void MayBreak(double y) {
    if (breaks) breaks->push_back(y);
}
constexpr double kText = 12;  // the smallest type on the card
constexpr double kHeadline = 20;
constexpr double kPad = 4;  // inside a table cell, each side

const Rgb kInk{0.10, 0.10, 0.12};
const Rgb kGrey{0.32, 0.32, 0.36};
const Rgb kRule{0.62, 0.62, 0.66};
const Rgb kShade{0.93, 0.94, 0.95};
const Rgb kWhite{1, 1, 1};

std::string Plural(size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The title's count of the flight's aircraft; with other types among them, also the line that
// names each one's type.
std::string AircraftCount(const FlightBriefing& fl) {
    const size_t count = fl.aircraftTypes.size();
    const size_t f16s = static_cast<size_t>(std::count(fl.aircraftTypes.begin(), fl.aircraftTypes.end(), 3));
    if (count == 0) return "no aircraft";
    if (f16s == count) return Plural(count, "F-16", "F-16s");
    return Plural(count, "aircraft", "aircraft") + ", " + (f16s ? Plural(f16s, "F-16", "F-16s") : std::string("no F-16"));
}

std::string AircraftTypes(const FlightBriefing& fl) {
    if (std::all_of(fl.aircraftTypes.begin(), fl.aircraftTypes.end(), [](int t) { return t == 3; })) return {};
    std::string s = "Aircraft";
    for (size_t i = 0; i < fl.aircraftTypes.size(); ++i)
        s += std::string(i ? "," : "") + " #" + std::to_string(i + 1) + " " +
             (fl.aircraftTypes[i] == 3 ? std::string("F-16") : "type " + std::to_string(fl.aircraftTypes[i]));
    return s;
}

// A swatch of the band's fill with its word; returns its width.
double Chip(cairo_t* cr, Band b, double x, double y) {
    const std::string word = std::string(1, BandLetter(b)) + " " + BandWord(b);
    Extent e = MeasureText(cr, word, Face::SansBold, kText);
    FillRect(cr, x, y, e.width + 8, e.height + 2, BandFill(b));
    SetColour(cr, BandInk(b));
    DrawText(cr, word, Face::SansBold, kText, x + 4, y + 1);
    return e.width + 8;
}

// A column of the waypoint table: two heading lines and two figures a row, the upper one bold.
struct Column {
    std::string head, sub;
    std::vector<std::string> upper, lower;
    const AircraftLadder* plane = nullptr;  // a fuel column: filled in the plane's band
    bool words = false;                     // left-aligned, not figures
    double width = 0;
};

std::vector<Column> RouteColumns(const MissionBriefing& m, const FlightBriefing& fl) {
    Column wp, action, alt, leg, arrival;
    wp.head = "WP", action.head = "Action", action.words = true, alt.head = "Alt ft", alt.sub = "Speed";
    leg.head = "Leg mi", leg.sub = "Time", arrival.head = "Arrival";
    if (!m.start.empty()) arrival.sub = "Clock";
    for (size_t i = 0; i < fl.waypoints.size(); ++i) {
        const WaypointMark& w = fl.waypoints[i];
        const bool start = i == 0;
        wp.upper.push_back(std::to_string(w.number)), wp.lower.push_back("");
        action.upper.push_back(w.action), action.lower.push_back(start ? "start" : w.attack ? "target" : "");
        alt.upper.push_back(std::to_string(w.altitude)), alt.lower.push_back(start ? "" : std::to_string(w.speed));
        leg.upper.push_back(start ? "" : std::to_string(i - 1 < fl.legMiles.size() ? fl.legMiles[i - 1] : 0));
        leg.lower.push_back(start ? std::string() : w.legTimeText);
        arrival.upper.push_back(w.arrivalText), arrival.lower.push_back(w.clock);
    }
    return {wp, action, alt, leg, arrival};
}

// Per F-16: on arrival at every waypoint, and below it the fuel home direct (or, on a route
// without a landing, the fuel to finish); at the start, the load and the route's fuel. Where
// the plane runs dry its cell shows the point, and the cells after it are blank.
Column FuelColumn(const FlightBriefing& fl, const AircraftLadder& a) {
    Column c;
    c.head = "F-16 #" + std::to_string(a.aircraft), c.sub = a.callSign;
    c.plane = &a;
    for (const WaypointMark& w : fl.waypoints) {
        std::string upper, lower;
        if (w.number == 0) {
            upper = std::to_string(a.carried), lower = std::to_string(a.fuelRequired);
        } else if (a.dry.waypoint > 0 && w.number == a.dry.waypoint) {
            upper = "dry " + std::to_string(a.dry.miles) + " mi", lower = "after WP " + std::to_string(a.dry.waypoint - 1);
        } else if (a.dry.waypoint == 0 || w.number < a.dry.waypoint) {
            for (const LadderRung& r : a.rungs)
                if (r.waypoint == w.number) {
                    upper = std::to_string(r.remaining);
                    lower = fl.landing ? (r.hasHome ? std::to_string(r.fuelHome) : std::string()) : std::to_string(r.fuelToFinish);
                }
        }
        c.upper.push_back(upper), c.lower.push_back(lower);
    }
    return c;
}

// A column is as wide as its figures and its heading, the call sign under an F-16's included.
void Measure(cairo_t* cr, Column& c) {
    double w = MeasureText(cr, c.head, Face::SansBold, kText).width;
    w = std::max(w, MeasureText(cr, c.sub, Face::Sans, kText).width);
    for (const std::string& s : c.upper) w = std::max(w, MeasureText(cr, s, Face::SansBold, kText).width);
    for (const std::string& s : c.lower) w = std::max(w, MeasureText(cr, s, Face::Sans, kText).width);
    c.width = w + 2 * kPad;
}

// One block of the table at y; returns the y below it.
double TableBlock(cairo_t* cr, const FlightBriefing& fl, const std::vector<Column>& cols, double x0, double y) {
    const double line = kText * 1.25, rowH = 2 * line + 6, headH = 2 * line + 4;
    size_t rows = cols.empty() ? 0 : cols.front().upper.size();
    double width = 0;
    for (const Column& c : cols) width += c.width;
    // The fuel columns' common heading.
    double fx = x0, fw = 0;
    bool seen = false;
    for (const Column& c : cols) {
        if (c.plane && !seen) seen = true;
        else if (!seen) fx += c.width;
        if (c.plane) fw += c.width;
    }
    if (seen) {
        SetColour(cr, kInk);
        // Centred over the fuel columns, kept within the table.
        const std::string head = fl.landing ? "Fuel, lb: on arrival / home direct" : "Fuel, lb: on arrival / to finish";
        const double hw = MeasureText(cr, head, Face::SansBold, kText).width;
        const double hx = std::max(x0, std::min(fx + fw / 2 - hw / 2, x0 + width - hw));
        DrawText(cr, head, Face::SansBold, kText, hx, y);
        y += line + 2;
    }
    double x = x0;
    for (const Column& c : cols) {
        SetColour(cr, kInk);
        DrawText(cr, c.head, Face::SansBold, kText, x + c.width / 2, y + 2, Align::Center);
        SetColour(cr, kGrey);
        DrawText(cr, c.sub, Face::Sans, kText, x + c.width / 2, y + 2 + line, Align::Center);
        x += c.width;
    }
    y += headH;
    Line(cr, x0, y, x0 + width, y, kInk, 1);
    for (size_t r = 0; r < rows; ++r) {
        x = x0;
        if (r % 2) FillRect(cr, x0, y, width, rowH, kShade);
        for (const Column& c : cols) {
            Rgb ink = kInk, faint = kGrey;
            if (c.plane && !(c.upper[r].empty() && c.lower[r].empty())) {
                // The plan's band for this plane, on every waypoint it reaches.
                FillRect(cr, x + 1, y + 1, c.width - 2, rowH - 2, BandFill(c.plane->band));
                ink = faint = BandInk(c.plane->band);
            }
            const double tx = c.words ? x + kPad : x + c.width - kPad;
            const Align align = c.words ? Align::Left : Align::Right;
            SetColour(cr, ink);
            DrawText(cr, c.upper[r], Face::SansBold, kText, tx, y + 3, align);
            SetColour(cr, faint);
            DrawText(cr, c.lower[r], Face::Sans, kText, tx, y + 3 + line, align);
            x += c.width;
        }
        // An attack waypoint's row stands out: framed in heavy ink.
        if (r < fl.waypoints.size() && fl.waypoints[r].attack) StrokeRect(cr, x0 + 1, y + 1, width - 2, rowH - 2, kInk, 2);
        y += rowH;
        Line(cr, x0, y, x0 + width, y, kRule, 0.5);
        MayBreak(y + 1);
    }
    return y;
}

// The key of the six bands: each chip with its letter and word, on as many lines as it takes.
double Legend(cairo_t* cr, double x0, double y, double wrap) {
    SetColour(cr, kInk);
    double x = x0 + DrawText(cr, "Bands:", Face::SansBold, kText, x0, y).width + 6;
    const double h = kText * 1.25 + 4;
    for (Band b : {Band::Plenty, Band::Enough, Band::EnoughUnlessNeglected, Band::QuiteClose, Band::DangerouslyClose,
                   Band::NotEnough}) {
        const double w = MeasureText(cr, std::string(1, BandLetter(b)) + " " + BandWord(b), Face::SansBold, kText).width + 8;
        if (x + w > x0 + wrap) {
            MayBreak(y + h - 2);
            x = x0, y += h;
        }
        Chip(cr, b, x, y);
        x += w + 6;
    }
    return y + h;
}

// The card from the top margin down; returns the y below it.
double DrawCard(cairo_t* cr, double pageWidth, const MissionBriefing& m, const FlightBriefing& fl) {
    const double x0 = margin, wrap = pageWidth - 2 * margin;
    double y = margin;
    SetColour(cr, kGrey);
    y += DrawText(cr, m.file + "  \u2022  knee board card", Face::Sans, kText, x0, y, Align::Left, wrap).height + 2;
    SetColour(cr, kInk);
    y += DrawText(cr, "Flight " + std::to_string(fl.flight) + ": " + AircraftCount(fl), Face::SansBold, 22, x0, y,
                  Align::Left, wrap).height;
    if (!AircraftTypes(fl).empty()) y += 2 + DrawText(cr, AircraftTypes(fl), Face::Sans, kText, x0, y + 2, Align::Left, wrap).height;
    if (!m.cardDescription.empty())
        y += 2 + DrawText(cr, m.cardDescription, Face::Sans, kText, x0, y + 2, Align::Left, wrap).height;
    if (!m.objective.empty())
        y += 2 + DrawText(cr, "Objective: " + m.objective, Face::SansBold, kText, x0, y + 2, Align::Left, wrap).height;
    if (!m.aggressors.empty()) {
        SetColour(cr, kInk);
        y += 2 + DrawText(cr, "Aggressors, arrival from the start:", Face::SansBold, kText, x0, y + 2, Align::Left, wrap).height;
        for (const std::string& a : m.aggressors)
            y += DrawText(cr, a, Face::Sans, kText, x0 + 12, y + 1, Align::Left, wrap - 12).height + 1;
    }
    SetColour(cr, kGrey);
    y += 2 + DrawText(cr, "Fuel figures: flight model " + m.flightModel + ", efficiency factor " + std::to_string(m.efficiency),
                      Face::Sans, kText, x0, y + 2, Align::Left, wrap).height;
    y += 8;
    MayBreak(y - 2);

    // The verdict, framed by the colour of the plan's worst band.
    Band worst = Band::Plenty;
    for (const AircraftLadder& a : fl.f16s) worst = std::max(worst, a.band);
    const double top = y, inner = wrap - 16;
    y += 8;
    SetColour(cr, kInk);
    y += DrawText(cr, fl.headline, Face::SansBold, kHeadline, x0 + 12, y, Align::Left, inner).height + 6;
    MayBreak(y - 3);
    for (const VerdictLine& v : fl.verdicts) {
        double chip = Chip(cr, v.band, x0 + 12, y) + 6;
        if (inner < 360) {
            // Narrow: the chip above its text, which takes the whole width.
            y += kText * 1.25 + 4;
            chip = 0;
        }
        SetColour(cr, kInk);
        y += DrawText(cr, v.text, Face::Sans, kText, x0 + 12 + chip, y + 1, Align::Left, inner - chip).height + 2;
        if (!v.advice.empty())
            y += DrawText(cr, v.advice, Face::SansBold, kText, x0 + 12 + chip, y, Align::Left, inner - chip).height + 2;
        y += DrawText(cr, v.load, Face::Sans, kText, x0 + 12 + chip, y, Align::Left, inner - chip).height + 2;
        y += 3;
        MayBreak(y);
    }
    if (!fl.turnBack.empty()) {
        y += 2;
        SetColour(cr, kInk);
        y += DrawText(cr, fl.turnBack, Face::SansBold, 14, x0 + 12, y, Align::Left, inner).height + 2;
        if (fl.landing) {
            SetColour(cr, kGrey);
            y += DrawText(cr, m.homeRule, Face::Sans, kText, x0 + 12, y, Align::Left, inner).height + 2;
        }
    }
    if (fl.target.waypoint > 0) {
        SetColour(cr, kInk);
        y += DrawText(cr, "On target: waypoint " + std::to_string(fl.target.waypoint) + " at " + fl.target.time +
                              " from the start",
                      Face::SansBold, kText, x0 + 12, y + 2, Align::Left, inner).height + 4;
    }
    y += 5;
    FillRect(cr, x0, top, 6, y - top, fl.f16s.empty() ? kRule : BandFill(worst));
    StrokeRect(cr, x0, top, wrap, y - top, kRule, 0.8);
    y += 12;
    y = Legend(cr, x0, y, wrap) + 10;
    MayBreak(y - 4);

    if (fl.waypoints.empty()) {
        SetColour(cr, kGrey);
        return y + DrawText(cr, "This flight has no waypoints.", Face::Sans, kText, x0, y).height;
    }
    SetColour(cr, kInk);
    y += DrawText(cr, "Waypoints", Face::SansBold, 14, x0, y).height + 2;
    SetColour(cr, kGrey);
    std::string key = "Two figures a row: altitude and speed (mph); the leg's miles and its time; arrival from the start "
                      "(M:SS, or H:MM:SS from an hour)";
    key += m.start.empty() ? "." : " and the clock time, take-off at " + m.start + ".";
    key += " Attack waypoints are framed.";
    if (!fl.f16s.empty())
        key += fl.landing ? " Per F-16: the fuel on arrival and the fuel to fly home direct from there, in the colour "
                            "of its band; where a plane runs dry, the point, and nothing after it."
                          : " Per F-16: the fuel on arrival and the fuel the route still needs from there to its last "
                            "waypoint, in the colour of its band; where a plane runs dry, the point, and nothing after it.";
    y += DrawText(cr, key, Face::Sans, kText, x0, y, Align::Left, wrap).height + 8;

    // The route's columns, then the F-16s, as many as fit the width; the others in blocks below,
    // each led by the waypoint column again (and the arrival, when it fits).
    std::vector<Column> route = RouteColumns(m, fl);
    for (Column& c : route) Measure(cr, c);
    std::vector<Column> rest(route.begin() + 1, route.end());
    double fuelW = 0;
    std::vector<Column> fuel;
    // F-16s side by side with the same figures share one column.
    std::vector<std::vector<int>> shared;  // the aircraft of each column
    for (const AircraftLadder& a : fl.f16s) {
        Column c = FuelColumn(fl, a);
        if (!fuel.empty() && fuel.back().upper == c.upper && fuel.back().lower == c.lower &&
            fuel.back().plane->band == a.band) {
            shared.back().push_back(a.aircraft);
            const std::vector<int>& n = shared.back();
            const bool run = n.back() - n.front() + 1 == static_cast<int>(n.size());
            std::string head = "F-16 #" + std::to_string(n.front());
            if (run && n.size() > 2) head += "\u2013" + std::to_string(n.back());
            else
                for (size_t i = 1; i < n.size(); ++i) head += ",#" + std::to_string(n[i]);
            fuel.back().head = head;
            fuel.back().sub.clear();
            continue;
        }
        fuel.push_back(c);
        shared.push_back({a.aircraft});
    }
    for (Column& c : fuel) {
        Measure(cr, c);
        fuelW = std::max(fuelW, c.width);
    }
    for (Column& c : fuel) {
        c.width = fuelW;
        rest.push_back(c);
    }
    const Column& arrival = route.back();
    size_t next = 0;
    bool first = true, arrivalShown = false;
    while (next < rest.size()) {
        std::vector<Column> block = {route.front()};
        double used = route.front().width;
        if (arrivalShown && rest[next].plane && used + arrival.width + rest[next].width <= wrap + 0.5)
            block.push_back(arrival), used += arrival.width;
        do {
            if (next + 2 == route.size()) arrivalShown = true;
            used += rest[next].width;
            block.push_back(rest[next++]);
        } while (next < rest.size() && used + rest[next].width <= wrap + 0.5);
        y = TableBlock(cr, fl, block, x0, first ? y : y + 14);
        first = false;
    }
    return y;
}

double CardHeight(double width, const MissionBriefing& m, const FlightBriefing& fl, std::vector<double>* at = nullptr) {
    // Measured, not drawn: on a finished surface every drawing call returns at once, and the
    // card's size comes from its layouts alone.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_surface_finish(recording);
    cairo_t* cr = cairo_create(recording);
    breaks = at;
    double bottom = DrawCard(cr, width, m, fl);
    breaks = nullptr;
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    return bottom;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

const FlightBriefing* FlightOf(const MissionBriefing& m, int flight) {
    for (const FlightBriefing& f : m.flights)
        if (f.flight == flight) return &f;
    return nullptr;
}

}  // namespace

bool HasCard(const FlightBriefing& fl) { return !fl.f16s.empty(); }

std::vector<CardSlice> CardSlices(double width, double height, const MissionBriefing& m, const FlightBriefing& fl) {
    margin = 36;
    std::vector<double> at;
    const double bottom = CardHeight(width, m, fl, &at);
    std::sort(at.begin(), at.end());
    const double room = height - 2 * margin;
    std::vector<CardSlice> slices;
    double top = margin;
    while (bottom - top > room) {
        // The lowest place to break that fits, else the page's end.
        double end = 0;
        for (double b : at)
            if (b > top + 1 && b <= top + room) end = std::max(end, b);
        if (end == 0) end = top + room;
        slices.push_back({top, end});
        top = end;
    }
    slices.push_back({top, bottom});
    return slices;
}

void CardPage(cairo_t* cr, double width, double /*height*/, const MissionBriefing& m, const FlightBriefing& fl,
              const CardSlice& slice) {
    // The card at its own size, moved up so that the slice starts at the top margin, and cut
    // to the slice: a tall card goes on over pages, never smaller.
    margin = 36;
    cairo_save(cr);
    cairo_rectangle(cr, 0, margin, width, slice.bottom - slice.top + 1);
    cairo_clip(cr);
    cairo_translate(cr, 0, margin - slice.top);
    DrawCard(cr, width, m, fl);
    cairo_restore(cr);
}

std::string CardFlights(const MissionBriefing& m) {
    std::vector<int> with;
    for (const FlightBriefing& f : m.flights)
        if (HasCard(f)) with.push_back(f.flight);
    std::string s;
    for (size_t i = 0; i < with.size(); ++i) s += (i ? (i + 1 == with.size() ? " and " : ", ") : "") + std::to_string(with[i]);
    return s;
}

bool RenderCardImage(const MissionBriefing& m, int flight, CardSize size, bool svg, std::string& out, std::string& error) {
    const FlightBriefing* fl = FlightOf(m, flight);
    if (!fl) {
        error = m.file + " has no flight " + std::to_string(flight);
        return false;
    }
    if (!HasCard(*fl)) {
        error = m.file + ": flight " + std::to_string(flight) + " has no F-16 and no card of its own (" +
                (CardFlights(m).empty() ? std::string("no flight has one") : "cards: flight " + CardFlights(m)) + ")";
        return false;
    }
    // A4: 1240 pixels across at 150 dots per inch, as tall as the card, at least A4's 1754.
    // Tablet: a 7-inch screen of 800 x 1280 has 216 pixels to the inch, 3 pixels to the point,
    // so the card is laid out 267 points wide (428 on its side); the type grows while the card
    // still fits the screen, and a card too tall for it makes the image taller.
    double pxWidth = 1240, pxHeight = 1754, scale = 150.0 / 72.0;
    margin = 36;
    if (size != CardSize::A4) {
        pxWidth = size == CardSize::Tablet ? 800 : 1280;
        pxHeight = size == CardSize::Tablet ? 1280 : 800;
        scale = std::sqrt(800.0 * 800.0 + 1280.0 * 1280.0) / 7.0 / 72.0;
        margin = 12;
    }
    auto heightAt = [&](double grow) { return (CardHeight(pxWidth / (scale * grow), m, *fl) + margin) * scale * grow; };
    double grow = 1;
    if (size != CardSize::A4)
        for (double g = 1.6; g > 1; g -= 0.05)
            if (heightAt(g) <= pxHeight) {
                grow = g;
                break;
            }
    const double pointWidth = pxWidth / (scale * grow);
    pxHeight = std::max(pxHeight, std::ceil(heightAt(grow)));
    const int w = static_cast<int>(pxWidth), h = static_cast<int>(pxHeight);
    std::string bytes;
    cairo_surface_t* surface = svg ? cairo_svg_surface_create_for_stream(AppendBytes, &bytes, w, h)
                                   : cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    // The paper over every pixel, to the last row.
    SetColour(cr, kWhite);
    cairo_paint(cr);
    cairo_scale(cr, scale * grow, scale * grow);
    DrawCard(cr, pointWidth, m, *fl);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (svg) {
        cairo_surface_finish(surface);
        if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    } else if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    }
    cairo_surface_destroy(surface);
    margin = 36;
    ReleaseFonts();
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("drawing failed: ") + cairo_status_to_string(status);
        return false;
    }
    out = std::move(bytes);
    return true;
}

}  // namespace briefing
