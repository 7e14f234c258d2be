/*
 * Turns a mission and its fuel settings into finished figures and wording for a flight's card, and
 * cuts printed reports into page blocks. ComputeCardFlight drives the card: it settles the
 * flight's timing and landing, then runs each F-16 through ComputeAircraftRoute and derives the
 * plane's dry point, tank use, home figures and advice from that one route. The sentences come
 * last, because Headline, TurnBackLine and PlaneVerdict read the completed CardFlight and
 * calculate no fuel. ReportBlocks works separately on report lines still in CP437, while card
 * texts taken from the mission or the reports are converted to UTF-8 on the way in.
 */
#include "analysis/briefing_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "analysis/report_counts.h"
#include "platform/text.h"

namespace {

// The action code listed under L in ActionKey. A route whose last waypoint has it gets home
// figures and a turn-back point; other routes get neither.
constexpr int kLand = 5;

// Trims blanks while the text is still CP437, one byte to a character, and converts what is left.
// A line of nothing but blanks gives an empty string, which the callers use as their test for a
// line to drop.
std::string Trimmed(const std::string& cp437) {
    size_t a = cp437.find_first_not_of(' '), b = cp437.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : text::Utf8(cp437.substr(a, b - a + 1));
}

// The summary report's verdict and tank advice where fuel is short; else the detailed
// report's verdict, on one line.
std::vector<std::string> Verdict(float capacity, int64_t fuelTotal) {
    std::vector<std::string> lines;
    // Blank lines are dropped before the emptiness test below, so a short verdict made only of
    // blank lines still falls through to the detailed one.
    for (const std::string& l : ShortVerdictLines(capacity, fuelTotal))
        if (!Trimmed(l).empty()) lines.push_back(Trimmed(l));
    if (!lines.empty()) return lines;
    std::string joined;
    for (const std::string& l : FullVerdictLines(capacity, fuelTotal))
        if (!Trimmed(l).empty()) joined += (joined.empty() ? "" : " ") + Trimmed(l);
    if (!joined.empty()) lines.push_back(joined);
    return lines;
}

// Takes the second line of the short verdict by its position, before any blank lines are dropped,
// so it depends on the line order of ShortVerdictLines. With fewer than two lines there is no
// advice and the result is empty.
std::string TankAdvice(float capacity, int64_t fuelTotal) {
    std::vector<std::string> lines = ShortVerdictLines(capacity, fuelTotal);
    return lines.size() > 1 ? Trimmed(lines[1]) : std::string();
}

// Where the fuel reaches zero: on the first leg that ends below zero, the leg's fuel taken as
// burnt evenly along it.
LegPoint DryPointOf(const AircraftRoute& r, int64_t carried, int64_t& shortOnReaching) {
    for (size_t i = 0; i < r.legs.size(); ++i) {
        const RouteLeg& leg = r.legs[i];
        if (leg.remaining >= 0) continue;
        // The fuel at the start of this leg: what the plane carried for the first leg, otherwise
        // what the previous leg left. Earlier legs all ended at zero or more, so past the first
        // leg this is never negative; at zero the plane is dry at the leg's very start.
        const int64_t before = i ? r.legs[i - 1].remaining : carried;
        const double along = before > 0 ? static_cast<double>(before) / static_cast<double>(before - leg.remaining) : 0.0;
        shortOnReaching = -leg.remaining;
        // With 500 lb before the leg and -300 lb after it, along is 500 / 800 = 0.625, so a
        // 40-mile leg runs dry 25 miles in, and shortOnReaching is 300.
        return {leg.waypoint, along, text::RoundEven(along * leg.distance)};
    }
    // Waypoint 0 means that no leg ends below zero; Headline and PlaneVerdict test for it.
    // shortOnReaching is then left as the caller set it.
    return {};
}

// Where the external tanks run empty, their fuel burnt before the internal fuel.
LegPoint TanksEmptyOf(const AircraftRoute& r, int64_t carried) {
    const int64_t external = carried - kInternalFuel;
    // With internal fuel only there is nothing external to burn, and an amount matching no tank
    // load does not say how much of it is external. Both give waypoint 0.
    if (LoadOf(carried) == TankLoad::Internal || LoadOf(carried) == TankLoad::Other) return {};
    int64_t before = 0;
    for (const RouteLeg& leg : r.legs) {
        // The first leg whose running total reaches the external fuel. Carrying 9110 lb, 2160 is
        // external; with legs burning 1500 and 1200 lb the second qualifies, at (2160 - 1500) /
        // 1200 = 0.55 of its length. The test on leg.fuel keeps the division from meeting zero.
        if (leg.fuelTotal >= external && leg.fuel > 0) {
            const double along = static_cast<double>(external - before) / static_cast<double>(leg.fuel);
            return {leg.waypoint, along, text::RoundEven(along * leg.distance)};
        }
        before = leg.fuelTotal;
    }
    return {};
}

// Flies an imaginary leg from each waypoint between the start and the last straight to the last
// one, using the same ComputeLeg model. Entries are added without gaps from waypoint 1, so home[w
// - 1] belongs to waypoint w; ComputeCardFlight indexes by that. n is the aircraft's index within
// the mission, as DragFactor needs, while a is its index within the flight.
std::vector<HomeFigure> HomeFigures(const MissionData& m, const FuelSettings& s, int f, int a, int n,
                                    const AircraftRoute& r) {
    std::vector<HomeFigure> home;
    const int last = WaypointsOf(m, f) - 1;
    // A route of one leg still passes this test but gives no figures, as the loop below stops
    // before the last waypoint.
    if (last < 1) return home;
    const Waypoint& land = m.Route[f][a][last];
    for (int w = 1; w < last && static_cast<size_t>(w) <= r.legs.size(); ++w) {
        const RouteLeg& leg = r.legs[w - 1];
        const Waypoint& here = m.Route[f][a][w];
        LegState direct;
        // The leg's own fuel is gone on arrival, so the flight home starts lighter than the leg
        // did.
        direct.weight = leg.weight - leg.fuel;
        // Widened to double before adding, so the sum cannot overflow an integer. Altitudes of
        // 20000 and 500 give 10250.
        direct.altitude = text::RoundEven32((static_cast<double>(here.Altitude) + land.Altitude) / 2.0);
        direct.speed = land.Speed;
        direct.distance = LegDistance(here.MapX, here.MapY, land.MapX, land.MapY);
        direct.drag = text::RoundEven16(m.DragFactor[n]);
        ComputeLeg(direct, s.model, s.efficiency);
        // The spare is what remains on arrival here less the fuel for the direct flight: 2000 lb
        // left and 1400 lb needed give 600. A negative value means the plane cannot get home this
        // way.
        home.push_back({w, direct.legFuel, leg.remaining - direct.legFuel});
    }
    return home;
}

// Builds "F-16 #2" or "F-16s #1, #2 and #4", using aircraft numbers within the flight.
std::string Names(const std::vector<const CardPlane*>& planes) {
    std::string s = planes.size() == 1 ? "F-16 " : "F-16s ";
    for (size_t i = 0; i < planes.size(); ++i) {
        if (i) s += i + 1 == planes.size() ? " and " : ", ";
        s += "#" + std::to_string(planes[i]->aircraft);
    }
    return s;
}

// "lands" / "land", or, for a route that does not end with a landing, where it ends.
std::string Ends(const CardFlight& fl, bool many) {
    if (fl.landing) return many ? "land" : "lands";
    return std::string(many ? "end" : "ends") + " at waypoint " + std::to_string(fl.lastWaypoint) + " (" + fl.lastAction + ")";
}

// "324 lb each" where the planes share the figure, else "324 and 400 lb"; `word` follows "lb".
std::string Pounds(const std::vector<const CardPlane*>& planes, bool shortfall, const char* word = "") {
    // The same wording serves both figures: the shortfall on reaching the dry waypoint, or the
    // margin over the route. With the word " short", two planes each lacking 324 lb read "324 lb
    // short each".
    auto value = [&](const CardPlane* p) { return shortfall ? p->shortOnReaching : p->route.margin; };
    const bool same = std::all_of(planes.begin(), planes.end(), [&](const CardPlane* p) { return value(p) == value(planes[0]); });
    if (same) return std::to_string(value(planes[0])) + " lb" + word + (planes.size() > 1 ? " each" : "");
    std::string s;
    for (size_t i = 0; i < planes.size(); ++i) {
        if (i) s += i + 1 == planes.size() ? " and " : ", ";
        s += std::to_string(value(planes[i]));
    }
    return s + " lb" + word;
}

// Judges the flight by its worst plane. The order of the tests matters: the later branches read
// f16s[0] and worstPlanes[0], so an empty flight has to leave first.
std::string Headline(const CardFlight& fl) {
    if (fl.f16s.empty()) return "No F-16 in this flight: no fuel figures";
    if (!fl.hasLegs) return "This flight has no legs: no route to judge";
    FuelBand worst = FuelBand::Plenty;
    // FuelBand is declared from best to worst, so the largest value is the worst band. Reordering
    // the enum would change this result and the comparison with Enough below.
    for (const CardPlane& p : fl.f16s) worst = std::max(worst, p.band);
    std::vector<const CardPlane*> worstPlanes;
    for (const CardPlane& p : fl.f16s)
        if (p.band == worst) worstPlanes.push_back(&p);
    const bool one = fl.f16s.size() == 1;
    if (worst <= FuelBand::Enough) {
        if (fl.landing) return one ? "The F-16 lands with fuel to spare" : "Every F-16 lands with fuel to spare";
        // Without a landing the sentence quotes pounds, and it uses the smallest margin so that
        // "or more" holds for every F-16.
        int64_t least = fl.f16s[0].route.margin;
        for (const CardPlane& p : fl.f16s) least = std::min(least, p.route.margin);
        return (one ? "The F-16 " : "Every F-16 ") + Ends(fl, false) + " with " + std::to_string(least) + " lb" +
               (one ? "" : " or more") + " to spare";
    }
    if (worst != FuelBand::NotEnough)
        return Names(worstPlanes) + " " + Ends(fl, worstPlanes.size() > 1) + " with " + Pounds(worstPlanes, false) + ": " +
               BandWord(worst);
    // Planes short of fuel, named together only where they run dry on the same leg.
    std::vector<const CardPlane*> dry = worstPlanes;
    // Sorting brings planes that run dry on the same leg next to each other, as the grouping loop
    // needs, and puts the earliest leg first. The stable sort keeps the aircraft numbers ascending
    // within a leg.
    std::stable_sort(dry.begin(), dry.end(), [](const CardPlane* a, const CardPlane* b) { return a->dry.waypoint < b->dry.waypoint; });
    std::string s;
    for (size_t i = 0; i < dry.size();) {
        std::vector<const CardPlane*> leg;
        size_t k = i;
        while (k < dry.size() && dry[k]->dry.waypoint == dry[i]->dry.waypoint) leg.push_back(dry[k++]);
        i = k;
        if (!s.empty()) s += "; ";
        const bool many = leg.size() > 1;
        // A plane can be short over the route without a leg on which it runs dry; it then has no
        // waypoint to name. Waypoint 0 sorts first, so these planes open the sentence.
        if (leg[0]->dry.waypoint == 0) {
            s += Names(leg) + (many ? " are" : " is") + " short of fuel";
            continue;
        }
        s += Names(leg) + (many ? " run" : " runs") + " dry on the leg to waypoint " + std::to_string(leg[0]->dry.waypoint) +
             ", " + Pounds(leg, true, " short") + " on reaching it";
    }
    return s;
}

// "#2 Dagger (REYES)": the number with the pilot the sheet gives the aircraft, if any.
std::string PlaneName(const CardPlane& p) {
    std::string s = "#" + std::to_string(p.aircraft);
    if (!p.pilot.callSign.empty()) s += " " + p.pilot.callSign;
    if (!p.pilot.name.empty()) s += p.pilot.callSign.empty() ? " " + p.pilot.name : " (" + p.pilot.name + ")";
    return s;
}

// Compares the values PlaneVerdict prints from the front plane alone. The band and the load
// wording follow from margin and carried, so they need no test of their own. A figure newly
// printed there must be added here, or a group would show one plane's value for all.
bool SameFigures(const CardPlane& a, const CardPlane& b) {
    return a.carried == b.carried && a.route.fuel == b.route.fuel && a.route.margin == b.route.margin &&
           a.dry.waypoint == b.dry.waypoint && a.dry.miles == b.dry.miles && a.shortOnReaching == b.shortOnReaching &&
           a.advice == b.advice && a.tanksEmpty.waypoint == b.tanksEmpty.waypoint && a.tanksEmpty.miles == b.tanksEmpty.miles;
}

// Names the beginning of the leg that ends at this waypoint: 3 gives "waypoint 2", and 1 gives
// "the start".
std::string After(int waypoint) { return waypoint == 1 ? std::string("the start") : "waypoint " + std::to_string(waypoint - 1); }

// Writes one line for a group of planes, taking the figures from the first. The group must not be
// empty, and its planes must agree under SameFigures; names and numbers are listed for each plane.
CardVerdictLine PlaneVerdict(const CardFlight& fl, const std::vector<const CardPlane*>& planes) {
    CardVerdictLine line;
    const CardPlane& a = *planes.front();
    const bool many = planes.size() > 1;
    line.band = a.band;
    std::string names = many ? "F-16s " : "F-16 ";
    for (size_t i = 0; i < planes.size(); ++i) {
        if (i) names += i + 1 == planes.size() ? " and " : ", ";
        names += PlaneName(*planes[i]);
        line.aircraft.push_back(planes[i]->aircraft);
    }
    const std::string each = many ? " each" : "";
    const std::string needs = " (needs " + std::to_string(a.route.fuel) + " lb, carries " + std::to_string(a.carried) + ").";
    if (!fl.hasLegs) {
        line.text = names + ": no legs to fly (carries " + std::to_string(a.carried) + ").";
    } else if (a.dry.waypoint == 0) {
        line.text = names + ": " + Ends(fl, many) + " with " + std::to_string(a.route.margin) + " lb" + each + needs;
    } else {
        line.text = names + ": " + (many ? "run" : "runs") + " dry on the leg to waypoint " + std::to_string(a.dry.waypoint) +
                    ", about " + std::to_string(a.dry.miles) + " mi after " + After(a.dry.waypoint) + "; " +
                    std::to_string(a.shortOnReaching) + " lb short" + each + " on reaching waypoint " +
                    std::to_string(a.dry.waypoint);
        // The two shortfalls differ when the route goes on past the dry leg. A plane 300 lb short
        // at the dry waypoint with a margin of -800 shows both numbers; when they are equal, the
        // second is left out.
        if (-a.route.margin != a.shortOnReaching) line.text += ", " + std::to_string(-a.route.margin) + " lb by the route's end";
        line.text += needs;
    }
    line.advice = a.advice;
    line.load = "Load: " + LoadWords(a.carried);
    if (a.tanksEmpty.waypoint > 0)
        line.load += "; tanks empty " + std::to_string(a.tanksEmpty.miles) + " mi after WP " + std::to_string(a.tanksEmpty.waypoint - 1);
    else if (LoadOf(a.carried) != TankLoad::Internal && LoadOf(a.carried) != TankLoad::Other)
        line.load += "; the tanks still hold fuel at the last waypoint";
    return line;
}

// Gives the reason for a missing turn-back point before looking at lastTurnBack, which is also
// unset without a landing or with a single leg. Without F-16s or legs the line stays empty, as the
// headline already says so.
std::string TurnBackLine(const CardFlight& fl) {
    if (fl.f16s.empty() || !fl.hasLegs) return {};
    if (!fl.landing) return "No landing waypoint: no turn-back point";
    if (fl.lastWaypoint < 2) return "One leg only, straight to the landing: no turn-back point";
    if (fl.lastTurnBack) return "Turn back no later than waypoint " + std::to_string(*fl.lastTurnBack);
    return fl.f16s.size() == 1 ? "No waypoint from which the F-16 can fly home direct"
                               : "No waypoint from which every F-16 can fly home direct";
}

// Matches a line whose first 76 bytes are all the CP437 horizontal stroke; whatever follows them
// is ignored. The length test comes first because a shorter line of strokes, or an empty one,
// finds no other character and would pass the second test. It works on CP437 bytes, not on UTF-8
// text.
bool IsRule(const std::string& cp437) {
    return cp437.size() >= 76 && cp437.find_first_not_of('\xC4') >= 76;
}

// Searching backwards from position 0 can match only at the very start, so the rest of the line is
// not scanned.
bool Begins(const std::string& line, const char* with) { return line.rfind(with, 0) == 0; }

}  // namespace

// This text describes the calculation in HomeFigures, so a change to the speed or distance used
// there needs a change here too.
const char* const kHomeRule =
    "Home direct: from a waypoint straight to the landing waypoint at the last leg's speed; a plane can turn back "
    "where its fuel on arrival covers that.";

const char* BandWord(FuelBand band) {
    switch (band) {
        case FuelBand::Plenty: return "plenty";
        case FuelBand::Enough: return "enough";
        case FuelBand::EnoughUnlessNeglected: return "enough unless grossly neglected";
        case FuelBand::QuiteClose: return "quite close";
        case FuelBand::DangerouslyClose: return "dangerously close";
        case FuelBand::NotEnough: break;
    }
    return "not enough";
}

// The sign is taken off first because -30 / 60 is 0, which would lose it; -30 seconds gives
// "-0:30". 3725 seconds gives "1:02:05".
std::string CardTime(int64_t seconds) {
    char buf[48];
    const char* sign = seconds < 0 ? "-" : "";
    if (seconds < 0) seconds = -seconds;
    if (seconds < 3600)
        std::snprintf(buf, sizeof buf, "%s%lld:%02lld", sign, static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    else
        std::snprintf(buf, sizeof buf, "%s%lld:%02lld:%02lld", sign, static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

std::string ClockTime(int startMinutes, int64_t seconds) {
    const int64_t day = 24 * 60;
    // Whole minutes only, the seconds being dropped. A start at 1430 (23:50) plus 1200 seconds
    // makes 1450, which wraps to 10, or "00:10". The remainder of a negative sum is negative,
    // hence the day added below.
    int64_t minutes = (startMinutes + seconds / 60) % day;
    if (minutes < 0) minutes += day;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    return buf;
}

std::string SingleBlanks(const std::string& s) {
    std::string out;
    for (char c : s) {
        // A blank is skipped at the start or after another blank, so at most one can remain at the
        // end. Tabs and other white space are kept as they are.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Matches the exact amount: 9110 is the centerline load, but 9111 is Other. ComputeCardFlight
// therefore passes the rounded capacity.
TankLoad LoadOf(int64_t carried) {
    switch (carried) {
        case kInternalFuel: return TankLoad::Internal;
        case kInternalCenterline: return TankLoad::Centerline;
        case kInternalWings: return TankLoad::Wings;
        case kFullFuel: return TankLoad::Full;
        default: return TankLoad::Other;
    }
}

std::string LoadWords(int64_t carried) {
    switch (LoadOf(carried)) {
        case TankLoad::Internal: return "internal fuel only";
        case TankLoad::Centerline: return "one external tank (centerline)";
        case TankLoad::Wings: return "two external tanks (underwing pair)";
        case TankLoad::Full: return "three external tanks (underwing pair and centerline)";
        case TankLoad::Other: break;
    }
    return std::to_string(carried) + " lb of fuel";
}

bool IsAttack(int code) {
    switch (code) {
        case 2: case 3: case 4: case 6: case 10: case 11: case 12: return true;
        default: return false;
    }
}

CardFlight ComputeCardFlight(const MissionData& m, const FuelSettings& s, bool campaign, int f,
                             const std::vector<KneeBoardPilot>* pilots) {
    CardFlight fl;
    fl.flight = f;
    int n = 0;  // the running index of the flight's first aircraft, less one
    // Aircraft are numbered through the whole mission, so earlier flights count in full, whatever
    // their types. If flights 1 and 2 have 4 and 2 aircraft, n is 6 and flight 3 begins at 7. The
    // counts are clamped as for this flight, so that the numbering agrees.
    for (int g = 1; g < f; ++g) n += std::clamp<int>(m.AircraftCount[g], 0, kMaxFlightAircraft);
    const int aircraftCount = std::clamp<int>(m.AircraftCount[f], 0, kMaxFlightAircraft);
    // Outside a campaign the type table is read no further than kMaxRedFlagFlightAircraft;
    // aircraft beyond that get type 0 and are not treated as F-16s below.
    for (int a = 1; a <= aircraftCount; ++a)
        fl.aircraftTypes.push_back(campaign ? 3 : a <= kMaxRedFlagFlightAircraft ? m.AircraftType[f][a] : 0);
    fl.timing = ComputeFlightTiming(m, f);
    const int waypoints = WaypointsOf(m, f);
    fl.hasLegs = waypoints > 1;
    fl.lastWaypoint = std::max(waypoints - 1, 0);
    if (waypoints > 0) {
        // The first aircraft's route speaks for the flight here and in the target search, though
        // fuel is worked out on each plane's own route.
        const Waypoint& last = m.Route[f][1][fl.lastWaypoint];
        fl.landing = fl.hasLegs && last.ActionCode == kLand;
        fl.lastAction = text::Utf8(last.ActionName);
    }
    for (const LegTiming& leg : fl.timing)
        if (IsAttack(m.Route[f][1][leg.waypoint].ActionCode)) {
            fl.target = leg.waypoint;
            fl.timeOnTarget = leg.arrival;
            break;
        }
    for (int a = 1; a <= aircraftCount; ++a) {
        const int running = n + a;
        // Running numbers only grow, so once one passes the limit of the per-aircraft tables no
        // later aircraft can fit either.
        if (running > kMaxAircraft) break;
        const bool f16 = campaign || (a <= kMaxRedFlagFlightAircraft && m.AircraftType[f][a] == 3);
        if (!f16) continue;
        CardPlane p;
        p.aircraft = a;
        p.running = running;
        p.carried = text::RoundEven(m.FuelCapacity[running]);
        // Everything below takes its figures from this route, so it has to come first.
        p.route = ComputeAircraftRoute(m, s, f, a, running);
        p.band = BandOf(p.route.margin);
        if (fl.landing) p.home = HomeFigures(m, s, f, a, running, p.route);
        // Later waypoints overwrite earlier ones, so the last qualifying waypoint wins even if one
        // before it fails: spares of 800, -50 and 20 give waypoint 3.
        for (const HomeFigure& h : p.home)
            if (h.spareHome >= 0) p.lastTurnBack = h.waypoint;
        p.dry = DryPointOf(p.route, p.carried, p.shortOnReaching);
        p.tanksEmpty = TanksEmptyOf(p.route, p.carried);
        // A list shorter than the mission leaves the remaining planes without a pilot, and
        // PlaneName then prints just the number.
        if (pilots && static_cast<size_t>(running - 1) < pilots->size()) {
            p.pilot.name = text::Utf8((*pilots)[running - 1].name);
            p.pilot.callSign = text::Utf8((*pilots)[running - 1].callSign);
        }
        p.advice = TankAdvice(m.FuelCapacity[running], p.route.fuel);
        p.verdict = Verdict(m.FuelCapacity[running], p.route.fuel);
        fl.f16s.push_back(p);
    }
    // The last waypoint from which every F-16 can still fly home direct.
    if (fl.landing && !fl.f16s.empty())
        for (const HomeFigure& h : fl.f16s.front().home) {
            // A plane with no figure for this waypoint counts as unable to get home, so it rules
            // the waypoint out for the flight.
            const bool all = std::all_of(fl.f16s.begin(), fl.f16s.end(), [&](const CardPlane& p) {
                return static_cast<size_t>(h.waypoint - 1) < p.home.size() && p.home[h.waypoint - 1].spareHome >= 0;
            });
            if (all) fl.lastTurnBack = h.waypoint;
        }
    // Both texts read the F-16s, the landing flag and the flight's lastTurnBack, so they must
    // follow the loops above.
    fl.headline = Headline(fl);
    fl.turnBack = TurnBackLine(fl);
    // The groups hold pointers into fl.f16s, so the vector must not grow from here on. Only
    // neighbours are compared: if planes 1 and 3 match but 2 differs, three lines result.
    std::vector<std::vector<const CardPlane*>> groups;
    for (const CardPlane& p : fl.f16s) {
        if (!groups.empty() && SameFigures(*groups.back().front(), p))
            groups.back().push_back(&p);
        else
            groups.push_back({&p});
    }
    for (const auto& g : groups) fl.verdicts.push_back(PlaneVerdict(fl, g));
    return fl;
}

std::string CampaignObjective(const std::string& missionText) {
    // Keeps the first line only. Without a line break the search returns npos and the whole text
    // is taken.
    std::string line = missionText.substr(0, missionText.find_first_of("\r\n"));
    return SingleBlanks(text::Utf8(line));
}

// Writes lines such as "Flight 2 (4 aircraft, no F-16): WP 1 5:30, WP 2 12:04". One F-16 is enough
// to leave a flight out, since it then has a fuel card. In a campaign every aircraft is an F-16,
// so the list is empty.
std::vector<std::string> AggressorLines(const MissionData& m, bool campaign) {
    std::vector<std::string> lines;
    if (campaign) return lines;
    const int flights = std::clamp<int>(m.FlightCount, 0, kMaxFlights);
    for (int f = 1; f <= flights; ++f) {
        const int count = std::clamp<int>(m.AircraftCount[f], 0, kMaxRedFlagFlightAircraft);
        bool any = false;
        for (int a = 1; a <= count; ++a) any = any || m.AircraftType[f][a] == 3;
        if (any || count == 0) continue;
        std::string s = "Flight " + std::to_string(f) + " (" + std::to_string(count) + " aircraft, no F-16):";
        const std::vector<LegTiming> legs = ComputeFlightTiming(m, f);
        if (legs.empty()) s += " no legs";
        for (size_t i = 0; i < legs.size(); ++i)
            s += std::string(i ? "," : "") + " WP " + std::to_string(legs[i].waypoint) + " " + CardTime(legs[i].arrival);
        lines.push_back(s);
    }
    return lines;
}

bool HasTitledSections(const std::vector<std::string>& lines) {
    // Adding 2 to i, instead of subtracting it from the unsigned size, keeps lists of fewer than
    // three lines from wrapping round.
    for (size_t i = 0; i + 2 < lines.size(); ++i)
        if (IsRule(lines[i]) && IsRule(lines[i + 2])) return true;
    return false;
}

std::vector<PageBlock> ReportBlocks(const std::vector<std::string>& lines, bool timing) {
    // In a fuel report a block is a flight's heading or an aircraft with its legs, totals, fuel
    // bars and verdict; in the timing report the time line is one block, each arrival group and
    // each leg another, a flight's heading staying with its first leg and its totals with its
    // last. The opening lines stay with what follows. The printout's page marks are left out.
    std::vector<PageBlock> blocks(1);
    blocks.back().withNext = true;  // the opening lines
    // Opens a new block unless the current one is still empty, which is then reused with the new
    // flag. This avoids empty blocks in the middle; an empty report still returns one block
    // without lines.
    auto start = [&](bool withNext) {
        if (!blocks.back().lines.empty()) blocks.emplace_back();
        blocks.back().withNext = withNext;
    };
    int section = 0;  // timing: 1 the time line, 2 the arrival groups, 3 the timing by flight
    bool afterEmpty = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        std::string head = l.substr(0, 3);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which CP437 bytes above 127 can be.
        for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Skipped before any other state changes, so a page mark between a blank line and the next
        // text does not hide the break.
        if (head == "'PA") continue;
        const bool empty = l.find_first_not_of(' ') == std::string::npos;
        if (timing) {
            if (IsRule(l) && i + 2 < lines.size() && IsRule(lines[i + 2])) {
                // A section's title: its rule, its name and its rule.
                start(true);
                for (size_t k = i; k <= i + 2; ++k) blocks.back().lines.push_back(lines[k]);
                // Steps over the title and its closing rule, already copied. Otherwise the closing
                // rule could be taken for the opening of another section.
                i += 2;
                ++section;
                start(false);
                // What follows the title starts a block of its own, a flight's heading included.
                afterEmpty = true;
                continue;
            }
            // Breaks fall before the first text after a blank line or rule, so the blank lines
            // themselves stay at the end of the block before. The time line, section 1, is not
            // split this way.
            if (section >= 2 && afterEmpty && !empty) {
                // The totals stay with the flight's last leg.
                if (section == 3 && Begins(l, "Total Time for this Flight")) blocks.back().withNext = true;
                start(section == 3 && (Begins(l, "Flight ") || Begins(l, "Start:")));
            }
        } else if (IsRule(l) || (Begins(l, "Flight ") && !Begins(l, "Flight:") && !(i && IsRule(lines[i - 1])))) {
            // A flight heading directly under a rule is excluded by the condition above, so it
            // stays in the block that the rule opened.
            start(true);
        } else if (Begins(l, "Aircraft #") || Begins(l, "F-16 #") || Begins(l, "Flight:")) {
            start(false);
        }
        blocks.back().lines.push_back(l);
        afterEmpty = empty || IsRule(l);
    }
    return blocks;
}

// The names come from ActionNameOf, so the key follows the mission's own wording. T and ? have no
// entry in the table and are added at the end.
std::string ActionKey() {
    // The time line's letters in the key's order, each with the action it stands for.
    static const struct {
        char letter;
        int code;
    } kKey[] = {{'A', 10}, {'B', 4}, {'C', 2}, {'D', 3}, {'E', 8}, {'H', 12}, {'I', 6},
                {'L', 5},  {'N', 0}, {'O', 7}, {'P', 1}, {'S', 11}};
    std::string s;
    for (const auto& k : kKey) s += std::string(s.empty() ? "" : ", ") + k.letter + " " + text::Utf8(ActionNameOf(k.code));
    return s + ", T TAKEOFF or the start, ? other";
}

std::vector<std::string> WrappedAtBlanks(const std::string& line, size_t columns) {
    std::vector<std::string> out;
    if (line.size() <= columns) return {line};
    // Capped at half the width so that continuation pieces keep room for text. A line of only
    // blanks finds no text and also gets half the width.
    const size_t indent = std::min(line.find_first_not_of(' '), columns / 2);
    std::string rest = line;
    bool first = true;
    while (rest.size() > columns) {
        // The search includes position columns itself, because a blank there still leaves a piece
        // of exactly that width. At 12 columns "  alpha beta gamma" gives "  alpha beta" and "
        // gamma".
        size_t cut = rest.rfind(' ', columns);
        const size_t lead = first ? indent : indent;
        // A blank inside the indentation is no use as a cut: the remainder would be indented again
        // to the same text and the loop would not advance. The word is cut at the full width
        // instead.
        if (cut == std::string::npos || cut <= lead) cut = columns;
        out.push_back(rest.substr(0, cut));
        const size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? std::string() : std::string(indent, ' ') + rest.substr(next);
        first = false;
    }
    if (!rest.empty()) out.push_back(rest);
    return out;
}
