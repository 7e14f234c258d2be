// The briefing pages: knee board, route map with fuel ladder, time line, report text.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "briefing/briefing.h"
#include "briefing/card.h"
#include "briefing/draw.h"
#include "briefing/labels.h"

namespace briefing {

namespace {

constexpr double kMargin = 36;

const Rgb kInk{0.10, 0.10, 0.12};
const Rgb kGrey{0.45, 0.45, 0.48};
const Rgb kPale{0.90, 0.91, 0.93};
const Rgb kMapGround{0.95, 0.96, 0.93};
const Rgb kRoute{0.12, 0.30, 0.62};
const Rgb kWhite{1, 1, 1};

struct Page {
    cairo_t* cr;
    double width, height;
};

// Runs of blanks as one, none at the ends: a description for the document's title and outline.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The y below a page's title lines, as PageTitle draws them.
double TitleBottom(Page& p, const std::string& title, const std::string& subtitle) {
    double y = kMargin + MeasureText(p.cr, title, Face::SansBold, 16, p.width - 2 * kMargin).height;
    if (!subtitle.empty()) y += 2 + MeasureText(p.cr, subtitle, Face::Sans, 9.5, p.width - 2 * kMargin).height;
    return y + 14;
}

// Title lines at the top of a page; returns the y below them.
double PageTitle(Page& p, const std::string& title, const std::string& subtitle) {
    double y = kMargin;
    y += DrawText(p.cr, title, Face::SansBold, 16, kMargin, y, Align::Left, p.width - 2 * kMargin).height;
    if (!subtitle.empty()) {
        SetColour(p.cr, kGrey);
        y += 2 + DrawText(p.cr, subtitle, Face::Sans, 9.5, kMargin, y + 2, Align::Left, p.width - 2 * kMargin).height;
        SetColour(p.cr, kInk);
    }
    Line(p.cr, kMargin, y + 6, p.width - kMargin, y + 6, kGrey, 0.6);
    SetColour(p.cr, kInk);
    return y + 14;
}

// Which model made the fuel figures of a page.
std::string FuelModelText(const MissionBriefing& m) {
    return "Flight model " + m.flightModel + ", efficiency factor " + std::to_string(m.efficiency);
}

// The page's number in the bottom margin: 12 points on a card, as nothing on it is smaller.
void Footer(Page& p, const std::string& file, int page, int pages, double size = 8) {
    SetColour(p.cr, kGrey);
    DrawText(p.cr, file + "  \u2022  page " + std::to_string(page) + " of " + std::to_string(pages), Face::Sans, size,
             p.width - kMargin, p.height - kMargin + (size > 8 ? 6 : 12), Align::Right);
    SetColour(p.cr, kInk);
}

// ---- knee board -------------------------------------------------------------------------

std::vector<std::string> KneeBoardBody(const std::vector<std::string>& lines) {
    std::vector<std::string> body(lines);
    while (!body.empty() && body.front().find_first_not_of(' ') == std::string::npos) body.erase(body.begin());
    while (!body.empty() && body.back().find_first_not_of(' ') == std::string::npos) body.pop_back();
    size_t indent = std::string::npos;
    for (const std::string& l : body) {
        size_t at = l.find_first_not_of(' ');
        if (at != std::string::npos) indent = std::min(indent, at);
    }
    if (indent == std::string::npos) indent = 0;
    for (std::string& l : body) l = l.size() > indent ? l.substr(indent) : std::string();
    return body;
}

void KneeBoardPage(Page& p, const MissionBriefing& m) {
    cairo_t* cr = p.cr;
    SetColour(cr, kInk);
    std::string subtitle = m.description;
    if (!m.missingText.empty())
        subtitle += (subtitle.empty() ? "" : "\n") + ("The mission text file " + m.missingText + " is missing: the sheet has no mission text.");
    double y = PageTitle(p, "Knee board  " + m.file, subtitle);
    std::vector<std::string> body = KneeBoardBody(m.kneeBoard);
    std::string text;
    for (const std::string& l : body) text += l + "\n";
    if (!text.empty()) text.pop_back();
    const double gap = 4;  // between the title and the sheet
    double avail = p.width - 2 * kMargin, availHeight = p.height - kMargin - y - gap;
    Extent at10 = MeasureText(cr, text, Face::Mono, 10);
    double size = 16;
    if (at10.width > 0) size = std::min(size, 10 * avail / at10.width);
    if (at10.height > 0) size = std::min(size, 10 * availHeight / at10.height);
    DrawText(cr, text, Face::Mono, size, kMargin, y + gap);
}

// ---- route map and fuel ladder ----------------------------------------------------------

// Candidate corners for a label of `size` around (x, y) at distance `gap` and farther, the
// near ones first.
void RingCandidates(std::vector<std::pair<double, double>>& c, double x, double y, Extent size,
                    std::initializer_list<double> gaps) {
    for (double g : gaps)
        for (int k = 0; k < 12; ++k) {
            double a = k * M_PI / 6, ax = x + g * std::cos(a), ay = y + g * std::sin(a);
            double cx = std::cos(a), cy = std::sin(a);
            double left = cx > 0.3 ? ax : cx < -0.3 ? ax - size.width : ax - size.width / 2;
            double top = cy > 0.3 ? ay : cy < -0.3 ? ay - size.height : ay - size.height / 2;
            c.push_back({left, top});
        }
}

// A thin line from a point to its label when the label had to move away from it.
void Leader(cairo_t* cr, double x, double y, const Box& b, Rgb colour) {
    double nx = std::clamp(x, b.x0, b.x1), ny = std::clamp(y, b.y0, b.y1);
    if (std::hypot(nx - x, ny - y) > 14) Line(cr, x, y, nx, ny, colour, 0.5);
}

double NiceMiles(double atMost) {
    double nice = 1;
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 250.0, 500.0, 1000.0})
        if (step <= atMost) nice = step;
    return nice;
}

void FilledLabel(cairo_t* cr, const Box& b, const std::string& text, Face face, double size, Rgb ink) {
    FillRect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, kWhite, 0.85);
    SetColour(cr, ink);
    DrawText(cr, text, face, size, b.x0 + 2, b.y0 + 1);
}

// What a flight of the mission is made of: its F-16s, and aircraft of other types by type code.
std::string FlightMakeUp(const FlightBriefing& fl) {
    std::map<int, int> byType;
    for (int t : fl.aircraftTypes) ++byType[t];
    std::string text;
    for (const auto& [type, count] : byType)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " +
                (type == 3 ? std::string("F-16") : "type " + std::to_string(type));
    return text.empty() ? std::to_string(fl.aircraftCount) + " aircraft" : text;
}

bool FliesF16(const FlightBriefing& fl) { return !fl.f16s.empty(); }

// Room for the labels around the routes, and at least a few miles each way.
constexpr double kMapPadX = 70, kMapPadY = 40, kMapFoot = 20;

// The map area every route page of the mission shows: all its flights' waypoints.
struct MapExtent {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
};

MapExtent ExtentOf(const MissionBriefing& m) {
    MapExtent e;
    for (const FlightBriefing& fl : m.flights)
        for (const WaypointMark& w : fl.waypoints) {
            if (!e.any) e = {w.x, w.x, w.y, w.y, true};
            e.minX = std::min(e.minX, w.x), e.maxX = std::max(e.maxX, w.x);
            e.minY = std::min(e.minY, w.y), e.maxY = std::max(e.maxY, w.y);
        }
    return e;
}

// Points per map unit that fit the extent into a frame.
double FitScale(const MapExtent& e, const Box& frame) {
    const double spanX = std::max(e.maxX - e.minX, 52 * 4), spanY = std::max(e.maxY - e.minY, 52 * 4);
    const double innerW = frame.x1 - frame.x0 - 2 * kMapPadX, innerH = frame.y1 - frame.y0 - 2 * kMapPadY - kMapFoot;
    return std::max(1e-6, std::min(innerW / spanX, innerH / spanY));
}

const Rgb kOtherF16{0.55, 0.58, 0.66};  // the mission's other F-16 flights
const Rgb kOtherType{0.60, 0.22, 0.45};  // flights and aircraft of other types

// The flight's route on the map of the whole mission, at the mission's one scale: the other
// flights thin beneath it (F-16 flights grey, flights without F-16 dashed in their own colour,
// each named with its make-up), the flight itself with its labels.
void RouteMap(Page& p, const MissionBriefing& m, const FlightBriefing& fl, const Box& frame, double scale) {
    cairo_t* cr = p.cr;
    FillRect(cr, frame.x0, frame.y0, frame.x1 - frame.x0, frame.y1 - frame.y0, kMapGround);
    StrokeRect(cr, frame.x0, frame.y0, frame.x1 - frame.x0, frame.y1 - frame.y0, kGrey, 0.8);
    const MapExtent ext = ExtentOf(m);
    if (fl.waypoints.empty() || !ext.any) {
        SetColour(cr, kGrey);
        DrawText(cr, "This flight has no waypoints.", Face::Sans, 11, (frame.x0 + frame.x1) / 2,
                 (frame.y0 + frame.y1) / 2, Align::Center);
        return;
    }
    double cx = (frame.x0 + frame.x1) / 2, cy = (frame.y0 + frame.y1 - kMapFoot) / 2;
    double midX = (ext.minX + ext.maxX) / 2.0, midY = (ext.minY + ext.maxY) / 2.0;
    auto px = [&](int x) { return cx + (x - midX) * scale; };
    auto py = [&](int y) { return cy + (y - midY) * scale; };
    const bool ownF16 = FliesF16(fl);
    const Rgb route = ownF16 ? kRoute : kOtherType;

    // The other flights first, beneath; their lines are kept clear of labels too.
    std::vector<std::array<double, 4>> others;
    std::vector<std::pair<const FlightBriefing*, std::pair<double, double>>> otherNames;
    for (const FlightBriefing& o : m.flights) {
        if (&o == &fl || o.waypoints.empty()) continue;
        const bool f16 = FliesF16(o);
        SetColour(cr, f16 ? kOtherF16 : kOtherType);
        cairo_set_line_width(cr, f16 ? 0.9 : 1.1);
        const double dash[] = {4, 2.5};
        cairo_set_dash(cr, dash, f16 ? 0 : 2, 0);
        for (size_t i = 1; i < o.waypoints.size(); ++i) {
            std::array<double, 4> leg{px(o.waypoints[i - 1].x), py(o.waypoints[i - 1].y), px(o.waypoints[i].x),
                                      py(o.waypoints[i].y)};
            others.push_back(leg);
            // Each leg dashed from the same one of its ends whichever way it is flown, so that a
            // leg flown out and back keeps its gaps.
            if (std::make_pair(leg[2], leg[3]) < std::make_pair(leg[0], leg[1])) std::swap(leg[0], leg[2]), std::swap(leg[1], leg[3]);
            cairo_move_to(cr, leg[0], leg[1]);
            cairo_line_to(cr, leg[2], leg[3]);
            cairo_stroke(cr);
        }
        cairo_set_dash(cr, nullptr, 0, 0);
        for (const WaypointMark& w : o.waypoints) {
            cairo_arc(cr, px(w.x), py(w.y), 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        otherNames.push_back({&o, {px(o.waypoints[0].x), py(o.waypoints[0].y)}});
    }

    std::vector<std::array<double, 4>> segments;
    for (size_t i = 1; i < fl.waypoints.size(); ++i)
        segments.push_back({px(fl.waypoints[i - 1].x), py(fl.waypoints[i - 1].y), px(fl.waypoints[i].x),
                            py(fl.waypoints[i].y)});

    std::vector<std::array<double, 4>> avoid = segments;
    avoid.insert(avoid.end(), others.begin(), others.end());

    // The route, with an arrow a little before the middle of each leg, so that the arrows of
    // a leg flown out and back along the same line stay apart.
    for (const auto& s : segments) {
        if (ownF16) {
            Line(cr, s[0], s[1], s[2], s[3], route, 1.6);
        } else {
            // A flight without F-16s dashed as its legend says, from the same end either way.
            const double dash[] = {6, 3};
            cairo_set_dash(cr, dash, 2, 0);
            const bool back = std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1]);
            Line(cr, back ? s[2] : s[0], back ? s[3] : s[1], back ? s[0] : s[2], back ? s[1] : s[3], route, 1.6);
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        double len = std::hypot(s[2] - s[0], s[3] - s[1]);
        if (len < 30) continue;
        double ux = (s[2] - s[0]) / len, uy = (s[3] - s[1]) / len;
        double mx = s[0] + (s[2] - s[0]) * 0.4 + ux * 4, my = s[1] + (s[3] - s[1]) * 0.4 + uy * 4;
        SetColour(cr, route);
        cairo_move_to(cr, mx, my);
        cairo_line_to(cr, mx - ux * 8 - uy * 4, my - uy * 8 + ux * 4);
        cairo_line_to(cr, mx - ux * 8 + uy * 4, my - uy * 8 - ux * 4);
        cairo_close_path(cr);
        cairo_fill(cr);
    }

    // Waypoints at the same point share one label.
    std::map<std::pair<int, int>, std::vector<const WaypointMark*>> atPoint;
    std::vector<std::pair<int, int>> order;
    for (const WaypointMark& w : fl.waypoints) {
        auto key = std::make_pair(w.x, w.y);
        if (!atPoint.count(key)) order.push_back(key);
        atPoint[key].push_back(&w);
    }
    struct Placed {
        Box box;
        std::string text;
        Face face;
        double size;
        Rgb ink;
        double fromX, fromY;
    };
    std::vector<Placed> placed;
    std::vector<Box> taken;
    const double r = 4.5;
    for (const auto& key : order) taken.push_back({px(key.first) - r, py(key.second) - r, px(key.first) + r, py(key.second) + r});
    // The waypoints' dots and labels, their letters and arrivals: the out-of-fuel label never
    // covers them.
    std::vector<Box> waypointBoxes(taken);
    for (const auto& key : order) {
        double x = px(key.first), y = py(key.second);
        std::string text;
        for (const WaypointMark* w : atPoint[key]) {
            if (!text.empty()) text += "\n";
            text += std::to_string(w->number) + " " + w->letter + "  " + w->arrivalText;
        }
        Extent e = MeasureText(cr, text, Face::SansBold, 8.5);
        e.width += 4, e.height += 2;
        std::vector<std::pair<double, double>> c = {
            {x + r + 3, y - e.height / 2}, {x - r - 3 - e.width, y - e.height / 2},
            {x - e.width / 2, y - r - 3 - e.height}, {x - e.width / 2, y + r + 3},
        };
        RingCandidates(c, x, y, e, {r + 3, r + 14, r + 28, r + 46, r + 70});
        Box b = PlaceLabel(c, e.width, e.height, frame, taken, avoid);
        taken.push_back(b);
        waypointBoxes.push_back(b);
        placed.push_back({b, text, Face::SansBold, 8.5, kInk, x, y});
    }
    for (size_t i = 0; i < segments.size() && i < fl.legMiles.size(); ++i) {
        const auto& s = segments[i];
        std::string text = std::to_string(fl.legMiles[i]) + " mi";
        Extent e = MeasureText(cr, text, Face::Sans, 8);
        e.width += 4, e.height += 2;
        double len = std::max(1.0, std::hypot(s[2] - s[0], s[3] - s[1]));
        double nx = -(s[3] - s[1]) / len, ny = (s[2] - s[0]) / len;
        std::vector<std::pair<double, double>> c;
        for (double t : {0.5, 0.35, 0.65, 0.25, 0.75})
            for (double side : {1.0, -1.0})
                for (double d : {9.0, 16.0}) {
                    double mx = s[0] + (s[2] - s[0]) * t + nx * side * (d + e.height / 2);
                    double my = s[1] + (s[3] - s[1]) * t + ny * side * (d + e.height / 2);
                    c.push_back({mx - e.width / 2, my - e.height / 2});
                }
        double mx = (s[0] + s[2]) / 2, my = (s[1] + s[3]) / 2;
        RingCandidates(c, mx, my, e, {20, 34, 52, 76});
        Box b = PlaceLabel(c, e.width, e.height, frame, taken, avoid);
        taken.push_back(b);
        placed.push_back({b, text, Face::Sans, 8, route, mx, my});
    }
    // Where a plane short of fuel runs dry: a cross on its leg, named for the F-16s it stops.
    std::map<std::pair<long, long>, std::string> dryAt;
    std::vector<std::pair<double, double>> dryOrder;
    for (const AircraftLadder& a : fl.f16s) {
        const size_t leg = static_cast<size_t>(a.dry.waypoint);
        if (leg == 0 || leg > segments.size()) continue;
        const auto& s = segments[leg - 1];
        double x = s[0] + (s[2] - s[0]) * a.dry.along, y = s[1] + (s[3] - s[1]) * a.dry.along;
        auto key = std::make_pair(std::lround(x * 4), std::lround(y * 4));
        if (!dryAt.count(key)) dryOrder.push_back({x, y});
        dryAt[key] += (dryAt[key].empty() ? "F-16 #" : ", #") + std::to_string(a.aircraft);
    }
    for (const auto& [x, y] : dryOrder) {
        const std::string text = dryAt[{std::lround(x * 4), std::lround(y * 4)}] + " out of fuel";
        Extent e = MeasureText(cr, text, Face::SansBold, 8);
        e.width += 4, e.height += 2;
        std::vector<std::pair<double, double>> c;
        // Farther rings too: the label moves away, on its leader, rather than cover another.
        RingCandidates(c, x, y, e, {9, 18, 30, 46, 64, 88, 120, 160, 210});
        Box b = PlaceLabel(c, e.width, e.height, frame, taken, avoid, waypointBoxes);
        taken.push_back(b);
        placed.push_back({b, text, Face::SansBold, 8, BandFill(Band::NotEnough), x, y});
    }
    // The other flights named at their start, in their own colour.
    for (const auto& [o, at] : otherNames) {
        const std::string text = "Flight " + std::to_string(o->flight) + ": " + FlightMakeUp(*o);
        Extent e = MeasureText(cr, text, Face::Sans, 7.5);
        e.width += 4, e.height += 2;
        std::vector<std::pair<double, double>> c;
        RingCandidates(c, at.first, at.second, e, {6, 14, 26, 42, 64});
        Box b = PlaceLabel(c, e.width, e.height, frame, taken, avoid);
        taken.push_back(b);
        placed.push_back({b, text, Face::Sans, 7.5, FliesF16(*o) ? kGrey : kOtherType, at.first, at.second});
    }
    // Leaders first, so that no label is crossed by another's.
    for (const Placed& l : placed) Leader(cr, l.fromX, l.fromY, l.box, l.ink);
    for (const Placed& l : placed) FilledLabel(cr, l.box, l.text, l.face, l.size, l.ink);
    for (const auto& key : order) {
        double x = px(key.first), y = py(key.second);
        SetColour(cr, key == order.front() ? kInk : route);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        SetColour(cr, kWhite);
        cairo_arc(cr, x, y, r - 2, 0, 2 * M_PI);
        cairo_fill(cr);
    }

    for (const auto& [x, y] : dryOrder) {
        const Rgb mark = BandFill(Band::NotEnough);
        FillRect(cr, x - 5.5, y - 5.5, 11, 11, kWhite);
        StrokeRect(cr, x - 5.5, y - 5.5, 11, 11, mark, 1);
        Line(cr, x - 3.5, y - 3.5, x + 3.5, y + 3.5, mark, 1.8);
        Line(cr, x - 3.5, y + 3.5, x + 3.5, y - 3.5, mark, 1.8);
    }

    // Scale bar (one scale on every route map of the mission) and the key of the lines.
    double miles = NiceMiles((frame.x1 - frame.x0) * 0.25 / (52 * scale));
    double barLen = miles * 52 * scale;
    double bx = frame.x0 + 10, by = frame.y1 - 12;
    FillRect(cr, bx, by - 3, barLen, 3, kInk);
    FillRect(cr, bx, by - 3, barLen / 2, 3, kWhite);
    StrokeRect(cr, bx, by - 3, barLen, 3, kInk, 0.6);
    SetColour(cr, kInk);
    DrawText(cr, std::to_string(static_cast<int>(miles)) + " miles, on every route map of " + m.file, Face::Sans, 8,
             bx + barLen + 5, by - 8);
    SetColour(cr, kGrey);
    DrawText(cr, "map x \u2192 across, map y \u2193 down", Face::Sans, 7.5, frame.x1 - 8, by - 8, Align::Right);
    std::string key;
    bool otherF16 = false, otherType = false;
    for (const FlightBriefing& o : m.flights)
        if (&o != &fl && !o.waypoints.empty()) (FliesF16(o) ? otherF16 : otherType) = true;
    if (otherF16) key = "grey: the other F-16 flights";
    if (otherType || !ownF16) key += std::string(key.empty() ? "" : "   ") + "dashed: flights without F-16";
    if (!key.empty()) DrawText(cr, key, Face::Sans, 7.5, frame.x1 - 8, by - 20, Align::Right);
}

// Pounds as they fit a cell of `width` at `size`: all digits, else thousands ("-12345k"), else
// millions, else smaller type; a number is never drawn over its neighbours.
std::pair<std::string, double> FitPounds(cairo_t* cr, int64_t pounds, Face face, double size, double width) {
    const std::string full = std::to_string(pounds);
    if (MeasureText(cr, full, face, size).width <= width) return {full, size};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lldk", static_cast<long long>(std::llround(static_cast<double>(pounds) / 1e3)));
    if (MeasureText(cr, buf, face, size).width <= width) return {buf, size};
    std::snprintf(buf, sizeof buf, "%.1fM", static_cast<double>(pounds) / 1e6);
    const std::string millions = buf;
    double w = MeasureText(cr, millions, face, size).width;
    return {millions, w <= width ? size : std::max(3.0, size * width / w)};
}

// The verdict's line about where the fuel runs out, or nothing for a plane that lands.
std::string DryLine(const AircraftLadder& a) {
    if (a.dry.waypoint <= 0) return {};
    const std::string leg = "Fuel runs out on the leg to waypoint " + std::to_string(a.dry.waypoint);
    if (a.dry.miles <= 0) return leg + ", as soon as it leaves waypoint " + std::to_string(a.dry.waypoint - 1) + " (the cross on the map).";
    return leg + ", about " + std::to_string(a.dry.miles) + " mi after waypoint " + std::to_string(a.dry.waypoint - 1) +
           " (the cross on the map).";
}

size_t VerdictLines(const AircraftLadder& a) {
    return std::max<size_t>(1, a.verdict.size()) + (a.dry.waypoint > 0 ? 1 : 0);
}

double LadderHeight(const FlightBriefing& fl) {
    double h = 30;  // heading, column heads
    for (const AircraftLadder& a : fl.f16s) h += 23 + 10.5 * static_cast<double>(VerdictLines(a)) + 6;
    if (fl.f16s.empty()) h += 20;
    return h + 28;  // the key of the bands, on up to two lines
}

// A swatch of the band's fill with its word in the band's ink; returns its width.
double BandChip(cairo_t* cr, Band b, double x, double y, double size) {
    Extent e = MeasureText(cr, BandWord(b), Face::SansBold, size);
    FillRect(cr, x, y, e.width + 6, e.height + 1, BandFill(b));
    SetColour(cr, BandInk(b));
    DrawText(cr, BandWord(b), Face::SansBold, size, x + 3, y + 0.5);
    return e.width + 6;
}

// Each F-16's row: every waypoint in the colour of the plan's band for that plane (the margin
// it lands with), the pounds left on arrival, and the band's word with its verdict below.
void FuelLadder(Page& p, const MissionBriefing& m, const FlightBriefing& fl, double top) {
    cairo_t* cr = p.cr;
    double x0 = kMargin, x1 = p.width - kMargin;
    SetColour(cr, kInk);
    double headW = DrawText(cr, "Fuel remaining on arrival (lb)", Face::SansBold, 11, x0, top).width;
    SetColour(cr, kGrey);
    DrawText(cr, FuelModelText(m), Face::Sans, 8, x0 + headW + 10, top + 2.5);
    double y = top + 17;
    if (fl.f16s.empty()) {
        SetColour(cr, kGrey);
        DrawText(cr, "No F-16 in this flight.", Face::Sans, 9.5, x0, y);
        return;
    }
    const double labelW = 78;
    size_t rungs = fl.f16s.front().rungs.size();
    double cellW = rungs ? std::min(110.0, (x1 - x0 - labelW) / static_cast<double>(rungs)) : 0;
    SetColour(cr, kGrey);
    for (size_t i = 0; i < rungs; ++i)
        DrawText(cr, "WP " + std::to_string(fl.f16s.front().rungs[i].waypoint), Face::Sans, 7.5,
                 x0 + labelW + cellW * (static_cast<double>(i) + 0.5), y, Align::Center);
    y += 12;
    for (const AircraftLadder& a : fl.f16s) {
        SetColour(cr, kInk);
        DrawText(cr, "F-16 #" + std::to_string(a.aircraft), Face::SansBold, 9, x0, y + 1);
        SetColour(cr, kGrey);
        DrawText(cr, std::to_string(a.carried) + " lb", Face::Sans, 7, x0, y + 12);
        const Rgb fill = BandFill(a.band), ink = BandInk(a.band);
        for (size_t i = 0; i < a.rungs.size(); ++i) {
            const LadderRung& rung = a.rungs[i];
            double cx = x0 + labelW + cellW * static_cast<double>(i) + 2, w = cellW - 4;
            FillRect(cr, cx, y, w, 20, fill);
            // What is left of the load, as a bar along the cell's foot.
            double part = a.carried > 0 ? std::clamp(static_cast<double>(rung.remaining) / a.carried, 0.0, 1.0) : 0;
            FillRect(cr, cx, y + 16, w, 4, kWhite, 0.45);
            FillRect(cr, cx, y + 16, w * part, 4, ink, 0.8);
            auto [text, size] = FitPounds(cr, rung.remaining, Face::SansBold, 8.5, w - 2);
            SetColour(cr, ink);
            DrawText(cr, text, Face::SansBold, size, cx + w / 2, y + 2 + (8.5 - size) / 2, Align::Center);
        }
        if (a.rungs.empty()) {
            SetColour(cr, kGrey);
            DrawText(cr, "no legs", Face::Sans, 8, x0 + labelW, y + 3);
        }
        y += 23;
        double chip = BandChip(cr, a.band, x0 + labelW, y, 7.8) + 6;
        SetColour(cr, kInk);
        std::vector<std::string> lines = a.verdict;
        if (lines.empty()) lines.push_back("");
        if (!DryLine(a).empty()) lines.push_back(DryLine(a));
        for (const std::string& v : lines) {
            DrawText(cr, v, Face::Sans, 7.8, x0 + labelW + chip, y, Align::Left, x1 - x0 - labelW - chip);
            y += 10.5;
        }
        y += 6;
    }
    // The key of the band colours, on as many lines as it takes.
    double lx = x0 + labelW;
    SetColour(cr, kGrey);
    DrawText(cr, "Landing margin:", Face::Sans, 7.5, x0, y + 1);
    for (Band b : {Band::Plenty, Band::Enough, Band::EnoughUnlessNeglected, Band::QuiteClose, Band::DangerouslyClose,
                   Band::NotEnough}) {
        double w = MeasureText(cr, BandWord(b), Face::SansBold, 7.5).width + 6;
        if (lx + w > x1) lx = x0 + labelW, y += 12;
        lx += BandChip(cr, b, lx, y, 7.5) + 6;
    }
}

// The route page's title; returns the y below it and the key of the action letters.
double RouteTitle(Page& p, const MissionBriefing& m, const FlightBriefing& fl, bool draw) {
    int legs = static_cast<int>(fl.legMiles.size());
    const std::string title = "Flight " + std::to_string(fl.flight) + " route  " + m.file;
    const std::string subtitle = FlightMakeUp(fl) + ", " + std::to_string(legs) + (legs == 1 ? " leg" : " legs") +
                                 ".  Waypoint labels: number, action letter, arrival from the start (M:SS; H:MM:SS from an hour).";
    const std::string key = "Key: " + m.actionKey;
    if (!draw) return TitleBottom(p, title, subtitle) + MeasureText(p.cr, key, Face::Sans, 7.5, p.width - 2 * kMargin).height + 6;
    SetColour(p.cr, kInk);
    double y = PageTitle(p, title, subtitle);
    SetColour(p.cr, kGrey);
    y += DrawText(p.cr, key, Face::Sans, 7.5, kMargin, y - 4, Align::Left, p.width - 2 * kMargin).height + 2;
    SetColour(p.cr, kInk);
    return y;
}

Box RouteFrame(Page& p, const MissionBriefing& m, const FlightBriefing& fl) {
    const double y = RouteTitle(p, m, fl, false);
    return {kMargin, y, p.width - kMargin, std::max(y + 260, p.height - kMargin - LadderHeight(fl) - 8)};
}

// The one scale of the mission's route maps: the largest at which every page's frame holds the
// whole mission.
double MissionScale(Page& p, const MissionBriefing& m) {
    double scale = 1e9;
    for (const FlightBriefing& fl : m.flights) scale = std::min(scale, FitScale(ExtentOf(m), RouteFrame(p, m, fl)));
    return scale;
}

void RoutePage(Page& p, const MissionBriefing& m, const FlightBriefing& fl, double scale) {
    RouteTitle(p, m, fl, true);
    const Box frame = RouteFrame(p, m, fl);
    const double mapBottom = frame.y1, ladder = LadderHeight(fl);
    RouteMap(p, m, fl, frame, scale);
    // A ladder too tall for what the map leaves (many F-16s, each with a long verdict) is drawn
    // smaller, so that it still ends above the bottom margin.
    const double top = mapBottom + 12, room = p.height - kMargin - top;
    const double shrink = ladder > room ? room / ladder : 1.0;
    cairo_save(p.cr);
    cairo_translate(p.cr, kMargin, top);
    cairo_scale(p.cr, shrink, shrink);
    cairo_translate(p.cr, -kMargin, -top);
    FuelLadder(p, m, fl, top);
    cairo_restore(p.cr);
}

// ---- time line ----------------------------------------------------------------------------

void TimeLinePage(Page& p, const MissionBriefing& m) {
    cairo_t* cr = p.cr;
    SetColour(cr, kInk);
    double y = PageTitle(p, "Mission time line  " + m.file,
                         "Each mark: action letter above, waypoint number and arrival M:SS below. Shaded: the arrival groups.");
    SetColour(cr, kGrey);
    // The letters with the actions' own names, and the mark the briefing gives codes outside them.
    y += DrawText(cr, "Key: " + m.actionKey, Face::Sans, 8, kMargin, y, Align::Left, p.width - 2 * kMargin).height + 12;
    int64_t end = 0;
    for (const FlightBriefing& fl : m.flights)
        for (const WaypointMark& w : fl.waypoints) end = std::max(end, w.arrival);
    const double x0 = kMargin + 56, x1 = p.width - kMargin - 34;
    double span = static_cast<double>(std::max<int64_t>(end, 60));
    auto tx = [&](int64_t t) { return x0 + (x1 - x0) * static_cast<double>(t) / span; };

    // Lay out each flight's labels first, to know the height of its track. Tracks crowded with
    // close arrivals stack their letters and labels; when the stacks would not fit on the page
    // the tracks are laid out again smaller, at k times the size.
    struct Mark {
        double x;
        int level, letterLevel;
        std::string below;
        char letter;
    };
    std::vector<std::vector<Mark>> marks;
    std::vector<double> trackHeight;
    std::vector<int> letterLevels;
    double k = 1, kLevel = 11, chartTop = y + 14, chartBottom = chartTop;
    auto layOut = [&] {
        marks.clear(), trackHeight.clear(), letterLevels.clear();
        kLevel = 11 * k;
        for (const FlightBriefing& fl : m.flights) {
            std::vector<Mark> ms;
            std::vector<double> levelEnd;
            std::vector<double> letterEnd;
            for (const WaypointMark& w : fl.waypoints) {
                Mark mk{tx(w.arrival), 0, 0, "wp" + std::to_string(w.number) + " " + MinSec(w.arrival), w.letter};
                // Letters of arrivals close in time stack upwards, their labels downwards.
                int up = 0;
                while (up < static_cast<int>(letterEnd.size()) && letterEnd[up] > mk.x - 5 * k) ++up;
                if (up == static_cast<int>(letterEnd.size())) letterEnd.push_back(0);
                letterEnd[up] = mk.x + 5 * k;
                mk.letterLevel = up;
                double half = MeasureText(cr, mk.below, Face::Sans, 8 * k).width / 2 + 2;
                int level = 0;
                while (level < static_cast<int>(levelEnd.size()) && levelEnd[level] > mk.x - half) ++level;
                if (level == static_cast<int>(levelEnd.size())) levelEnd.push_back(0);
                levelEnd[level] = mk.x + half;
                mk.level = level;
                ms.push_back(mk);
            }
            trackHeight.push_back(40 * k + kLevel * static_cast<double>(std::max<size_t>(1, levelEnd.size()) +
                                                                         std::max<size_t>(1, letterEnd.size()) - 1));
            letterLevels.push_back(static_cast<int>(std::max<size_t>(1, letterEnd.size())));
            marks.push_back(ms);
        }
        chartBottom = chartTop;
        for (double h : trackHeight) chartBottom += h;
    };
    layOut();
    // Room for the axis and the first lines of the group list below the chart.
    const double chartRoom = p.height - kMargin - 100 - chartTop;
    if (chartBottom - chartTop > chartRoom) {
        k = std::max(0.5, chartRoom / (chartBottom - chartTop));
        layOut();
    }

    // Arrival groups: shaded spans from the group's first to its last arrival.
    std::map<int, std::pair<int64_t, int64_t>> groups;
    for (const Arrival& a : m.arrivals) {
        auto it = groups.find(a.group);
        if (it == groups.end())
            groups[a.group] = {a.time, a.time};
        else
            it->second.first = std::min(it->second.first, a.time), it->second.second = std::max(it->second.second, a.time);
    }
    // Labels stay over their spans: groups too close to be named one by one share one label,
    // "G2–G9", over their joint span.
    struct GroupLabel {
        int first, last;
        double a, b;
        std::string Text() const {
            return "G" + std::to_string(first) + (last != first ? "\u2013G" + std::to_string(last) : "");
        }
    };
    std::vector<GroupLabel> labels;
    auto labelWidth = [&](const GroupLabel& l) { return MeasureText(cr, l.Text(), Face::Sans, 6.5).width; };
    auto labelRight = [&](const GroupLabel& l) { return (l.a + l.b) / 2 + labelWidth(l) / 2; };
    for (const auto& [g, range] : groups) {
        double a = tx(range.first), b = tx(range.second);
        if (b - a < 6) a = (a + b) / 2 - 3, b = a + 6;
        FillRect(cr, a, chartTop - 4, b - a, chartBottom - chartTop + 4, g % 2 ? Rgb{0.80, 0.86, 0.95} : Rgb{0.86, 0.82, 0.94}, 0.75);
        GroupLabel l{g, g, a, b};
        if (!labels.empty() && (a + b) / 2 - labelWidth(l) / 2 < labelRight(labels.back()) + 3) {
            labels.back().last = g;
            labels.back().b = std::max(labels.back().b, b);
        } else {
            labels.push_back(l);
        }
    }
    double lastRight = -1e9;
    for (const GroupLabel& l : labels) {
        double w = labelWidth(l);
        double lx = std::min(std::max((l.a + l.b) / 2, lastRight + 3 + w / 2), p.width - kMargin - w / 2);
        SetColour(cr, kGrey);
        DrawText(cr, l.Text(), Face::Sans, 6.5, lx, chartTop - 13, Align::Center);
        lastRight = lx + w / 2;
    }

    double ty = chartTop;
    for (size_t i = 0; i < m.flights.size(); ++i) {
        const FlightBriefing& fl = m.flights[i];
        double base = ty + 20 * k + kLevel * (letterLevels[i] - 1);
        SetColour(cr, kInk);
        DrawText(cr, "Flight " + std::to_string(fl.flight), Face::SansBold, 10, kMargin, base - 7);
        if (!marks[i].empty()) Line(cr, marks[i].front().x, base, marks[i].back().x, base, kRoute, 2);
        for (const Mark& mk : marks[i]) {
            SetColour(cr, kRoute);
            cairo_move_to(cr, mk.x, base - 4 * k);
            cairo_line_to(cr, mk.x + 4 * k, base);
            cairo_line_to(cr, mk.x, base + 4 * k);
            cairo_line_to(cr, mk.x - 4 * k, base);
            cairo_close_path(cr);
            cairo_fill(cr);
            SetColour(cr, kInk);
            DrawText(cr, std::string(1, mk.letter), Face::SansBold, 10 * k, mk.x, base - 19 * k - kLevel * mk.letterLevel,
                     Align::Center);
            SetColour(cr, kInk);
            DrawText(cr, mk.below, Face::Sans, 8 * k, mk.x, base + 6 * k + kLevel * mk.level, Align::Center);
        }
        ty += trackHeight[i];
        if (i + 1 < m.flights.size()) Line(cr, x0, ty - 2, x1, ty - 2, kPale, 0.5);
    }
    // The time axis.
    Line(cr, x0, chartBottom + 4, x1, chartBottom + 4, kInk, 0.8);
    // Ticks in minutes, then hours, then days, the step growing with the span so that at most
    // ten ticks stand on the axis and no label runs into the next.
    const double minutes = span / 60;
    auto label = [](double t, double step) {
        const long long v = std::llround(t);
        return step < 60 ? std::to_string(v) + " min" : std::to_string(v / 60) + " h";
    };
    double step = 1;
    for (double unit : {1.0, 60.0, 1440.0, 14400.0, 144000.0, 1440000.0}) {
        bool found = false;
        for (double k : {1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0}) {
            step = unit * k;
            if (unit == 60 && k > 12) continue;  // past twelve hours, whole days
            if (minutes / step > 10) continue;
            const double gap = (x1 - x0) * step / minutes;
            if (MeasureText(cr, label(std::floor(minutes / step) * step, step), Face::Sans, 8).width + 6 > gap) continue;
            found = true;
            break;
        }
        if (found) break;
    }
    for (double t = 0; t <= minutes + 1e-9; t += step) {
        double x = tx(static_cast<int64_t>(t * 60));
        Line(cr, x, chartBottom + 4, x, chartBottom + 8, kInk, 0.8);
        SetColour(cr, kGrey);
        DrawText(cr, label(t, step), Face::Sans, 8, x, chartBottom + 10, Align::Center);
    }

    // The arrival groups as the timing report lists them.
    y = chartBottom + 30;
    SetColour(cr, kInk);
    y += DrawText(cr, "Waypoint arrival groups", Face::SansBold, 11, kMargin, y).height + 4;
    std::vector<std::string> rows;
    int current = 0;
    for (const Arrival& a : m.arrivals) {
        if (a.group != current) rows.push_back("G" + std::to_string(a.group) + "  "), current = a.group;
        else rows.back() += ",  ";
        rows.back() += MinSec(a.time) + " Flight " + std::to_string(a.flight) + " WP " + std::to_string(a.waypoint) + " " + a.letter;
    }
    const double wrap = p.width - 2 * kMargin, room = p.height - kMargin - y;
    auto joined = [&](size_t count, const std::string& last) {
        std::string all;
        for (size_t i = 0; i < count; ++i) all += rows[i] + "\n";
        return all + last;
    };
    double size = 9.5;
    std::string all = joined(rows.size(), "");
    if (!all.empty()) all.pop_back();
    double h = MeasureText(cr, all, Face::Sans, size, wrap).height;
    if (h > room && h > 0) size *= std::max(0.6, room / h);
    if (MeasureText(cr, all, Face::Sans, size, wrap).height > room) {
        // Too many groups even in small type: as many as fit, then where the rest stand.
        const std::string rest = "The other groups: see Waypoint Arrival Groups in the Timing report.";
        size = 8;
        size_t count = rows.size();
        while (count > 0 && MeasureText(cr, joined(count, rest), Face::Sans, size, wrap).height > room) --count;
        all = joined(count, rest);
    }
    DrawText(cr, all, Face::Sans, size, kMargin, y, Align::Left, wrap);
}

// ---- report text --------------------------------------------------------------------------

// The report pages' type: 80 columns across the page, at most 10.5 points; and how many lines
// a page holds under its title.
struct ReportType {
    double size = 10.5, top = 0;
    size_t lines = 50;
};

ReportType ReportTypeFor(Page& p) {
    ReportType t;
    const double across = MeasureText(p.cr, std::string(80, 'M'), Face::Mono, 10).width;
    t.size = std::min(10.5, 10 * (p.width - 2 * kMargin) / across);
    const double line = MeasureText(p.cr, "M\nM", Face::Mono, t.size).height - MeasureText(p.cr, "M", Face::Mono, t.size).height;
    t.top = TitleBottom(p, "Detailed Fuel Usage Report", "Page 1 of 1");
    t.lines = static_cast<size_t>(std::max(10.0, std::floor((p.height - kMargin - t.top) / line)));
    return t;
}

size_t Printed(const std::vector<std::string>& lines) {
    size_t n = lines.size();
    while (n > 0 && lines[n - 1].find_first_not_of(' ') == std::string::npos) --n;
    return n;
}

// A report's lines in pages of at most `capacity` lines, broken only between its blocks: a
// block goes whole to the next page when it does not fit, a block marked withNext goes with the
// one after it, and a last page that would hold only a few lines takes blocks from the page
// before. Only a block taller than a page is broken, at its empty lines where it has them.
std::vector<std::vector<std::string>> Paginate(const std::vector<ReportBlock>& blocks, size_t capacity) {
    using Unit = std::vector<std::string>;
    // Chains of blocks joined by withNext, as long as they fit a page.
    std::vector<Unit> units;
    bool join = false;
    for (const ReportBlock& b : blocks) {
        if (join && Printed(units.back()) + b.lines.size() <= capacity)
            units.back().insert(units.back().end(), b.lines.begin(), b.lines.end());
        else
            units.push_back(b.lines);
        join = b.withNext;
    }
    // A unit taller than a page: cut at its last empty line that fits, else at the page's end.
    std::vector<Unit> fitted;
    for (Unit& u : units) {
        while (Printed(u) > capacity) {
            size_t cut = capacity;
            for (size_t i = capacity; i > capacity / 2; --i)
                if (u[i - 1].find_first_not_of(' ') == std::string::npos) {
                    cut = i;
                    break;
                }
            fitted.emplace_back(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(cut));
            u.erase(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(cut));
        }
        fitted.push_back(u);
    }
    std::vector<std::vector<Unit>> pages(1);
    size_t used = 0;
    auto lead = [](const Unit& u) {
        size_t i = 0;
        while (i < u.size() && u[i].find_first_not_of(' ') == std::string::npos) ++i;
        return i;
    };
    for (const Unit& u : fitted) {
        if (!pages.back().empty() && used + Printed(u) > capacity) {
            pages.emplace_back();
            used = 0;
        }
        // A page never opens with empty lines.
        Unit kept(u.begin() + static_cast<std::ptrdiff_t>(pages.back().empty() ? lead(u) : 0), u.end());
        if (kept.empty()) continue;
        used += kept.size();
        pages.back().push_back(kept);
    }
    // No last page of a few lines: it takes whole blocks from the page before while that keeps
    // more than it and some block of its own.
    auto lines = [](const std::vector<Unit>& page) {
        size_t n = 0;
        for (const Unit& u : page) n += u.size();
        return n;
    };
    auto text = [](const std::vector<Unit>& page) {
        size_t n = 0;
        for (const Unit& u : page)
            for (const std::string& l : u) n += l.find_first_not_of(' ') != std::string::npos;
        return n;
    };
    while (pages.size() >= 2) {
        std::vector<Unit>& last = pages.back();
        std::vector<Unit>& before = pages[pages.size() - 2];
        if (text(last) >= 10 || before.size() < 2) break;
        const std::vector<Unit> moved(before.end() - 1, before.end());
        if (lines(last) + lines(moved) > capacity || text(before) - text(moved) < text(last) + text(moved)) break;
        Unit u(before.back().begin() + static_cast<std::ptrdiff_t>(lead(before.back())), before.back().end());
        before.pop_back();
        last.insert(last.begin(), u);
    }
    std::vector<std::vector<std::string>> out;
    for (const std::vector<Unit>& page : pages) {
        out.emplace_back();
        for (const Unit& u : page) out.back().insert(out.back().end(), u.begin(), u.end());
        out.back().resize(Printed(out.back()));
    }
    return out;
}

void ReportPage(Page& p, const MissionBriefing& m, const ReportText& r, const ReportType& type,
                const std::vector<std::string>& lines, size_t index, size_t pages) {
    cairo_t* cr = p.cr;
    SetColour(cr, kInk);
    std::string subtitle = "Page " + std::to_string(index + 1) + " of " + std::to_string(pages);
    if (r.fuelFigures) subtitle += "  \u2022  " + FuelModelText(m);
    double y = PageTitle(p, r.title + "  " + m.file, subtitle);
    std::string text;
    for (const std::string& l : lines) text += (l.empty() ? std::string(" ") : l) + "\n";
    if (!text.empty()) text.pop_back();
    DrawText(cr, text, Face::Mono, type.size, kMargin, std::max(y, type.top));
}

bool CairoFailed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = std::string("drawing failed: ") + cairo_status_to_string(status);
    return true;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool RenderPdf(const std::vector<MissionBriefing>& missions, Paper paper, bool cardsOnly, std::string& out,
               std::string& error) {
    double width = 595.276, height = 841.890;
    if (paper == Paper::Letter) width = 612, height = 792;
    if (paper == Paper::A5) width = 419.528, height = 595.276;
    if (paper == Paper::HalfLetter) width = 396, height = 612;
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
    std::string title;
    if (missions.size() == 1) {
        title = missions.front().file;
        if (!Squeezed(missions.front().description).empty()) title += ": " + Squeezed(missions.front().description);
    } else {
        title = std::to_string(missions.size()) + " missions:";
        for (size_t i = 0; i < missions.size(); ++i) title += (i ? ", " : " ") + missions[i].file;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, ("Tankplot briefing, " + title).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tankplot 2.0");
    cairo_t* cr = cairo_create(surface);
    Page p{cr, width, height};

    // Every page is planned first, so that each footer can give the document's page count.
    const ReportType type = ReportTypeFor(p);
    enum class Kind { Card, KneeBoard, Route, TimeLine, Report };
    struct Planned {
        Kind kind;
        size_t mission, item = 0, index = 0;  // item: the flight or the report
    };
    std::vector<Planned> plan;
    std::vector<std::vector<std::vector<std::vector<std::string>>>> reportPages(missions.size());
    std::vector<std::vector<std::vector<CardSlice>>> cardPages(missions.size());
    for (size_t mi = 0; mi < missions.size(); ++mi) {
        const MissionBriefing& m = missions[mi];
        cardPages[mi].resize(m.flights.size());
        for (size_t f = 0; f < m.flights.size(); ++f) {
            if (!HasCard(m.flights[f])) continue;
            cardPages[mi][f] = CardSlices(width, height, m, m.flights[f]);
            for (size_t i = 0; i < cardPages[mi][f].size(); ++i) plan.push_back({Kind::Card, mi, f, i});
        }
        if (cardsOnly) continue;
        plan.push_back({Kind::KneeBoard, mi});
        for (size_t f = 0; f < m.flights.size(); ++f) plan.push_back({Kind::Route, mi, f});
        plan.push_back({Kind::TimeLine, mi});
        for (size_t r = 0; r < m.reports.size(); ++r) {
            reportPages[mi].push_back(Paginate(m.reports[r].blocks, type.lines));
            for (size_t i = 0; i < reportPages[mi][r].size(); ++i) plan.push_back({Kind::Report, mi, r, i});
        }
    }
    if (plan.empty()) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        ReleaseFonts();
        error = "no flight with F-16s: no card to draw";
        return false;
    }
    const int pages = static_cast<int>(plan.size());
    int missionOutline = 0;
    for (size_t n = 0; n < plan.size(); ++n) {
        const Planned& at = plan[n];
        const MissionBriefing& m = missions[at.mission];
        const std::string link = "page=" + std::to_string(n + 1);
        auto outline = [&](int parent, const std::string& name) {
            return cairo_pdf_surface_add_outline(surface, parent, name.c_str(), link.c_str(),
                                                 static_cast<cairo_pdf_outline_flags_t>(0));
        };
        // The mission's bookmark leads to its first page: its first card, or the knee board.
        if (n == 0 || plan[n - 1].mission != at.mission) {
            std::string name = m.file;
            if (!Squeezed(m.description).empty()) name += ": " + Squeezed(m.description);
            missionOutline = outline(CAIRO_PDF_OUTLINE_ROOT, name);
        }
        // The paper, dark in the night theme.
        FillRect(cr, 0, 0, width, height, {1, 1, 1});
        switch (at.kind) {
            case Kind::Card:
                if (at.index == 0) outline(missionOutline, "Flight " + std::to_string(m.flights[at.item].flight) + " card");
                CardPage(cr, width, height, m, m.flights[at.item], cardPages[at.mission][at.item][at.index]);
                break;
            case Kind::KneeBoard: {
                outline(missionOutline, "Knee board");
                KneeBoardPage(p, m);
                break;
            }
            case Kind::Route:
                outline(missionOutline, "Flight " + std::to_string(m.flights[at.item].flight));
                RoutePage(p, m, m.flights[at.item], MissionScale(p, m));
                break;
            case Kind::TimeLine:
                outline(missionOutline, "Time line");
                TimeLinePage(p, m);
                break;
            case Kind::Report: {
                const auto& report = reportPages[at.mission][at.item];
                if (at.index == 0) outline(missionOutline, m.reports[at.item].title);
                ReportPage(p, m, m.reports[at.item], type, report[at.index], at.index, report.size());
                break;
            }
        }
        Footer(p, m.file, static_cast<int>(n + 1), pages, at.kind == Kind::Card ? 12 : 8);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    ReleaseFonts();
    if (CairoFailed(status, error)) return false;
    out = std::move(bytes);
    return true;
}

}  // namespace briefing

namespace briefing {

// A document of report pages alone (a saved report): the same pages as the briefing's.
std::vector<std::vector<std::string>> ReportTextPages(cairo_t* cr, double width, double height, const ReportText& r) {
    Page p{cr, width, height};
    return Paginate(r.blocks, ReportTypeFor(p).lines);
}

void DrawReportTextPage(cairo_t* cr, double width, double height, const std::string& file, const ReportText& r,
                        const std::vector<std::string>& lines, size_t index, size_t count, int page, int pages) {
    Page p{cr, width, height};
    MissionBriefing m;
    m.file = file;
    ReportPage(p, m, r, ReportTypeFor(p), lines, index, count);
    Footer(p, file, page, pages);
}

}  // namespace briefing
