#include "cli/briefing_data.h"

#include <algorithm>
#include <cctype>

#include "analysis/fuel_model.h"
#include "analysis/fuel_reports.h"
#include "analysis/timing_report.h"
#include "cli/json_out.h"
#include "platform/dos.h"
#include "platform/text.h"

namespace {

// The fuel reports' bands by their own words, as the pages write them.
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

// Where the fuel of a plane short of it reaches zero: on the first leg that ends below zero,
// the leg's fuel taken as burnt evenly along it.
void DryPoint(JsonOut& j, const AircraftRoute& r, int64_t carried) {
    for (size_t i = 0; i < r.legs.size(); ++i) {
        const RouteLeg& leg = r.legs[i];
        if (leg.remaining >= 0) continue;
        const int64_t before = i ? r.legs[i - 1].remaining : carried;
        const double along = before > 0 ? static_cast<double>(before) / static_cast<double>(before - leg.remaining) : 0.0;
        j.Object().Key("waypoint").Int(leg.waypoint).Key("along").Num(along)
            .Key("miles").Int(text::RoundEven(along * leg.distance)).End();
        return;
    }
    j.Null();
}

std::string Trimmed(const std::string& cp437) {
    size_t a = cp437.find_first_not_of(' '), b = cp437.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : text::Utf8(cp437.substr(a, b - a + 1));
}

// The summary report's verdict and tank advice where fuel is short; else the detailed
// report's verdict, on one line.
std::vector<std::string> Verdict(float capacity, int64_t fuelTotal) {
    std::vector<std::string> lines;
    for (const std::string& l : ShortVerdictLines(capacity, fuelTotal))
        if (!Trimmed(l).empty()) lines.push_back(Trimmed(l));
    if (!lines.empty()) return lines;
    std::string joined;
    for (const std::string& l : FullVerdictLines(capacity, fuelTotal))
        if (!Trimmed(l).empty()) joined += (joined.empty() ? "" : " ") + Trimmed(l);
    if (!joined.empty()) lines.push_back(joined);
    return lines;
}

// The printer stream's lines, without line ends and form feeds.
std::vector<std::string> StreamLines(const std::string& stream) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : stream) {
        if (c == '\f' || c == '\r') continue;
        if (c == '\n') {
            lines.push_back(text::Utf8(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(text::Utf8(line));
    return lines;
}

void Strings(JsonOut& j, const std::vector<std::string>& lines, bool utf8Already) {
    j.Array();
    for (const std::string& l : lines) j.Str(utf8Already ? l : text::Utf8(l));
    j.End();
}

bool IsRule(const std::string& cp437) {
    return cp437.size() >= 76 && cp437.find_first_not_of('\xC4') >= 76;
}

bool Begins(const std::string& line, const char* with) { return line.rfind(with, 0) == 0; }

// A report's lines in the blocks that the briefing's pages keep whole: a page breaks only
// between blocks, and a block marked withNext stays on the page of the block after it. In a fuel
// report a block is a flight's heading or an aircraft with its legs, totals, fuel bars and
// verdict; in the timing report the time line is one block, each arrival group and each leg
// another, a flight's heading staying with its first leg and its totals with its last. The
// opening lines stay with what follows. The printout's page marks are not shown, as it does not
// print them.
struct Block {
    std::vector<std::string> lines;
    bool withNext = false;
};

std::vector<Block> ReportBlocks(const std::vector<std::string>& lines, bool timing) {
    std::vector<Block> blocks(1);
    blocks.back().withNext = true;  // the opening lines
    auto start = [&](bool withNext) {
        if (!blocks.back().lines.empty()) blocks.emplace_back();
        blocks.back().withNext = withNext;
    };
    int section = 0;  // timing: 1 the time line, 2 the arrival groups, 3 the timing by flight
    bool afterEmpty = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        std::string head = l.substr(0, 3);
        for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (head == "'PA") continue;
        const bool empty = l.find_first_not_of(' ') == std::string::npos;
        if (timing) {
            if (IsRule(l) && i + 2 < lines.size() && IsRule(lines[i + 2])) {
                // A section's title: its rule, its name and its rule.
                start(true);
                for (size_t k = i; k <= i + 2; ++k) blocks.back().lines.push_back(lines[k]);
                i += 2;
                ++section;
                start(false);
                afterEmpty = false;
                continue;
            }
            if (section >= 2 && afterEmpty && !empty) {
                // The totals stay with the flight's last leg.
                if (section == 3 && Begins(l, "Total Time for this Flight")) blocks.back().withNext = true;
                start(section == 3 && (Begins(l, "Flight ") || Begins(l, "Start:")));
            }
        } else if (IsRule(l) || (Begins(l, "Flight ") && !Begins(l, "Flight:") && !(i && IsRule(lines[i - 1])))) {
            start(true);
        } else if (Begins(l, "Aircraft #") || Begins(l, "F-16 #") || Begins(l, "Flight:")) {
            start(false);
        }
        blocks.back().lines.push_back(l);
        afterEmpty = empty || IsRule(l);
    }
    return blocks;
}

void Report(JsonOut& j, const char* title, bool fuelFigures, const std::vector<std::string>& lines) {
    j.Object().Key("title").Str(title).Key("fuelFigures").Bool(fuelFigures).Key("blocks").Array();
    for (const Block& b : ReportBlocks(lines, !fuelFigures)) {
        j.Object().Key("withNext").Bool(b.withNext).Key("lines");
        Strings(j, b.lines, false);
        j.End();
    }
    j.End().End();
}

// The summary report's tank advice for a plane short of fuel (its second line), else empty.
std::string TankAdvice(float capacity, int64_t fuelTotal) {
    std::vector<std::string> lines = ShortVerdictLines(capacity, fuelTotal);
    return lines.size() > 1 ? Trimmed(lines[1]) : std::string();
}

}  // namespace

void BriefingJson(const MissionData& m, const FuelSettings& fuel, bool campaign, const std::string& missionText,
                  const std::string& missingText, bool defaultPilots, const std::vector<KneeBoardPilot>& pilots,
                  std::string& out) {
    JsonOut j(out);
    j.Object();
    j.Key("file").Str(text::Utf8(m.ChosenMissionFile));
    j.Key("description").Str(text::Utf8(m.MissionDescription));
    j.Key("flightModel").Str(fuel.modelName).Key("efficiency").Int(fuel.efficiency);
    j.Key("missingText").Str(text::Utf8(missingText));
    j.Key("kneeBoard");
    Strings(j, StreamLines(BuildKneeBoardStream(m, campaign, missionText, defaultPilots, pilots, dos::Now())), true);

    j.Key("timeLineKey");
    Strings(j, TimeLineKeyLines(), false);

    j.Key("flights").Array();
    int n = 0;
    size_t f16Running = 0;  // the F-16s in running order take the squad's pilots
    const int flightCount = std::clamp<int>(m.FlightCount, 0, kMaxFlights);
    for (int f = 1; f <= flightCount; ++f) {
        const int aircraftCount = std::clamp<int>(m.AircraftCount[f], 0, kMaxFlightAircraft);
        const Waypoint* route = m.Route[f][1];
        const std::vector<LegTiming> legs = ComputeFlightTiming(m, f);
        j.Object().Key("flight").Int(f).Key("aircraftCount").Int(aircraftCount);
        j.Key("aircraftTypes").Array();
        for (int a = 1; a <= aircraftCount; ++a)
            j.Int(campaign ? 3 : a <= kMaxRedFlagFlightAircraft ? m.AircraftType[f][a] : 0);
        j.End();
        auto waypoint = [&](int w, int64_t arrival, int64_t legTime) {
            j.Object().Key("number").Int(w).Key("x").Int(route[w].MapX).Key("y").Int(route[w].MapY);
            j.Key("letter").Str(std::string(1, TimeLineLetterAt(m, f, w))).Key("arrival").Int(arrival);
            j.Key("action").Str(text::Utf8(route[w].ActionName)).Key("altitude").Int(route[w].Altitude);
            j.Key("speed").Int(route[w].Speed).Key("legTime").Int(legTime).End();
        };
        j.Key("waypoints").Array();
        if (m.WaypointCount[f] > 0) waypoint(0, 0, 0);
        for (const LegTiming& leg : legs) waypoint(leg.waypoint, leg.arrival, leg.legTime);
        j.End();
        j.Key("legMiles").Array();
        for (const LegTiming& leg : legs) j.Int(leg.distance);
        j.End();
        j.Key("f16s").Array();
        for (int a = 1; a <= aircraftCount; ++a) {
            ++n;
            if (n > kMaxAircraft) break;
            const bool f16 = campaign || (a <= kMaxRedFlagFlightAircraft && m.AircraftType[f][a] == 3);
            if (!f16) continue;
            AircraftRoute r = ComputeAircraftRoute(m, fuel, f, a, n);
            const int64_t carried = text::RoundEven(m.FuelCapacity[n]);
            j.Object().Key("aircraft").Int(a).Key("carried").Int(carried);
            j.Key("margin").Int(r.margin).Key("band").Str(BandWord(BandOf(r.margin)));
            j.Key("dry");
            DryPoint(j, r, carried);
            const KneeBoardPilot pilot = defaultPilots && f16Running < pilots.size() ? pilots[f16Running] : KneeBoardPilot{};
            ++f16Running;
            j.Key("pilot").Str(text::Utf8(pilot.name)).Key("callSign").Str(text::Utf8(pilot.callSign));
            j.Key("fuelRequired").Int(r.fuel);
            j.Key("advice").Str(TankAdvice(m.FuelCapacity[n], r.fuel));
            j.Key("rungs").Array();
            for (const RouteLeg& leg : r.legs)
                j.Object().Key("waypoint").Int(leg.waypoint).Key("remaining").Int(leg.remaining)
                    .Key("fuelToFinish").Int(leg.fuelToFinish).End();
            j.End();
            j.Key("verdict");
            Strings(j, Verdict(m.FuelCapacity[n], r.fuel), true);
            j.End();
        }
        j.End().End();
    }
    j.End();

    j.Key("arrivals").Array();
    for (const ArrivalEvent& e : ComputeArrivalEvents(m))
        j.Object().Key("event").Int(e.event).Key("flight").Int(e.flight).Key("waypoint").Int(e.waypoint)
            .Key("group").Int(e.group).Key("time").Int(e.time)
            .Key("letter").Str(std::string(1, TimeLineLetterAt(m, e.flight, e.waypoint))).End();
    j.End();

    j.Key("reports").Array();
    Report(j, "Summary Fuel Usage Report", true,
           campaign ? BuildCampaignSummaryReport(m, fuel) : BuildRedFlagSummaryReport(m, fuel));
    Report(j, "Detailed Fuel Usage Report", true,
           campaign ? BuildCampaignDetailedReport(m, fuel, missionText) : BuildRedFlagDetailedReport(m, fuel));
    Report(j, "Timing Report", false, BuildTimingReport(m));
    j.End();
    j.End();
}

void SavedReportJson(const std::string& file, const std::string& title, const std::vector<std::string>& lines,
                     std::string& out) {
    bool timing = false;
    for (size_t i = 0; i + 2 < lines.size() && !timing; ++i) timing = IsRule(lines[i]) && IsRule(lines[i + 2]);
    JsonOut j(out);
    j.Object().Key("file").Str(file).Key("report");
    Report(j, title.c_str(), !timing, lines);
    j.End();
}
