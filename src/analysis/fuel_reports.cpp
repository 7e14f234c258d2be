/*
 * Turns a mission and its fuel settings into report lines, and computes the aircraft routes those
 * lines show. The report builders walk the flights and their aircraft while counting a running
 * index n, which picks an aircraft's weight, drag and fuel load out of the mission's arrays. The
 * fuel total of the computed route then feeds two bars and a verdict that weighs it against the
 * fuel carried. The helpers append to one LineBuilder passed by reference, so the order of calls
 * is the order of the printed lines. Nothing is kept from one report to the next.
 */
#include "analysis/fuel_reports.h"

#include <algorithm>
#include <cstdint>

#include "analysis/fuel_model.h"
#include "analysis/report_counts.h"
#include "mission/mission.h"
#include "platform/text.h"

namespace {

using text::LineBuilder;

// A bar's length is its pounds divided by this, rounded down, plus one, so even 0 lb draws one
// character.
constexpr int kBarScale = kFullFuel / 54;  // pounds per bar character

// The conversion comes before the repeating: in code page 437 each of these line and shade
// characters is a single byte, so count is also the width in columns.
std::string Repeat(const char* utf8, int64_t count) { return text::Repeat(text::Cp437(utf8), count); }

void Line(LineBuilder& out, const std::string& s) { out.Text(s).End(); }

void ThinRule(LineBuilder& out) { Line(out, Repeat("─", 76)); }

int64_t Whole(float value) { return text::RoundEven(value); }
int64_t Capacity(const MissionData& m, int n) { return Whole(m.FuelCapacity[n]); }
int64_t DragOf(const MissionData& m, int n) { return text::RoundEven(m.DragFactor[n]); }

// Computes the route of aircraft a of flight f (running index n); with legLines, prints the
// two lines of every leg.
AircraftRoute ComputeRoute(const MissionData& m, const FuelSettings& s, int f, int a, int n, LineBuilder* legLines) {
    // The route is complete before its first leg is printed. The summaries pass null for legLines
    // and get the figures alone.
    AircraftRoute route = ComputeAircraftRoute(m, s, f, a, n);
    if (legLines) {
        for (const RouteLeg& leg : route.legs) {
            legLines->Col(6).Text("- To Waypoint").Num(leg.waypoint).Text(":").Num(leg.distance).Text("miles.");
            legLines->Col(35).Text("Avg. altitude:").Num(leg.altitude).Col(60).Text("Speed:").Num(leg.speed);
            legLines->End();
            legLines->Col(8).Text("Fuel Required :").Num(leg.fuel).Text("lbs.");
            legLines->Col(38).Text("Fuel Total:").Num(leg.fuelTotal).Text("lbs.").End();
        }
    }
    return route;
}

// Draws fuel carried above fuel required at the same scale, so that the two lengths can be
// compared by eye. The numbers behind the bars are the real ones, even where a bar's length is
// limited.
void FuelBar(LineBuilder& out, float capacity, int64_t fuelTotal) {
    // Held at a full load's 55 characters: only an impossible loadout (two centerline tanks,
    // 16598 lb) would draw more by the rule, 63, past the end of the line. Never negative.
    int64_t loaded = std::clamp<int64_t>(Whole(capacity) / kBarScale + 1, 0, kFullFuel / kBarScale + 1);
    out.Text("Fuel Loaded   :").Text(Repeat("▒", loaded)).Num(Whole(capacity)).End();
    // Small and negative totals are drawn as if they were 140 lb, which is less than one bar step
    // and so gives a single character.
    int64_t shown = std::max<int64_t>(fuelTotal, 140);
    // Above a full load the bar stops growing: its length is fixed here and the ">" below marks it
    // as cut short.
    if (fuelTotal > kFullFuel) shown = 14180;
    out.Text("Fuel Required :").Text(Repeat("▓", shown / kBarScale + 1));
    if (fuelTotal > kFullFuel) out.Text(">");
    out.Num(fuelTotal).End();
}

// The box is 76 columns wide like the rules, with 74 between the borders. The message line must
// add up to the same: 18 blanks, 37 characters of text and 19 blanks make 74, so a change to the
// wording needs new padding.
void WarningBox(LineBuilder& out) {
    Line(out, text::Cp437("╔") + Repeat("═", 74) + text::Cp437("╗"));
    Line(out, text::Cp437("║") + std::string(74, ' ') + text::Cp437("║") + "   ");
    Line(out, text::Cp437("║") + std::string(18, ' ') + "THIS PLANE DOES NOT HAVE ENOUGH FUEL!" +
                  std::string(19, ' ') + text::Cp437("║"));
    Line(out, text::Cp437("║") + std::string(74, ' ') + text::Cp437("║"));
    Line(out, text::Cp437("╚") + Repeat("═", 74) + text::Cp437("╝"));
}

// The advice follows from the fuel required alone; the tanks already loaded are not looked at.
// Internal prints nothing, because such a route needs no extra tank.
void TankAdvice(LineBuilder& out, int64_t fuelTotal) {
    switch (MinimumTanks(fuelTotal)) {
        case TankCombination::Internal: break;
        case TankCombination::Centerline:
            Line(out, "An additional Fuel Tank (Centerline as a minimum) should be taken");
            Line(out, "on this flight.  Once it's added, you should reanalyze the flight.");
            break;
        case TankCombination::Wings:
            Line(out, "Additional Fuel Tanks (Underwing Pair as a minimum) should be taken");
            Line(out, "on this flight.  Once they're added, you should reanalyze the flight.");
            break;
        case TankCombination::Full:
            Line(out, "Full Additional Fuel Tanks (Underwing Pair and Centerline) should be taken");
            Line(out, "on this flight.  Once they're added, you should reanalyze the flight.");
            break;
        case TankCombination::OutOfRange:
            Line(out, "The flight as described is beyond the range of the F-16 even with ");
            Line(out, "all available extra fuel.  Perhaps you should buy a BUFF.");
            break;
    }
}

// The subtraction is done in double and rounded once at the end. As fuelTotal is whole, a fraction
// can come only from the capacity. A negative result means the route needs more than is carried.
int64_t MarginOf(float capacity, int64_t fuelTotal) {
    return text::RoundEven(static_cast<double>(capacity) - static_cast<double>(fuelTotal));
}

// The margin chooses the wording, but the tank advice under the warning box is chosen by
// fuelTotal, so both values have to come from the same route.
void FullVerdict(LineBuilder& out, float capacity, int64_t fuelTotal) {
    switch (BandOf(MarginOf(capacity, fuelTotal))) {
        case FuelBand::Plenty: Line(out, "This plane has plenty of fuel for its flight."); break;
        case FuelBand::Enough: Line(out, "This plane has enough fuel for its flight."); break;
        case FuelBand::EnoughUnlessNeglected:
            Line(out, "As long as the flight plan is not grossly neglected, this plane should");
            Line(out, "have enough fuel.");
            break;
        case FuelBand::QuiteClose:
            Line(out, "");
            Line(out, "           This plane is quite close to its predicted fuel usage..");
            Line(out, "");
            break;
        case FuelBand::DangerouslyClose:
            Line(out, "");
            Line(out, "        THIS PLANE IS DANGEROUSLY CLOSE TO ITS PREDICTED FUEL USAGE.");
            Line(out, "                             PROTECT IT WELL! ");
            Line(out, "");
            break;
        case FuelBand::NotEnough:
            Line(out, "");
            WarningBox(out);
            Line(out, "");
            TankAdvice(out, fuelTotal);
            break;
    }
}

// Writes nothing unless the margin falls in the NotEnough band, so in the summaries a missing
// verdict means that the fuel suffices.
void ShortVerdict(LineBuilder& out, float capacity, int64_t fuelTotal) {
    if (BandOf(MarginOf(capacity, fuelTotal)) != FuelBand::NotEnough) return;
    Line(out, "                ***THIS PLANE DOES NOT HAVE ENOUGH FUEL!***");
    switch (MinimumTanks(fuelTotal)) {
        case TankCombination::Internal: break;
        case TankCombination::Centerline:
            Line(out, "An additional Fuel Tank (Centerline as a minimum) should be loaded.");
            break;
        case TankCombination::Wings:
            Line(out, "Additional Fuel Tanks (Underwing Pair as a minimum) should be loaded.");
            break;
        case TankCombination::Full:
            Line(out, "Full Additional Fuel Tanks (Underwing Pair and Centerline) should be loaded.");
            break;
        case TankCombination::OutOfRange:
            Line(out, "The flight as described is beyond the range of even a fully loaded F-16.");
            break;
    }
}

void OpeningLines(LineBuilder& out, const MissionData& m, const FuelSettings& s) {
    if (m.FlightCount == 1)
        out.Text("There is").Num(m.FlightCount).Text("Flight on this Mission.").End();
    else
        out.Text("There are").Num(m.FlightCount).Text("Flights on this Mission.").End();
    // modelName is just a label here. The legs are computed with s.model, so the caller has to
    // keep the two in step.
    out.Text("The ").Text(s.modelName).Text(" flight model was used for this report.").End();
}

void AircraftLine(LineBuilder& out, const MissionData& m) {
    // Counts other than 1 (0 included) take the plural forms.
    if (m.AircraftTotal == 1)
        out.Text("There is").Num(m.AircraftTotal).Text("aircraft; ");
    else
        out.Text("There are").Num(m.AircraftTotal).Text("aircraft; ");
    // F16Count is taken from the mission as stored, while the Red Flag report picks its aircraft
    // by type. The opening line matches the blocks below it only while that count is up to date.
    if (m.F16Count == 1)
        out.Num(m.F16Count).Text("of these is an F-16.");
    else
        out.Num(m.F16Count).Text("of these are F-16s.");
    out.End();
}

// The position is tested first, so that AircraftType is not read past the positions a Red Flag
// flight can hold. An aircraft beyond them counts as no F-16.
bool IsF16(const MissionData& m, int f, int a) { return a <= kMaxRedFlagFlightAircraft && m.AircraftType[f][a] == 3; }

// Shared body of both Red Flag reports; detailed adds the leg lines and the full verdict. Aircraft
// of other types get no block, and a flight without an F-16 gets no heading either.
std::vector<std::string> RedFlagReport(const MissionData& m, const FuelSettings& s, bool detailed) {
    LineBuilder out;
    OpeningLines(out, m, s);
    AircraftLine(out, m);
    int n = 0;
    for (int f = 1; f <= FlightsOf(m); ++f) {
        bool first = true;
        for (int a = 1; a <= AircraftOf(m, f) && n < kMaxAircraft; ++a) {
            // Counted before the type test, because n numbers all aircraft of the mission. With 2
            // aircraft in flight 1, the first of flight 2 is n = 3 whatever the types are.
            // Skipping the count for other types would give later F-16s someone else's weight and
            // fuel.
            ++n;
            if (!IsF16(m, f, a)) continue;
            // The heading waits for the flight's first F-16, which need not be aircraft 1. Its
            // count covers the whole flight, not just the F-16s.
            if (first) {
                ThinRule(out);
                out.Text("Flight").Num(f).Text("consists of").Num(m.AircraftCount[f]).Text("aircraft.").End();
                Line(out, "");
                first = false;
            }
            out.Text("Aircraft #").Num(a).Text("is an F-16.").End();
            if (detailed) {
                out.Text("  Weight:").Num(m.TakeoffWeight[n]).Text("  Drag Factor:").Num(DragOf(m, n)).End();
                // This call also writes the leg lines into out, so it has to stay between the
                // weight line and the totals.
                AircraftRoute t = ComputeRoute(m, s, f, a, n, &out);
                out.Text("Total Distance:").Num(t.distance).Text("   Fuel Req'd:").Num(t.fuel);
                out.Text("   Fuel Loaded:").Num(Capacity(m, n)).End();
                FuelBar(out, m.FuelCapacity[n], t.fuel);
                FullVerdict(out, m.FuelCapacity[n], t.fuel);
            } else {
                AircraftRoute t = ComputeRoute(m, s, f, a, n, nullptr);
                out.Text("  Weight:").Num(m.TakeoffWeight[n]).Text("  Drag Factor:").Num(DragOf(m, n));
                out.Text("  Total Distance:").Num(t.distance).End();
                FuelBar(out, m.FuelCapacity[n], t.fuel);
                ShortVerdict(out, m.FuelCapacity[n], t.fuel);
            }
            Line(out, "");
        }
    }
    return out.Lines();
}

void FlightOfF16s(LineBuilder& out, const MissionData& m, int f) {
    out.Text("Flight").Num(f).Text("consists of").Num(m.AircraftCount[f]);
    out.Text(m.AircraftCount[f] == 1 ? "F-16." : "F-16s.").End();
}

}  // namespace

// The caller must pass the n that belongs to f and a, since nothing here checks it. Waypoint 0 is
// the start, so 4 waypoints make 3 legs; with fewer than 2 there are no legs, the totals stay 0
// and the margin is the whole fuel load.
AircraftRoute ComputeAircraftRoute(const MissionData& m, const FuelSettings& s, int f, int a, int n) {
    AircraftRoute route;
    LegState leg;
    leg.weight = m.TakeoffWeight[n];
    const Waypoint* previous = &m.Route[f][a][0];
    for (int w = 1; w < WaypointsOf(m, f); ++w) {
        const Waypoint& here = m.Route[f][a][w];
        // legFuel still holds the previous leg's burn here, so this must run before ComputeLeg
        // replaces it. On the first leg nothing has been burnt yet.
        if (w > 1) leg.weight -= leg.legFuel;
        // Added in 64 bits so that the sum of two altitudes cannot overflow. A leg from 8000 to
        // 8500 is flown at 8250.
        int64_t altitudeSum = static_cast<int64_t>(previous->Altitude) + here.Altitude;
        leg.altitude = text::RoundEven32(static_cast<double>(altitudeSum) / 2.0);
        leg.speed = here.Speed;
        leg.distance = LegDistance(previous->MapX, previous->MapY, here.MapX, here.MapY);
        leg.drag = text::RoundEven16(m.DragFactor[n]);
        RouteLeg out;
        // Altitude, speed, distance, drag and weight must all be set by now. The weight is copied
        // after the call, and a weight raised to the floor stays in leg, so the next leg subtracts
        // from the raised value.
        ComputeLeg(leg, s.model, s.efficiency);
        out.weight = leg.weight;  // the floor that ComputeLeg applies shows in the leg's weight
        route.fuel += leg.legFuel;
        route.distance += leg.distance;
        out.waypoint = w;
        out.distance = leg.distance;
        out.altitude = leg.altitude;
        out.speed = leg.speed;
        out.fuel = leg.legFuel;
        out.fuelTotal = route.fuel;
        out.distanceTotal = route.distance;
        out.remaining = MarginOf(m.FuelCapacity[n], route.fuel);
        // Keeps the first shortfall only; 0 can stand for none because w starts at 1. With 1500 lb
        // carried and legs of 900 and 700 lb, remaining goes 600, then -100, and waypoint 2 is
        // recorded.
        if (out.remaining < 0 && route.firstShortWaypoint == 0) route.firstShortWaypoint = w;
        route.legs.push_back(out);
        previous = &here;
    }
    // Needs the final total, hence a second pass. For legs of 900 and 700 lb the values are 1600 -
    // 900 = 700 and 1600 - 1600 = 0.
    for (RouteLeg& leg : route.legs) leg.fuelToFinish = route.fuel - leg.fuelTotal;
    route.margin = MarginOf(m.FuelCapacity[n], route.fuel);
    return route;
}

std::vector<std::string> FuelBarLines(float capacity, int64_t fuelTotal) {
    LineBuilder out;
    FuelBar(out, capacity, fuelTotal);
    return out.Lines();
}

std::vector<std::string> FullVerdictLines(float capacity, int64_t fuelTotal) {
    LineBuilder out;
    FullVerdict(out, capacity, fuelTotal);
    return out.Lines();
}

std::vector<std::string> ShortVerdictLines(float capacity, int64_t fuelTotal) {
    LineBuilder out;
    ShortVerdict(out, capacity, fuelTotal);
    return out.Lines();
}

std::vector<std::string> BuildRedFlagDetailedReport(const MissionData& m, const FuelSettings& s) {
    return RedFlagReport(m, s, true);
}

std::vector<std::string> BuildRedFlagSummaryReport(const MissionData& m, const FuelSettings& s) {
    return RedFlagReport(m, s, false);
}

// Aircraft types are not consulted: each aircraft of the mission is reported as an F-16, so n and
// a advance without skips.
std::vector<std::string> BuildCampaignSummaryReport(const MissionData& m, const FuelSettings& s) {
    LineBuilder out;
    OpeningLines(out, m, s);
    int n = 0;
    for (int f = 1; f <= FlightsOf(m); ++f) {
        for (int a = 1; a <= AircraftOf(m, f) && n < kMaxAircraft; ++a) {
            ++n;
            if (a == 1) {
                ThinRule(out);
                FlightOfF16s(out, m, f);
            }
            AircraftRoute t = ComputeRoute(m, s, f, a, n, nullptr);
            out.Text("F-16 #").Num(a).Text("  Weight:").Num(m.TakeoffWeight[n]);
            out.Text("  Drag Factor:").Num(DragOf(m, n)).Text("  Total Distance:").Num(t.distance).End();
            FuelBar(out, m.FuelCapacity[n], t.fuel);
            Line(out, "");
            // Stands between two blank lines that are printed either way, so an aircraft with
            // enough fuel leaves just the blanks.
            ShortVerdict(out, m.FuelCapacity[n], t.fuel);
            Line(out, "");
        }
    }
    return out.Lines();
}

std::vector<std::string> CutMissionText(const std::string& missionText) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (pieces.size() < 15) {
        std::string piece = start < missionText.size() ? missionText.substr(start, 60) : std::string();
        if (piece.empty()) break;
        // Index 49 is position 50. The first blank found wins and stays at the end of its piece:
        // one at index 52 gives a piece of 53 characters. A blank at index 59 needs no cut, as the
        // piece ends there anyway.
        size_t blank = piece.find(' ', 49);
        if (blank != std::string::npos && blank <= 58) piece.resize(blank + 1);
        // Advances by the length before the line feed cut below, so text behind a line feed is
        // dropped with its piece and does not move into the next one.
        start += piece.size();
        pieces.push_back(piece);
    }
    for (std::string& piece : pieces) {
        size_t lf = piece.find('\n');
        if (lf != std::string::npos) piece.resize(lf);
    }
    return pieces;
}

std::vector<std::string> BuildCampaignDetailedReport(const MissionData& m, const FuelSettings& s,
                                                     const std::string& missionText) {
    LineBuilder out;
    OpeningLines(out, m, s);
    Line(out, m.MissionDescription);
    Line(out, "");
    Line(out, "The Mission is:");
    for (const std::string& piece : CutMissionText(missionText)) {
        // A piece that began with a line feed is empty by now and ends the mission text, even if
        // later pieces hold text.
        if (piece.empty()) break;
        Line(out, piece);
    }
    Line(out, "");
    ThinRule(out);
    int n = 0;
    for (int f = 1; f <= FlightsOf(m); ++f) {
        for (int a = 1; a <= AircraftOf(m, f) && n < kMaxAircraft; ++a) {
            ++n;
            // Flight headings hang on aircraft 1, so a flight reached after n has hit kMaxAircraft
            // prints no heading either.
            if (a == 1) {
                FlightOfF16s(out, m, f);
                out.Text("There are").Num(WaypointsTold(m, f)).Text("Waypoints.").End();
            }
            Line(out, "");
            out.Text("Flight:").Num(f).Text("  F-16 #:").Num(a).Text("  At Takeoff:  Weight:");
            out.Num(m.TakeoffWeight[n]).Text("lbs. Drag Factor:").Num(DragOf(m, n)).End();
            Line(out, "");
            // Writes the leg lines as it returns the totals, so the blank lines before and after
            // it frame the legs.
            AircraftRoute t = ComputeRoute(m, s, f, a, n, &out);
            Line(out, "");
            out.Text("The Total Distance for this Flight is").Num(t.distance).Text("miles.").End();
            out.Text("The Total Fuel projected for this Flight is").Num(t.fuel).Text("lbs.").End();
            out.Text("This F-16 is currently carrying").Num(Capacity(m, n)).Text("lbs. of fuel.").End();
            FuelBar(out, m.FuelCapacity[n], t.fuel);
            FullVerdict(out, m.FuelCapacity[n], t.fuel);
            Line(out, Repeat("═", 76));
        }
    }
    return out.Lines();
}
