/*
 * Turns a mission's routes into leg times, arrival events and the text lines of the timing report.
 * ComputeTimes fills a TimingWork from ComputeFlightTiming and has to run before the line writers
 * and ArrivalEventsOf, which only read it. ArrivalEventsOf matches the sorted arrival times back
 * to their waypoints; the report and ComputeArrivalEvents both use it, so event numbers and groups
 * agree. The time line is drawn in text columns at one scale shared by the flights, set by the
 * latest arrival.
 */
#include "analysis/timing_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "analysis/report_counts.h"
#include "mission/mission.h"
#include "platform/text.h"

namespace {

using text::LineBuilder;

// Times are whole seconds, kept wider than 16 bits so that long missions never wrap.
struct FlightTimes {
    int64_t distance[kMaxWaypoints] = {};  // leg ending at w, miles
    int64_t legTime[kMaxWaypoints] = {};   // seconds
    int64_t arrival[kMaxWaypoints] = {};   // seconds from the flight's start
    // Counted from 0 across the printed line: the start's mark stands at 10, after the ten
    // characters of the row's label.
    int64_t position[kMaxWaypoints] = {};  // time line position
};

struct TimingWork {
    // Indexed by flight number from 1, so element 0 stays unused.
    FlightTimes flight[kMaxFlights + 1];
    // Arrival times of the flights' waypoints, starts included, in ascending order once
    // ComputeTimes is done.
    std::vector<int64_t> events;
    int64_t maxTime = 0;    // M
    // Seconds that one column stands for; at least 1, so it can be divided by.
    int64_t perColumn = 1;  // s
    int64_t endColumn = 0;  // E
};

// The mark becomes CP437 first, where a box or shade character is one byte, so count copies fill
// count columns.
std::string Repeat(const char* utf8, int64_t count) { return text::Repeat(text::Cp437(utf8), count); }

void Line(LineBuilder& out, const std::string& s) { out.Text(s).End(); }
void Rule(LineBuilder& out) { Line(out, Repeat("─", 76)); }

// The divisor must not be 0; callers pass 65, a scale of at least 1, or a speed already tested to
// be positive.
int64_t RoundDiv(int64_t value, int64_t by) {
    return text::RoundEven(static_cast<double>(value) / static_cast<double>(by));
}

void ComputeTimes(const MissionData& m, TimingWork& work) {
    for (int f = 1; f <= FlightsOf(m); ++f) {
        FlightTimes& ft = work.flight[f];
        for (const LegTiming& leg : ComputeFlightTiming(m, f)) {
            ft.distance[leg.waypoint] = leg.distance;
            ft.legTime[leg.waypoint] = leg.legTime;
            ft.arrival[leg.waypoint] = leg.arrival;
        }
        // The start has no leg, so its arrival keeps the initial 0 and still counts as an event.
        for (int w = 0; w < WaypointsOf(m, f); ++w) work.events.push_back(ft.arrival[w]);
    }
    std::sort(work.events.begin(), work.events.end());
    work.maxTime = work.events.empty() ? 0 : work.events.back();
    // Adding 1 keeps the scale above 0 for an empty mission and the line within 65 columns. A
    // latest arrival of 3600 s gives 55 + 1 = 56 s a column, and 3600 / 56 puts the end at 64.
    work.perColumn = RoundDiv(work.maxTime, 65) + 1;
    work.endColumn = RoundDiv(work.maxTime, work.perColumn);

    for (int f = 1; f <= FlightsOf(m); ++f) {
        FlightTimes& ft = work.flight[f];
        ft.position[0] = 10;
        for (int w = 1; w < WaypointsOf(m, f); ++w) {
            // The first waypoint is compared with 0, not with the start, so it is never moved;
            // it is still drawn after the start's mark.
            int64_t previous = w == 1 ? 0 : ft.position[w - 1];
            int64_t p = 10 + RoundDiv(ft.arrival[w], work.perColumn);
            // Waypoints that round to the same column are pushed apart. At 56 s a column, arrivals
            // of 560 and 570 s both give 20, so the later one moves to 21.
            if (p <= previous && p < 65) p = previous + 1;
            if (p <= previous && p >= 65) p = p - 1;
            ft.position[w] = p;
        }
    }
}

// Minutes with one decimal, the tenths rounded half to even on the exact value.
std::string Minutes(int64_t seconds) {
    // A tenth of a minute is 6 s, so a rest of 3 is an exact half: 93 s is 15 tenths and 3 s and
    // becomes 1.6, while 75 s is 12 tenths and 3 s and stays 1.2.
    int64_t tenths = seconds / 6, rest = seconds % 6;
    if (rest > 3 || (rest == 3 && tenths % 2 == 1)) ++tenths;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4lld.%lld", static_cast<long long>(tenths / 10),
                  static_cast<long long>(tenths % 10));
    return buf;
}

void ScaleLine(LineBuilder& out, const TimingWork& work, const char* mark) {
    out.Text("  Time:   ").Text(text::Cp437(mark)).Text(" 0.0 min.");
    // A mission that ends where it starts has nothing more to mark; a short one puts its end
    // value on a line of its own, its mark still above the flights' end.
    if (work.endColumn > 0) {
        int e = static_cast<int>(work.endColumn);
        // Below 10000 minutes the value takes six characters and its unit five, so text begun at
        // column e ends just before the mark at e + 11.
        out.Col(e).Text(Minutes(work.maxTime)).Text(" min.").Col(e + 11).Text(text::Cp437(mark));
    }
    out.End();
}

// Characters between two marks: positions 10 and 20 leave 9. A waypoint in its predecessor's
// column would give -1, hence the floor of 0.
int64_t FillerBefore(const FlightTimes& ft, int w) {
    return std::max<int64_t>(0, ft.position[w] - ft.position[w - 1] - 1);
}

void TimeLineOfFlight(LineBuilder& out, const MissionData& m, const TimingWork& work, int f) {
    const FlightTimes& ft = work.flight[f];
    // This is -1 for a flight without waypoints; the loops below then do nothing and only the
    // start's mark is drawn.
    int last = WaypointsOf(m, f) - 1;

    out.Text("Action:   " + std::string(1, TimeLineLetterAt(m, f, 0)));
    for (int w = 1; w <= last; ++w)
        out.Text(std::string(FillerBefore(ft, w), ' ')).Text(std::string(1, TimeLineLetterAt(m, f, w)));
    out.End();

    out.Text("Flight:").Num(f).Text(text::Cp437("├"));
    // Follows the column of the mark last drawn, which can lie beyond its stored position when the
    // filler was cut to 0.
    int64_t counter = 10;
    for (int w = 1; w <= last; ++w) {
        int64_t fill = FillerBefore(ft, w);
        out.Text(Repeat("─", fill)).Text(text::Cp437(w == last ? "┤" : "┼"));
        counter += fill + 1;
    }
    int64_t end = 10 + work.endColumn - 1;
    // Shades the time after the flight's last waypoint up to the mission's end. With the end at 64
    // and the last mark at 40, 33 shades fill 41 to 73 and the closing block stands at 74. Testing
    // last first keeps position from being read at -1.
    if (last >= 0 && counter < end) out.Text(Repeat("▒", std::max<int64_t>(0, end - ft.position[last]))).Text(text::Cp437("▓"));
    out.End();

    out.Text("  Wypt:   0");
    for (int w = 1; w <= last; ++w) out.Text(std::string(FillerBefore(ft, w), ' ')).Text(text::Digits(w));
    out.End();
}

void EventLine(LineBuilder& out, const MissionData& m, int k, int f, int w, int64_t time) {
    out.Text(k < 10 ? " Event" : "Event").Text(text::NumText(k)).Text(" -").Num(time / 60).Text("m.");
    out.Num(time % 60).Text("s.").Col(24).Text(": Flight").Num(f).Text("-- Waypoint").Num(w);
    out.Text(" Assigned Action: ").Text(m.Route[f][1][w].ActionName).End();
}

// Visits the flights in turn, over and over, taking each waypoint whose arrival equals the next
// unmatched time. Two flights starting at 0 yield events 1 and 2, one each, because the walk moves
// on after a match.
std::vector<ArrivalEvent> ArrivalEventsOf(const MissionData& m, const TimingWork& work) {
    std::vector<ArrivalEvent> events;
    const std::vector<int64_t>& ev = work.events;
    size_t n = ev.size();
    size_t k = 0;  // index of the next event to match
    bool marked[kMaxFlights + 1] = {};
    int64_t groupStart = 0;
    int group = 1;
    int idleVisits = 0;
    for (int f = 1; k < n && FlightsOf(m) > 0; f = f % FlightsOf(m) + 1) {
        size_t before = k;
        for (int w = 0; w < WaypointsOf(m, f) && k < n; ++w) {
            if (work.flight[f].arrival[w] != ev[k]) continue;
            // A flight appears once in a group at most, so its second arrival opens a new one.
            if (marked[f]) {
                ++group;
                std::fill(std::begin(marked), std::end(marked), false);
                groupStart = ev[k];
            }
            marked[f] = true;
            events.push_back({static_cast<int>(k + 1), f, w, ev[k], group});
            // Looks ahead: the next event opens a group when it is over 75 s after the group's
            // start and at least 50 s after this event. From a start at 0, an event at 80
            // following one at 40 stays, and one at 130 following 80 breaks. Clearing the marks
            // here keeps the next event from raising the number twice.
            if (k + 1 < n && ev[k + 1] > groupStart + 75 && ev[k + 1] - ev[k] >= 50) {
                ++group;
                std::fill(std::begin(marked), std::end(marked), false);
                groupStart = ev[k + 1];
            }
            ++k;
        }
        // Every event belongs to some waypoint; a whole round without a match cannot happen,
        // but must never spin.
        idleVisits = k == before ? idleVisits + 1 : 0;
        if (idleVisits > FlightsOf(m)) break;
    }
    return events;
}

void ArrivalGroups(LineBuilder& out, const MissionData& m, const TimingWork& work) {
    // The first event is in group 1 as well, so no empty line precedes it.
    int group = 1;
    for (const ArrivalEvent& e : ArrivalEventsOf(m, work)) {
        if (e.group != group) Line(out, "");
        group = e.group;
        EventLine(out, m, e.event, e.flight, e.waypoint, e.time);
    }
}

void MinSecs(LineBuilder& out, int64_t seconds) {
    out.Num(seconds / 60).Text("min. ").Num(seconds % 60).Text("secs.");
}

void TimingByFlight(LineBuilder& out, const MissionData& m, const TimingWork& work) {
    for (int f = 1; f <= FlightsOf(m); ++f) {
        const FlightTimes& ft = work.flight[f];
        out.Text("Flight").Num(f).Text("consists of").Num(m.AircraftCount[f]).Text("aircraft.");
        out.Text("  There are").Num(WaypointsTold(m, f)).Text("Waypoints.").End();
        Line(out, "");
        // A flight without waypoints has no start of its own; the tables may hold an earlier mission's.
        Line(out, "Start:          Action: " + (WaypointsOf(m, f) > 0 ? m.Route[f][1][0].ActionName : std::string()));
        Line(out, "");
        int64_t running = 0, distance = 0;
        for (int w = 1; w < WaypointsOf(m, f); ++w) {
            const Waypoint& to = m.Route[f][1][w];
            // Sums the same rounded leg times as the arrivals do, so this total equals the
            // waypoint's arrival time.
            running += ft.legTime[w];
            distance += ft.distance[w];
            out.Text("To Waypoint").Num(w).Text(":").Num(ft.distance[w]).Text("miles.  Speed:").Num(to.Speed);
            out.Text("  Action: ").Text(to.ActionName).End();
            out.Text("                Time Between Waypoints:   ");
            MinSecs(out, ft.legTime[w]);
            out.End();
            out.Text("                Total Time to this point: ");
            MinSecs(out, running);
            out.End();
            Line(out, "");
        }
        Line(out, "");
        out.Text("Total Time for this Flight:");
        MinSecs(out, running);
        out.End();
        out.Text("Total Distance for this Flight:").Num(distance).Text("nmi.").End();
        Rule(out);
    }
}

}  // namespace

// Each leg is flown at the speed of the waypoint it ends at: 90 miles at 450 take 720 s. Legs are
// rounded before they are summed, and fewer than two waypoints give an empty list.
std::vector<LegTiming> ComputeFlightTiming(const MissionData& m, int f) {
    std::vector<LegTiming> legs;
    int64_t running = 0;
    for (int w = 1; w < WaypointsOf(m, f); ++w) {
        const Waypoint& from = m.Route[f][1][w - 1];
        const Waypoint& to = m.Route[f][1][w];
        LegTiming leg;
        leg.waypoint = w;
        leg.distance = LegDistance(from.MapX, from.MapY, to.MapX, to.MapY);
        // A leg flown at no speed (or a negative one) has no time of its own: it counts 0.
        leg.legTime = to.Speed > 0 ? RoundDiv(leg.distance * 3600, to.Speed) : 0;
        running += leg.legTime;
        leg.arrival = running;
        legs.push_back(leg);
    }
    return legs;
}

std::vector<ArrivalEvent> ComputeArrivalEvents(const MissionData& m) {
    TimingWork work;
    ComputeTimes(m, work);
    return ArrivalEventsOf(m, work);
}

std::vector<std::string> BuildTimingReport(const MissionData& m) {
    TimingWork work;
    ComputeTimes(m, work);
    LineBuilder out;
    if (m.FlightCount == 1)
        out.Text("There is").Num(m.FlightCount).Text("Flight on this Mission.").End();
    else
        out.Text("There are").Num(m.FlightCount).Text("Flights on this Mission.").End();
    Line(out, m.MissionDescription);
    Rule(out);
    Line(out, "                              Mission TimeLine ");
    Rule(out);
    Line(out, "");
    for (const std::string& key : TimeLineKeyLines()) Line(out, key);
    Line(out, "");
    ScaleLine(out, work, "┬");
    Line(out, "");
    for (int f = 1; f <= FlightsOf(m); ++f) {
        TimeLineOfFlight(out, m, work, f);
        if (f < FlightsOf(m)) {
            Line(out, "");
        } else {
            out.Text("          ").Text(text::Cp437("│"));
            // The same column as the end mark in ScaleLine, so the bar joins the last flight to
            // the lower scale.
            if (work.endColumn > 0) out.Col(static_cast<int>(work.endColumn) + 11).Text(text::Cp437("│"));
            out.End();
        }
    }
    ScaleLine(out, work, "┴");
    Line(out, "");
    Rule(out);
    Line(out, "                            Waypoint Arrival Groups");
    Rule(out);
    ArrivalGroups(out, m, work);
    Line(out, "");
    Rule(out);
    Line(out, "                          Waypoint Timing by Flight");
    Rule(out);
    TimingByFlight(out, m, work);
    return out.Lines();
}

// Waypoint 0 is answered without reading the route, which lets TimeLineOfFlight ask for it even
// when the flight has no waypoints.
char TimeLineLetterAt(const MissionData& m, int f, int w) {
    return w == 0 ? 'T' : TimeLineLetterOf(m.Route[f][1][w].ActionCode);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& TimeLineKeyLines() {
    static const std::vector<std::string> lines = {
        " Key:   A=Antiship  B=Bomb  C=Cas  D=s&D  E=Escort  H=seadsHip  I=Intercept",
        "        L=Land  N=Nothing  O=lOiter  P=caP  S=Sead  T=Takeoff/start",
    };
    return lines;
}
