/*
 * Turns a loaded mission, or the lines of a saved report, into one compact JSON document. Figures
 * and texts come from the analysis functions; the code here chooses keys, order and encoding, and
 * appends through a single JsonOut that the small helpers share. Each Object or Array must be
 * matched by an End in the right place, since the writer closes whichever container was opened
 * last. A value that does not exist is mostly written as null, so its key is still there for the
 * reader.
 */
#include "cli/briefing_data.h"

#include <algorithm>
#include <cctype>

#include "analysis/briefing_model.h"
#include "analysis/fuel_model.h"
#include "analysis/fuel_reports.h"
#include "analysis/timing_report.h"
#include "cli/json_out.h"
#include "platform/dos.h"
#include "platform/text.h"

namespace {

// A point along a leg, or null.
void Point(JsonOut& j, const LegPoint& p) {
    // Waypoint 0 stands for no such point.
    if (p.waypoint == 0) {
        j.Null();
        return;
    }
    j.Object().Key("waypoint").Int(p.waypoint).Key("along").Num(p.along).Key("miles").Int(p.miles).End();
}

// Tests for presence, not for the value: a stored 0 is written as 0, and only an empty optional
// becomes null.
void Optional(JsonOut& j, const std::optional<int>& v) {
    if (v)
        j.Int(*v);
    else
        j.Null();
}

// JSON text is UTF-8. Pass true only for lines already converted, because converting twice would
// garble every character outside ASCII.
void Strings(JsonOut& j, const std::vector<std::string>& lines, bool utf8Already) {
    j.Array();
    for (const std::string& l : lines) j.Str(utf8Already ? l : text::Utf8(l));
    j.End();
}

// Writes one report as a complete object. ReportBlocks takes the opposite flag, so false here asks
// for the blocks of a timing report.
void Report(JsonOut& j, const char* title, bool fuelFigures, const std::vector<std::string>& lines) {
    j.Object().Key("title").Str(title).Key("fuelFigures").Bool(fuelFigures).Key("blocks").Array();
    for (const PageBlock& b : ReportBlocks(lines, !fuelFigures)) {
        j.Object().Key("withNext").Bool(b.withNext).Key("lines");
        Strings(j, b.lines, false);
        j.End();
    }
    j.End().End();
}

}  // namespace

// Appends to `out` without clearing it, so a caller that reuses a string must empty it first.
void BriefingJson(const MissionData& m, const FuelSettings& fuel, bool campaign, const std::string& missionText,
                  const std::string& missingText, bool defaultPilots, const std::vector<KneeBoardPilot>& pilots,
                  int startMinutes, std::string& out) {
    JsonOut j(out);
    j.Object();
    j.Key("file").Str(text::Utf8(m.ChosenMissionFile));
    j.Key("description").Str(text::Utf8(m.MissionDescription));
    j.Key("cardDescription").Str(SingleBlanks(text::Utf8(m.MissionDescription)));
    j.Key("flightModel").Str(fuel.modelName).Key("efficiency").Int(fuel.efficiency);
    j.Key("missingText").Str(text::Utf8(missingText));
    j.Key("objective").Str(campaign ? CampaignObjective(missionText) : std::string());
    j.Key("aggressors");
    Strings(j, AggressorLines(m, campaign), true);
    j.Key("homeRule").Str(kHomeRule);
    j.Key("start");
    // Minute 0 is midnight and a real take-off time, so only a negative value means none.
    if (startMinutes >= 0)
        j.Str(ClockTime(startMinutes, 0));
    else
        j.Null();
    j.Key("kneeBoard");
    // The sheet's own lines, each wrapped at a blank where it is longer than the printer's 80
    // columns (the printer itself runs it on mid-word).
    std::vector<std::string> sheet;
    // Wrapping comes before the conversion: in CP437 a character is one byte, while in UTF-8 it
    // may take two or three, and a length in bytes would no longer match the 80 columns.
    for (const std::string& l : KneeBoardLines(m, campaign, missionText, defaultPilots, pilots, dos::Now()))
        for (const std::string& piece : WrappedAtBlanks(l, 80)) sheet.push_back(text::Utf8(piece));
    Strings(j, sheet, true);
    j.Key("actionKey").Str(ActionKey());

    j.Key("timeLineKey");
    Strings(j, TimeLineKeyLines(), false);

    j.Key("flights").Array();
    // The count comes from the mission data, so it is held within the range the flight tables are
    // indexed by; flights are numbered from 1.
    const int flightCount = std::clamp<int>(m.FlightCount, 0, kMaxFlights);
    for (int f = 1; f <= flightCount; ++f) {
        // The pilots go in only when they are wanted; otherwise the card is computed with a null
        // pointer.
        const CardFlight card = ComputeCardFlight(m, fuel, campaign, f, defaultPilots ? &pilots : nullptr);
        // Position, action, altitude and speed of the flight's waypoints are all read from this
        // one route.
        const Waypoint* route = m.Route[f][1];
        j.Object().Key("flight").Int(f).Key("aircraftCount").Int(static_cast<int64_t>(card.aircraftTypes.size()));
        j.Key("aircraftTypes").Array();
        for (int t : card.aircraftTypes) j.Int(t);
        j.End();
        // Shared by the start and the legs, so both kinds of entry have the same keys. The clock
        // is null when no take-off time was given.
        auto waypoint = [&](int w, int64_t arrival, int64_t legTime) {
            j.Object().Key("number").Int(w).Key("x").Int(route[w].MapX).Key("y").Int(route[w].MapY);
            j.Key("letter").Str(std::string(1, TimeLineLetterAt(m, f, w))).Key("arrival").Int(arrival);
            j.Key("arrivalText").Str(CardTime(arrival)).Key("legTimeText").Str(CardTime(legTime));
            j.Key("clock");
            if (startMinutes >= 0)
                j.Str(ClockTime(startMinutes, arrival));
            else
                j.Null();
            j.Key("action").Str(text::Utf8(route[w].ActionName)).Key("attack").Bool(IsAttack(route[w].ActionCode));
            j.Key("altitude").Int(route[w].Altitude);
            j.Key("speed").Int(route[w].Speed).Key("legTime").Int(legTime).End();
        };
        j.Key("waypoints").Array();
        // The start has no leg leading to it, so it is written apart, with zero times. Three legs
        // therefore give four waypoints but only three entries in legMiles.
        if (m.WaypointCount[f] > 0) waypoint(0, 0, 0);
        for (const LegTiming& leg : card.timing) waypoint(leg.waypoint, leg.arrival, leg.legTime);
        j.End();
        j.Key("legMiles").Array();
        for (const LegTiming& leg : card.timing) j.Int(leg.distance);
        j.End();
        j.Key("headline").Str(card.headline).Key("turnBack").Str(card.turnBack).Key("landing").Bool(card.landing);
        j.Key("lastTurnBack");
        Optional(j, card.lastTurnBack);
        j.Key("target");
        if (card.target)
            j.Object().Key("waypoint").Int(*card.target).Key("time").Int(card.timeOnTarget)
                .Key("timeText").Str(CardTime(card.timeOnTarget)).End();
        else
            j.Null();
        j.Key("verdicts").Array();
        for (const CardVerdictLine& v : card.verdicts) {
            // The band goes out twice, as a word to show and as its number to compare.
            j.Object().Key("band").Str(BandWord(v.band)).Key("level").Int(static_cast<int>(v.band));
            j.Key("aircraft").Array();
            for (int a : v.aircraft) j.Int(a);
            j.End().Key("text").Str(v.text).Key("advice").Str(v.advice).Key("load").Str(v.load).End();
        }
        j.End();
        j.Key("f16s").Array();
        for (const CardPlane& p : card.f16s) {
            j.Object().Key("aircraft").Int(p.aircraft).Key("carried").Int(p.carried);
            j.Key("margin").Int(p.route.margin).Key("band").Str(BandWord(p.band)).Key("level").Int(static_cast<int>(p.band));
            j.Key("dry");
            Point(j, p.dry);
            j.Key("shortOnReaching").Int(p.shortOnReaching);
            j.Key("load").Str(LoadWords(p.carried)).Key("tanksEmpty");
            Point(j, p.tanksEmpty);
            j.Key("lastTurnBack");
            Optional(j, p.lastTurnBack);
            j.Key("pilot").Str(p.pilot.name).Key("callSign").Str(p.pilot.callSign);
            j.Key("fuelRequired").Int(p.route.fuel);
            j.Key("advice").Str(p.advice);
            j.Key("rungs").Array();
            for (const RouteLeg& leg : p.route.legs) {
                j.Object().Key("waypoint").Int(leg.waypoint).Key("remaining").Int(leg.remaining)
                    .Key("fuelToFinish").Int(leg.fuelToFinish);
                // `home` counts from 0 and waypoints from 1, so waypoint 1 reads home[0]. With
                // three entries, waypoint 4 gives index 3 and both figures are null. Waypoint 0
                // gives -1, which the cast turns into a huge number, so it fails the test too.
                const HomeFigure* h = static_cast<size_t>(leg.waypoint - 1) < p.home.size() ? &p.home[leg.waypoint - 1] : nullptr;
                j.Key("fuelHome");
                if (h) j.Int(h->fuelHome); else j.Null();
                j.Key("spareHome");
                if (h) j.Int(h->spareHome); else j.Null();
                j.End();
            }
            j.End();
            j.Key("verdict");
            Strings(j, p.verdict, true);
            j.End();
        }
        // Closes the list of F-16s, then the flight; the End after the loop closes the list of
        // flights.
        j.End().End();
    }
    j.End();

    j.Key("arrivals").Array();
    for (const ArrivalEvent& e : ComputeArrivalEvents(m))
        j.Object().Key("event").Int(e.event).Key("flight").Int(e.flight).Key("waypoint").Int(e.waypoint)
            .Key("group").Int(e.group).Key("time").Int(e.time)
            .Key("letter").Str(std::string(1, TimeLineLetterAt(m, e.flight, e.waypoint))).End();
    j.End();

    // The fuel reports have a campaign and a Red Flag builder each, while the timing report has
    // one for both.
    j.Key("reports").Array();
    Report(j, "Summary Fuel Usage Report", true,
           campaign ? BuildCampaignSummaryReport(m, fuel) : BuildRedFlagSummaryReport(m, fuel));
    Report(j, "Detailed Fuel Usage Report", true,
           campaign ? BuildCampaignDetailedReport(m, fuel, missionText) : BuildRedFlagDetailedReport(m, fuel));
    Report(j, "Timing Report", false, BuildTimingReport(m));
    j.End();
    j.End();
}

// `file` and `title` are written as given and must already be UTF-8; the lines are converted on
// the way out.
void SavedReportJson(const std::string& file, const std::string& title, const std::vector<std::string>& lines,
                     std::string& out) {
    // Saved lines carry no mark of their kind, so titled sections decide it: with them the report
    // is split as a timing report, without them as one of fuel figures.
    const bool timing = HasTitledSections(lines);
    JsonOut j(out);
    j.Object().Key("file").Str(file).Key("report");
    Report(j, title.c_str(), !timing, lines);
    j.End();
}
