// The pilot assignment knee board sheet.
#include <algorithm>

#include "analysis/printer_stream.h"
#include "analysis/printouts.h"
#include "mission/game_files.h"
#include "mission/mission.h"
#include "platform/text.h"

namespace {

// Five blanks of left margin, as on the sheet's text lines, then 70 dashes.
const std::string kRule = "     " + std::string(70, '-');

// 1-based position of the first blank at or after position `from`, 0 when there is none.
size_t BlankFrom(const std::string& s, size_t from) {
    // Converts to a zero-based index and back: in "AB CD" from position 1 the blank is at index 2,
    // so 3 is returned. A start beyond the end finds nothing and gives 0.
    size_t i = s.find(' ', from - 1);
    return i == std::string::npos ? 0 : i + 1;
}

std::string FlightNumber(int f) { return text::NumText(f); }

// Prints one row per aircraft, each after an empty line. With defaultPilots the names are filled
// in from pilots, which must be in running aircraft order; otherwise underscores leave room for
// handwriting.
void PilotRows(text::LineBuilder& b, const MissionData& m, bool defaultPilots,
               const std::vector<KneeBoardPilot>& pilots) {
    const std::string boxes = " |___| |___|";
    int j = 0;  // running aircraft over the mission
    for (int f = 1; f <= m.FlightCount && f <= kMaxFlights; ++f) {
        // A flight with no aircraft still gets its lead row, with a blank pilot.
        int count = std::max<int>(1, m.AircraftCount[f]);
        for (int a = 1; a <= count; ++a) {
            KneeBoardPilot pilot;
            if (a <= m.AircraftCount[f]) {
                if (j < static_cast<int>(pilots.size())) pilot = pilots[j];
                // Advances even when pilots has run out, but not for the placeholder row of an
                // empty flight, which would shift the names of the flights behind it.
                ++j;
            }
            b.End();
            if (defaultPilots) {
                if (a == 1)
                    b.Text("     Flt" + FlightNumber(f) + ": Lead:");
                else
                    b.Text("            Wg." + text::Digits(a - 1) + ":");
                b.Col(19).Text(pilot.callSign).Col(34).Text("| " + pilot.name).Col(49).Text("|");
                // The duties line is drawn for the lead alone; wingmen get as many blanks, which
                // keeps the boxes in the same column.
                b.Text(a == 1 ? std::string(13, '_') : std::string(13, ' ')).Text("|" + boxes);
            } else {
                if (a == 1)
                    b.Text("     Flt " + FlightNumber(f) + ": Lead:");
                else
                    b.Text("             Wg." + text::Digits(a - 1) + ":");
                b.Text(std::string(15, '_') + "|" + std::string(15, '_') + "|");
                b.Text(a == 1 ? std::string(12, '_') : std::string(12, ' ')).Text("|" + boxes);
            }
            b.End();
        }
    }
}

// Shows the route of each flight's first aircraft; routes of the wingmen that differ do not
// appear.
void WaypointRows(text::LineBuilder& b, const MissionData& m) {
    // The waypoint numbers stand 7 columns apart, at 23, 30, 37 and so on, to match the step of 7
    // in the Col calls below. Change both together.
    b.Text("     Waypoint:" + std::string(7, ' ') + " 1" + std::string(5, ' ') + " 2");
    for (char n = '3'; n <= '8'; ++n) b.Text(std::string(6, ' ') + n);
    b.End();
    for (int f = 1; f <= m.FlightCount && f <= kMaxFlights; ++f) {
        // Waypoint 0 is the start and has no column, so 5 waypoints fill columns 1 to 4. With a
        // count of 0 or 1 the loops do not run and the labels stand alone.
        int last = std::min<int>(m.WaypointCount[f], kMaxWaypoints) - 1;
        const Waypoint* route = m.Route[f][1];
        b.Text("     Flight" + FlightNumber(f) + ": Alt:");
        for (int w = 1; w <= last; ++w) b.Col(7 * w + 13).Num(route[w].Altitude);
        b.End();
        b.Text(std::string(14, ' ') + " Spd:");
        for (int w = 1; w <= last; ++w) b.Col(7 * w + 14).Num(route[w].Speed);
        b.End();
        b.Text(std::string(13, ' ') + " Dist:");
        // Column w holds the leg that ends at waypoint w, so the first one measures from waypoint
        // 0.
        for (int w = 1; w <= last; ++w)
            b.Col(7 * w + 14).Num(LegDistance(route[w - 1].MapX, route[w - 1].MapY, route[w].MapX, route[w].MapY));
        b.End();
        b.Text(std::string(14, ' ') + " Act:");
        // A negative action code leaves its column blank and is not looked up.
        for (int w = 1; w <= last; ++w)
            if (route[w].ActionCode >= 0) b.Col(7 * w + 14).Text(KneeBoardFormOf(route[w].ActionCode));
        b.End();
        b.Text(kRule).End();
    }
}

}  // namespace

// Cuts the text into at most 15 pieces of up to 70 characters; whatever is left after those is not
// printed.
std::vector<std::string> WrapMissionText(const std::string& missionText) {
    std::vector<std::string> notes;
    size_t start = 0;
    for (int k = 1; k <= 15 && start < missionText.size(); ++k) {
        std::string piece = missionText.substr(start, 70);
        // The first blank at positions 60 to 69 ends the piece. Failing that, the first blank from
        // 50 on is used if it lies at 55 to 59, else the piece keeps its full length. The last
        // piece follows the same rule: 65 characters with a blank at 62 become pieces of 62 and 3.
        size_t p = BlankFrom(piece, 60);
        size_t cut = piece.size();
        if (p >= 60 && p <= 69) {
            cut = p;
        } else {
            size_t q = BlankFrom(piece, 50);
            if (q >= 55 && q <= 59) cut = q;
        }
        piece.resize(cut);
        // Counts the whole cut before the line feed shortens the piece, so the text behind a line
        // feed is skipped, not carried over.
        start += cut;
        size_t lf = piece.find('\n');
        if (lf != std::string::npos) piece.resize(lf);
        notes.push_back(piece);
    }
    return notes;
}

// missionText is used only when campaign is set. The printed stream is built from these same
// lines.
std::vector<std::string> KneeBoardLines(const MissionData& m, bool campaign, const std::string& missionText,
                                        bool defaultPilots, const std::vector<KneeBoardPilot>& pilots,
                                        const dos::DateTime& when) {
    text::LineBuilder b;
    b.End();
    b.End();
    b.Text("     _///Tankplot 2.0\\\\\\_ Knee Board Sheet for " + m.ChosenMissionFile + "  " +
           dos::DateMmDdYyyy(when) + "  " + dos::TimeHhMm(when).substr(0, 5))
        .End();
    b.Text(kRule).End();
    if (campaign) {
        b.Text("     " + m.MissionDescription).End();
        b.End();
        b.Text("     The Mission:").End();
        for (const std::string& note : WrapMissionText(missionText)) {
            // A piece that started with a line feed is empty and ends the mission text.
            if (note.empty()) break;
            b.Text("     " + note).End();
        }
        b.Text(kRule).End();
    }
    b.Text(std::string(19, ' ') + "Call Sign" + std::string(10, ' ') + "Name" + std::string(10, ' ') +
           "Duties" + std::string(7, ' ') + "Hit" + std::string(3, ' ') + "Fuel")
        .End();
    PilotRows(b, m, defaultPilots, pilots);
    b.End();
    b.Text(kRule).End();
    b.Col(35).Text("Waypoints").End();
    b.Text(kRule).End();
    WaypointRows(b, m);
    b.End();
    b.Text("     Notes:").End();
    return b.Lines();
}

std::string BuildKneeBoardStream(const MissionData& m, bool campaign, const std::string& missionText,
                                 bool defaultPilots, const std::vector<KneeBoardPilot>& pilots,
                                 const dos::DateTime& when) {
    PrinterStream p;
    for (const std::string& line : KneeBoardLines(m, campaign, missionText, defaultPilots, pilots, when)) PrinterLine(p, line);
    // Comes after the last line, so that the printer ejects the finished sheet.
    PrinterFormFeed(p);
    return p.bytes;
}

// The result is indexed by running aircraft number in PilotRows, so its order is the order in
// which seats are filled.
std::vector<KneeBoardPilot> DefaultPilots(const std::string& squadFile, int aircraftTotal) {
    std::vector<KneeBoardPilot> pilots;
    // At most 30 records are examined; aircraft beyond the pilots found stay blank.
    for (const PilotRecord& r : ReadPilotRecords(squadFile, 30)) {
        if (static_cast<int>(pilots.size()) >= aircraftTotal) break;
        // Records that fail this test leave no gap: the next accepted pilot takes the seat. A
        // status1 of exactly 68 fails.
        if (r.status1 > 68 && r.status2 != 1) pilots.push_back({r.name, r.callSign});
    }
    return pilots;
}
