// tankplot-report --pdf, --png and several mission files per call, run as a program on
// fixture game directories; the PDF is read back with pdftotext and pdfinfo.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "briefing_fixture.h"

using namespace gamefile;
using namespace briefing_test;

namespace {

using Outcome = CommandOutcome;

std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : s) {
        if (c == by) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}


class Briefing : public BriefingDirTest {
protected:
    // The Red Flag mission of the shared fixture.
    void RedFlag(const std::string& name = "RFX.FLA") { Put(name, RedFlagBytes(RedFlagMission(), true)); }
    // A campaign: flight 1 of two F-16s on nine waypoints, flight 2 of one on two.
    void Campaign(const std::string& name = "SQUAD1") {
        MissionDesc m;
        FlightDesc f1;
        f1.types = {3, 3};
        f1.waypoints = {{2000, 2000, 0, 0, 9},     {4000, 3000, 150, 450, 0}, {6000, 2500, 200, 480, 6},
                        {8000, 4000, 200, 480, 1}, {8200, 6000, 250, 500, 7}, {7000, 8000, 100, 450, 4},
                        {5000, 8500, 100, 450, 2}, {3000, 6000, 200, 450, 8}, {2000, 2000, 0, 350, 5}};
        FlightDesc f2;
        f2.types = {3};
        f2.waypoints = {{2100, 2000, 0, 0, 9}, {9000, 5000, 300, 480, 11}};
        m.flights = {f1, f2};
        LoadoutDesc tanks;
        tanks.slot[21] = 1;
        tanks.slot[22] = 2;
        m.loadouts = {tanks, tanks, LoadoutDesc{}};
        Put(name + ".CAM", CampaignBytes(m));
        SquadDesc s;
        s.theatre = "Korea";
        s.rank = 2;
        s.leader = "KOWALSKI";
        s.leaderCallSign = "Hammer";
        s.pilots = {{"REYES", "Dagger", 90, 0}, {"BRANDT", "Tex", 80, 0}};
        Put(name + ".SQU", SquadBytes(s));
        Put(name + ".MTV", TextFileBytes({"Strike the bridge and return home before the weather closes in."}));
    }
    // The PDF of `args` written to brief.pdf; its pages' text.
    std::vector<std::string> PdfPages(const std::string& args) {
        Outcome r = Run("--pdf " + args);
        EXPECT_EQ(r.status, 0) << r.err;
        Put("brief.pdf", r.out);
        std::vector<std::string> pages = Split(Tool("pdftotext -layout " + dir + "/brief.pdf -"), '\f');
        if (!pages.empty() && pages.back().empty()) pages.pop_back();
        for (std::string& p : pages) p = Squeezed(p);
        return pages;
    }
    // Three flights of nine waypoints 16 s apart, and nine clean F-16s on a long route, every
    // one short of fuel: many verdict boxes, a crowded time line, long reports.
    void Crowded(const std::string& name = "SQUAD4") {
        MissionDesc m;
        for (int f = 0; f < 3; ++f) {
            FlightDesc fl;
            fl.types = {3};
            for (int w = 0; w < 9; ++w)
                fl.waypoints.push_back({3000 + 500 * f + 60 * w, 5000 + 50 * (w % 2), 100, 450, w ? w : 9});
            m.flights.push_back(fl);
        }
        FlightDesc far;
        far.types = std::vector<int>(9, 3);
        far.waypoints = {{15000, 1000, 0, 0, 9}, {25000, 30000, 300, 600, 12}, {30000, 2000, 300, 600, 13}, {15000, 1000, 0, 350, 5}};
        m.flights.push_back(far);
        m.loadouts = std::vector<LoadoutDesc>(12, LoadoutDesc{});
        Put(name + ".CAM", CampaignBytes(m));
        SquadDesc sq;
        sq.theatre = "Korea";
        sq.leader = "KOWALSKI";
        Put(name + ".SQU", SquadBytes(sq));
        Put(name + ".MTV", TextFileBytes({"Crowded."}));
    }
};

// The grey levels (of 255) that the six band fills print at, plenty first: apart by at least
// 28, so that the bands stay apart on a greyscale printer.
const int kBandGrey[6] = {214, 179, 151, 116, 80, 41};
const char* const kBandWord[6] = {"plenty", "enough", "enough unless grossly neglected", "quite close",
                                  "dangerously close", "not enough"};

// Pixels of a page near each band's grey level, the page rendered in grey at 50 dots per inch.
std::vector<int> BandPixels(const std::string& pgm) {
    // P5, width, height, maxval, then one byte a pixel.
    size_t at = 0;
    for (int fields = 0; fields < 4; ++fields) {
        while (at < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
        while (at < pgm.size() && !std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
    }
    std::vector<int> counts(6, 0);
    for (size_t i = at + 1; i < pgm.size(); ++i)
        for (int b = 0; b < 6; ++b)
            if (std::abs(static_cast<unsigned char>(pgm[i]) - kBandGrey[b]) <= 2) ++counts[b];
    return counts;
}

TEST(BandPalette, GreyLevelsStayApart) {
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) EXPECT_GE(kBandGrey[a] - kBandGrey[b], 28) << a << " " << b;
}

// One clean F-16 per flight on one leg from 8000 ft, whose landing margin (6950 lb carried less
// the leg's fuel by the fuel model) lies on an edge of a band: every waypoint of its ladder is
// in that band's colour, with the band's word and its verdict beside it.
TEST_F(Briefing, LadderBandsByTheLandingMargin) {
    struct Case {
        int miles, speed, altitude;  // the leg: its end's speed and altitude (hundreds of feet)
        int margin, band;
        const char* verdict;
    } cases[] = {
        {242, 505, 60, 2501, 0, "This plane has plenty of fuel for its flight."},
        {240, 515, 61, 2500, 1, "This plane has enough fuel for its flight."},
        {324, 505, 61, 1001, 1, "This plane has enough fuel for its flight."},
        {322, 515, 64, 1000, 2, "As long as the flight plan is not grossly neglected"},
        {341, 510, 74, 750, 2, "As long as the flight plan is not grossly neglected"},
        {351, 515, 69, 501, 2, "As long as the flight plan is not grossly neglected"},
        {350, 510, 62, 500, 3, "This plane is quite close to its predicted fuel usage.."},
        {364, 515, 61, 201, 3, "This plane is quite close to its predicted fuel usage.."},
        {368, 505, 62, 200, 4, "THIS PLANE IS DANGEROUSLY CLOSE TO ITS PREDICTED FUEL USAGE."},
        {377, 515, 66, 0, 4, "THIS PLANE IS DANGEROUSLY CLOSE TO ITS PREDICTED FUEL USAGE."},
        {378, 510, 64, -1, 5, "***THIS PLANE DOES NOT HAVE ENOUGH FUEL!***"},
    };
    const size_t count = sizeof cases / sizeof cases[0];
    std::string files;
    for (size_t first = 0; first < count; first += 4) {
        MissionDesc m;
        for (size_t i = first; i < std::min(count, first + 4); ++i) {
            FlightDesc f;
            f.types = {3};
            f.waypoints = {{1000, 1000, 80, 0, 9}, {1000 + 52 * cases[i].miles, 1000, cases[i].altitude, cases[i].speed, 5}};
            m.flights.push_back(f);
            m.loadouts.push_back(LoadoutDesc{});
        }
        const std::string name = "EDGE" + std::to_string(first / 4) + ".FLA";
        Put(name, RedFlagBytes(m, true));
        files += " " + dir + "/" + name;
    }
    std::vector<std::string> pages = PdfPages(files);
    std::vector<std::vector<int>> greys;
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        const std::string title = "Flight " + std::to_string(i % 4 + 1) + " route EDGE" + std::to_string(i / 4) + ".FLA";
        int at = -1;
        for (size_t p = 0; p < pages.size(); ++p)
            if (Has(pages[p], title)) at = static_cast<int>(p);
        ASSERT_GE(at, 0) << title;
        const std::string& page = pages[at];
        EXPECT_TRUE(Has(page, std::string(kBandWord[c.band]) + " " + c.verdict)) << c.margin << "\n" << page;
        EXPECT_TRUE(Has(page, "WP 1\nF-16 #1 " + std::to_string(c.margin) + "\n")) << c.margin << "\n" << page;
        // In grey, the ladder (the lowest 200 pt of the page at 50 dots per inch).
        greys.push_back(BandPixels(Tool("pdftoppm -gray -r 50 -f " + std::to_string(at + 1) + " -l " +
                                        std::to_string(at + 1) + " -x 0 -y 446 -W 500 -H 139 " + dir + "/brief.pdf")));
    }
    // Each band's level counted where no cell has its fill: the key's swatch alone. The cells of
    // a plane add a solid area of its band's level and of no other.
    for (int b = 0; b < 6; ++b) {
        int key = 1 << 30;
        for (size_t i = 0; i < count; ++i)
            if (cases[i].band != b) key = std::min(key, greys[i][b]);
        EXPECT_GT(key, 100) << "the key's swatch of " << kBandWord[b];
        for (size_t i = 0; i < count; ++i) {
            if (cases[i].band == b)
                EXPECT_GT(greys[i][b] - key, 500) << kBandWord[b] << ", margin " << cases[i].margin;
            else
                EXPECT_LT(greys[i][b] - key, 150) << kBandWord[b] << ", margin " << cases[i].margin;
        }
    }
}

size_t Count(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

// The report pages break between blocks: a verdict box, an aircraft's block and a flight's
// totals stay on one page, and no page of a report that has several holds only a few lines.
// Footers count the pages of the whole document.
TEST_F(Briefing, ReportPagesKeepBlocksWhole) {
    Crowded();
    for (const char* paper : {"a4", "letter"}) {
        std::vector<std::string> pages = PdfPages(std::string("--paper ") + paper + " " + dir + "/SQUAD4.CAM");
        const size_t total = pages.size();
        size_t boxes = 0, detailed = 0, timingPages = 0;
        for (size_t k = 0; k < total; ++k) {
            const std::string& page = pages[k];
            const std::string where = std::string(paper) + " page " + std::to_string(k + 1) + "\n" + page;
            EXPECT_TRUE(Has(page, "SQUAD4.CAM • page " + std::to_string(k + 1) + " of " + std::to_string(total))) << where;
            EXPECT_EQ(Count(page, "╔"), Count(page, "╚")) << where;
            EXPECT_EQ(Count(page, "╔"), Count(page, "║ THIS PLANE DOES NOT HAVE ENOUGH FUEL! ║")) << where;
            boxes += Count(page, "╔");
            if (!Has(page, " Report SQUAD4.CAM\n")) continue;
            // Each aircraft whole: its heading, its carried fuel and its bars on one page.
            if (Has(page, "Detailed Fuel Usage Report SQUAD4.CAM")) {
                EXPECT_EQ(Count(page, "At Takeoff:"), Count(page, "is currently carrying")) << where;
                EXPECT_EQ(Count(page, "At Takeoff:"), Count(page, "Fuel Required :▓")) << where;
                ++detailed;
            }
            if (Has(page, "Summary Fuel Usage Report SQUAD4.CAM")) {
                EXPECT_EQ(Count(page, "Weight:"), Count(page, "Fuel Required :▓")) << where;
            }
            if (Has(page, "Timing Report SQUAD4.CAM")) {
                EXPECT_EQ(Count(page, "Total Time for this Flight:"), Count(page, "Total Distance for this Flight:")) << where;
                // A flight's totals never open a page: its last leg comes with them.
                size_t totals = page.find("Total Time for this Flight:");
                if (totals != std::string::npos) {
                    EXPECT_NE(page.rfind("Total Time to this point:", totals), std::string::npos) << where;
                }
                ++timingPages;
            }
            {
                // A flight's heading never ends a page: what follows it comes with it.
                std::vector<std::string> lines = Split(page, '\n');
                std::vector<std::string> text;
                for (const std::string& l : lines)
                    if (l.find_first_not_of(' ') != std::string::npos) text.push_back(l);
                if (text.size() >= 2) {
                    const std::string& last = text[text.size() - 2];  // the line above the footer
                    EXPECT_FALSE(last.rfind("Flight ", 0) == 0 && Has(last, " consists of ")) << where;
                }
            }
            if (!Has(page, "Page 1 of 1")) {
                // Lines of report text: all but the title, its subtitle and the footer.
                std::vector<std::string> lines = Split(page, '\n');
                size_t text = 0;
                for (const std::string& l : lines)
                    if (l.find_first_not_of(' ') != std::string::npos) ++text;
                EXPECT_GE(text, 3u + 8u) << where;
            }
        }
        EXPECT_EQ(boxes, 9u) << paper;  // the detailed report's nine short F-16s
        EXPECT_GE(detailed, 2u) << paper;
        EXPECT_GE(timingPages, 2u) << paper;
    }
}

// Several missions: one count of pages over the document, the title naming them, a bookmark
// for each mission (its knee board page) with one for each of its flights (its route page).
TEST_F(Briefing, FootersTitleAndBookmarksCoverTheDocument) {
    RedFlag();
    Campaign();
    std::vector<std::string> one = PdfPages(dir + "/RFX.FLA");
    EXPECT_TRUE(Has(Squeezed(Tool("pdfinfo " + dir + "/brief.pdf")), "Title: Tankplot briefing, RFX.FLA\n"));
    std::vector<std::string> pages = PdfPages(dir + "/RFX.FLA " + dir + "/SQUAD1.CAM");
    const size_t total = pages.size();
    EXPECT_GT(total, one.size());
    for (size_t k = 0; k < total; ++k) {
        const char* file = k < one.size() ? "RFX.FLA" : "SQUAD1.CAM";
        EXPECT_TRUE(Has(pages[k], std::string(file) + " • page " + std::to_string(k + 1) + " of " + std::to_string(total)))
            << k + 1 << "\n" << pages[k];
    }
    EXPECT_TRUE(Has(Squeezed(Tool("pdfinfo " + dir + "/brief.pdf")),
                    "Title: Tankplot briefing, 2 missions: RFX.FLA, SQUAD1.CAM\n"));
    // pdftohtml lists the outline as nested <outline> lists of <item page="n">title</item>.
    const std::string xml = Tool("pdftohtml -xml -stdout -i -q " + dir + "/brief.pdf");
    const std::string outline = xml.substr(xml.find("<outline>"));
    std::vector<std::pair<int, std::string>> items;  // depth, "page: title"
    int depth = 0;
    for (size_t at = 0; at < outline.size();) {
        if (outline.compare(at, 9, "<outline>") == 0) {
            ++depth, at += 9;
        } else if (outline.compare(at, 10, "</outline>") == 0) {
            --depth, at += 10;
        } else if (outline.compare(at, 12, "<item page=\"") == 0) {
            size_t q = outline.find('"', at + 12), end = outline.find("</item>", q);
            items.push_back({depth, outline.substr(at + 12, q - at - 12) + ": " + outline.substr(q + 2, end - q - 2)});
            at = end + 7;
        } else {
            ++at;
        }
    }
    auto pageOf = [&](const std::string& text, size_t from = 0) {
        for (size_t k = from; k < total; ++k)
            if (Has(pages[k], text)) return std::to_string(k + 1);
        return std::string("none");
    };
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "1: RFX.FLA"},
        {2, "1: Flight 1 card"},
        {2, "2: Flight 2 card"},
        {2, pageOf("Knee board RFX.FLA") + ": Knee board"},
        {2, pageOf("Flight 1 route RFX.FLA") + ": Flight 1"},
        {2, pageOf("Flight 2 route RFX.FLA") + ": Flight 2"},
        {2, pageOf("Mission time line RFX.FLA") + ": Time line"},
        {2, pageOf("Summary Fuel Usage Report RFX.FLA") + ": Summary Fuel Usage Report"},
        {2, pageOf("Detailed Fuel Usage Report RFX.FLA") + ": Detailed Fuel Usage Report"},
        {2, pageOf("Timing Report RFX.FLA") + ": Timing Report"},
        {1, std::to_string(one.size() + 1) + ": SQUAD1.CAM: The Juvats led by Maj. Kowalski are fighting in Korea."},
        {2, std::to_string(one.size() + 1) + ": Flight 1 card"},
        // A card too tall for its page goes on over the next one.
        {2, pageOf("Flight 2: ", one.size()) + ": Flight 2 card"},
        {2, pageOf("Knee board SQUAD1.CAM") + ": Knee board"},
        {2, pageOf("Flight 1 route SQUAD1.CAM") + ": Flight 1"},
        {2, pageOf("Flight 2 route SQUAD1.CAM") + ": Flight 2"},
        {2, pageOf("Mission time line SQUAD1.CAM") + ": Time line"},
        {2, pageOf("Summary Fuel Usage Report SQUAD1.CAM") + ": Summary Fuel Usage Report"},
        {2, pageOf("Detailed Fuel Usage Report SQUAD1.CAM") + ": Detailed Fuel Usage Report"},
        {2, pageOf("Timing Report SQUAD1.CAM") + ": Timing Report"},
    };
    EXPECT_EQ(items, expected) << outline;
}

TEST_F(Briefing, PagesHoldTheReportsNumbers) {
    RedFlag();
    std::vector<std::string> pages = PdfPages(dir + "/RFX.FLA");
    // The two flights' cards come first; the card test reads them.
    ASSERT_GE(pages.size(), 2u);
    pages.erase(pages.begin(), pages.begin() + 2);
    ASSERT_GE(pages.size(), 4u);
    // Knee board: the printed sheet's lines (its first line carries the clock time).
    Outcome sheet = Run("--knee-board " + dir + "/RFX.FLA");
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    std::vector<std::string> lines = Split(Squeezed(sheet.out), '\n');
    int checked = 0;
    for (const std::string& line : lines) {
        std::string l = line;
        l.erase(std::remove(l.begin(), l.end(), '\f'), l.end());
        if (!l.empty() && l.front() == ' ') l.erase(0, 1);
        if (l.empty() || Has(l, "Knee Board Sheet for")) continue;
        EXPECT_TRUE(Has(pages[0], l)) << "knee board line: " << l;
        ++checked;
    }
    EXPECT_GE(checked, 10);
    EXPECT_TRUE(Has(pages[0], "Flight 1: Alt: 8000 8000"));
    EXPECT_TRUE(Has(pages[0], "Dist: 100 50"));

    // Flight 1: waypoints with action letter and arrival, legs in miles, fuel on arrival
    // 6950 - 1708 and 6950 - 1708 - 818.
    const std::string& f1 = pages[1];
    for (const char* text : {"Flight 1 route", "0 T 0:00", "1 B 13:20", "2 L 19:20", "100 mi", "50 mi",
                             "F-16 #1", "5242", "4424", "This plane has plenty of fuel for its flight."})
        EXPECT_TRUE(Has(f1, text)) << text << "\n" << f1;
    // Flight 2: only its F-16 (aircraft 2); 879 lb left after the first leg, 3380 short at the end.
    // Its landing at 5400 s is past the hour: H:MM:SS on the route page.
    const std::string& f2 = pages[2];
    for (const char* text : {"Flight 2 route", "0 T 0:00", "1 P 45:00", "2 L 1:30:00", "300 mi", "F-16 #2", "879", "-3380",
                             "***THIS PLANE DOES NOT HAVE ENOUGH FUEL!***",
                             "Additional Fuel Tanks (Underwing Pair as a minimum) should be loaded.",
                             // 879 lb at waypoint 1 burnt evenly over 879 + 3380 lb of the 300 miles:
                             // empty 62 miles on, marked on the map.
                             "Fuel runs out on the leg to waypoint 2, about 62 mi after waypoint 1",
                             "F-16 #2 out of fuel", "Flight model HiFi/Complex, efficiency factor 5"})
        EXPECT_TRUE(Has(f2, text)) << text << "\n" << f2;
    EXPECT_FALSE(Has(f2, "F-16 #1"));
    // Time line: every arrival, and the arrival groups in the timing report's order.
    const std::string& t = pages[3];
    for (const char* text : {"wp1 13:20", "wp2 19:20", "wp1 45:00", "wp2 90:00",
                             "G1 0:00 Flight 1 WP 0 T, 0:00 Flight 2 WP 0 T", "13:20 Flight 1 WP 1 B"})
        EXPECT_TRUE(Has(t, text)) << text << "\n" << t;
    // The reports follow as text, the box characters as they are.
    EXPECT_TRUE(Has(pages[4], "Summary Fuel Usage Report"));
    EXPECT_TRUE(Has(pages[4], "Flight model HiFi/Complex, efficiency factor 5"));
    EXPECT_TRUE(Has(f1, "Flight model HiFi/Complex, efficiency factor 5"));
    EXPECT_FALSE(Has(f1, "out of fuel"));
    // Each route map shows the other flight beneath, named with its aircraft, and the key of the
    // action letters with the actions' names; both maps at one scale, whose bar is as long on
    // both pages. The timing report keeps its own key on its page.
    EXPECT_TRUE(Has(f1, "Flight 2: 1 F-16, 1 type 7")) << f1;
    EXPECT_TRUE(Has(f2, "Flight 1: 1 F-16")) << f2;
    for (const std::string* page : {&f1, &f2}) {
        EXPECT_TRUE(Has(Squeezed(*page), "Key: A ANTISHIP, B BOMB, C CAS, D S & D, E ESCORT, H SEADSHIP, I INTERCEPT,"))
            << *page;
        EXPECT_FALSE(Has(*page, "seadsHip")) << *page;
        EXPECT_TRUE(Has(*page, "miles, on every route map of RFX.FLA")) << *page;
    }
    // The routes are the PDF's pages 4 and 5, after the two cards and the knee board.
    const std::string boxes = Tool("pdftotext -bbox -f 4 -l 5 " + dir + "/brief.pdf -");
    std::vector<std::string> barEnds;  // where the bar's text starts: the bar's length
    for (size_t at = boxes.find(">miles,<"); at != std::string::npos; at = boxes.find(">miles,<", at + 1)) {
        size_t word = boxes.rfind("<word ", at);
        barEnds.push_back(boxes.substr(word, boxes.find(" yMin", word) - word));
    }
    ASSERT_EQ(barEnds.size(), 2u) << boxes;
    EXPECT_EQ(barEnds[0], barEnds[1]);
    EXPECT_EQ(f1.substr(f1.find(" miles, on every") - 4, 4), f2.substr(f2.find(" miles, on every") - 4, 4));
    // 6950 lb: 6950 / 267 + 1 = 27 characters of the bar.
    std::string bar;
    for (int i = 0; i < 27; ++i) bar += "▒";
    EXPECT_TRUE(Has(pages[4], "Fuel Loaded :" + bar + " 6950")) << pages[4];
}

// Three flights whose nine waypoints come 16 s apart (78 map units, 2 miles at 450 mph) and one
// flight of two hours with nine clean F-16s, every one short with a two-line verdict: the time
// line crowds its marks at the start of the axis, the ladder is taller than the map leaves room
// for. The groups by the timing report's rule: G1 the four starts, G2 to G9 the three flights'
// waypoints 1 to 8, G10 to G12 the long flight's.
TEST_F(Briefing, CrowdedTimeLineStaysOnThePage) {
    Crowded();
    for (const char* paper : {"a4", "letter"}) {
        std::vector<std::string> pages = PdfPages(std::string("--paper ") + paper + " " + dir + "/SQUAD4.CAM");
        ASSERT_GE(pages.size(), 10u);
        // Groups too close to be named one by one share one label over their spans.
        size_t line = 0;
        while (line + 1 < pages.size() && !Has(pages[line], "Mission time line SQUAD4.CAM")) ++line;
        EXPECT_TRUE(Has(pages[line], "G1–G9")) << pages[line];
        EXPECT_TRUE(Has(pages[line], "G10")) << pages[line];
        // Every word of every page inside the margins (36 pt), the footer's below the bottom one.
        std::string boxes = Tool("pdftotext -bbox " + dir + "/brief.pdf -");
        auto attr = [](const std::string& tag, const std::string& name) {
            size_t at = tag.find(" " + name + "=\"");
            return at == std::string::npos ? -1.0 : std::stod(tag.substr(at + name.size() + 3));
        };
        size_t checked = 0;
        double width = 0, height = 0;
        for (size_t at = boxes.find('<'); at != std::string::npos; at = boxes.find('<', at + 1)) {
            size_t close = boxes.find('>', at);
            const std::string tag = boxes.substr(at, close - at);
            if (tag.rfind("<page ", 0) == 0) {
                width = attr(tag, "width"), height = attr(tag, "height");
                ++checked;
            } else if (tag.rfind("<word ", 0) == 0) {
                const std::string where = std::string(paper) + " page " + std::to_string(checked) + ": " +
                                          boxes.substr(close + 1, boxes.find('<', close) - close - 1);
                EXPECT_GE(attr(tag, "xMin"), 36 - 1) << where;
                EXPECT_LE(attr(tag, "xMax"), width - 36 + 1) << where;
                if (attr(tag, "yMin") < height - 30) {
                    EXPECT_LE(attr(tag, "yMax"), height - 36 + 1) << where;
                }
            }
        }
        EXPECT_EQ(checked, pages.size());
    }
}

// Words of a PDF page as pdftotext -bbox gives them.
struct Word {
    double x0, y0, x1, y1;
    std::string text;
};

// Extreme but readable: a flight at 1510 mph, where the fuel model's speed factor nears zero,
// with 127 stores (eight legs of 577 miles, fuel left in the hundred millions below zero:
// nine digits and a sign), and a flight at 1 mph
// (three legs of 365 to 667 miles: about 1445 hours). The ladder's numbers are shortened to
// their cells and the time line's ticks grow with the span: no two words overlap.
TEST_F(Briefing, ExtremeMissionsStayReadable) {
    MissionDesc m;
    FlightDesc fast;
    fast.types = {3};
    for (int w = 0; w < 9; ++w) fast.waypoints.push_back({w % 2 ? 31000 : 1000, 1000 + 3000 * w, 100, w ? 1510 : 0, w ? 1 : 9});
    FlightDesc slow;
    slow.types = {3};
    slow.waypoints = {{1000, 1000, 0, 0, 9}, {20000, 1000, 100, 1, 1}, {30000, 20000, 100, 1, 7}, {1000, 1000, 0, 1, 5}};
    m.flights = {fast, slow};
    LoadoutDesc heavy;
    heavy.slot[10] = 127;  // the most stores a slot holds: about 270,000 lb at take-off
    m.loadouts = {heavy, LoadoutDesc{}};
    Put("EXTREME.FLA", RedFlagBytes(m, true));
    std::vector<std::string> pages = PdfPages(dir + "/EXTREME.FLA");
    ASSERT_GE(pages.size(), 4u);
    const std::string boxes = Tool("pdftotext -bbox " + dir + "/brief.pdf -");
    std::vector<std::vector<Word>> words;
    auto attr = [](const std::string& tag, const std::string& name) {
        size_t at = tag.find(" " + name + "=\"");
        return at == std::string::npos ? -1.0 : std::stod(tag.substr(at + name.size() + 3));
    };
    for (size_t at = boxes.find('<'); at != std::string::npos; at = boxes.find('<', at + 1)) {
        size_t close = boxes.find('>', at);
        const std::string tag = boxes.substr(at, close - at);
        if (tag.rfind("<page ", 0) == 0) words.emplace_back();
        if (tag.rfind("<word ", 0) == 0)
            words.back().push_back({attr(tag, "xMin"), attr(tag, "yMin"), attr(tag, "xMax"), attr(tag, "yMax"),
                                    boxes.substr(close + 1, boxes.find('<', close) - close - 1)});
    }
    auto noOverlap = [](const std::vector<Word>& ws, double from, double to, const std::string& where) {
        for (size_t i = 0; i < ws.size(); ++i)
            for (size_t k = i + 1; k < ws.size(); ++k) {
                const Word &a = ws[i], &b = ws[k];
                if (a.y0 < from || a.y1 > to || b.y0 < from || b.y1 > to) continue;
                const bool overlap = a.x0 < b.x1 - 0.5 && b.x0 < a.x1 - 0.5 && a.y0 < b.y1 - 0.5 && b.y0 < a.y1 - 0.5;
                EXPECT_FALSE(overlap) << where << ": " << a.text << " and " << b.text;
            }
    };
    auto yOf = [](const std::vector<Word>& ws, const std::string& text) {
        for (const Word& w : ws)
            if (w.text == text) return w.y0;
        return -1.0;
    };
    auto pageOf = [&](const std::string& title) {
        for (size_t k = 0; k < pages.size(); ++k)
            if (Has(pages[k], title)) return k;
        ADD_FAILURE() << "no page " << title;
        return size_t{0};
    };
    // Flight 1's ladder, from its heading down; every cell's number is shown, shortened.
    const size_t route = pageOf("Flight 1 route EXTREME.FLA");
    const double ladder = yOf(words[route], "remaining");
    ASSERT_GT(ladder, 0);
    noOverlap(words[route], ladder, 1e9, "the ladder");
    // 6950 lb burnt evenly over a first leg of 577 miles that takes some hundred million: dry
    // a few hundredths of a mile out, which is no whole mile.
    EXPECT_TRUE(Has(pages[route], "Fuel runs out on the leg to waypoint 1, as soon as it leaves waypoint 0")) << pages[route];
    // The numbers of the row keep apart by at least the gutter between two cells (4 pt).
    std::vector<Word> cells;
    for (const Word& w : words[route])
        if (w.y0 > ladder && w.text.size() > 1 && w.text[0] == '-' && std::isdigit(static_cast<unsigned char>(w.text[1])))
            cells.push_back(w);
    ASSERT_EQ(cells.size(), 8u) << pages[route];
    std::sort(cells.begin(), cells.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
    for (size_t i = 1; i < cells.size(); ++i) EXPECT_GE(cells[i].x0 - cells[i - 1].x1, 4) << cells[i - 1].text << " " << cells[i].text;
    // The time line's axis: a few ticks, in hours, none over another.
    const size_t line = pageOf("Mission time line EXTREME.FLA");
    const std::string& t = pages[line];
    const double list = yOf(words[line], "groups");  // the heading of the arrival groups
    ASSERT_GT(list, 0);
    noOverlap(words[line], list - 40, list, "the time axis");
    size_t ticks = 0;
    for (const Word& w : words[line])
        if (w.y0 > list - 40 && w.y1 < list && w.text == "h") ++ticks;
    EXPECT_GE(ticks, 3u) << t;
    EXPECT_LE(ticks, 11u) << t;
}

TEST_F(Briefing, JsonHasFuelRemainingFuelToFinishAndFirstShortWaypoint) {
    RedFlag();
    Outcome r = Run("--json " + dir + "/RFX.FLA");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json doc = nlohmann::json::parse(r.out);
    const auto& a1 = doc["flights"][0]["aircraft"][0];
    EXPECT_EQ(a1["legs"][0]["fuelRemaining"], 5242);
    EXPECT_EQ(a1["legs"][1]["fuelRemaining"], 4424);
    // What the route still burns after each waypoint: the second leg's 818, then nothing.
    EXPECT_EQ(a1["legs"][0]["fuelToFinish"], 818);
    EXPECT_EQ(a1["legs"][1]["fuelToFinish"], 0);
    EXPECT_TRUE(a1["firstShortWaypoint"].is_null());
    const auto& a2 = doc["flights"][1]["aircraft"][1];
    EXPECT_EQ(a2["legs"][0]["fuelRemaining"], 879);
    EXPECT_EQ(a2["legs"][1]["fuelRemaining"], -3380);
    EXPECT_EQ(a2["legs"][0]["fuelToFinish"], 4259);
    EXPECT_EQ(a2["legs"][1]["fuelToFinish"], 0);
    EXPECT_EQ(a2["firstShortWaypoint"], 2);
    EXPECT_FALSE(doc["flights"][1]["aircraft"][0].contains("firstShortWaypoint"));  // not an F-16
    // Home direct from waypoint 1 is the last leg again (818 and 4259 lb): 5242 - 818 spare for
    // the first F-16, which can turn there; 879 - 4259 for the second, which cannot. The landing
    // itself has no figure.
    EXPECT_EQ(a1["legs"][0]["fuelHome"], 818);
    EXPECT_EQ(a1["legs"][0]["spareHome"], 4424);
    EXPECT_TRUE(a1["legs"][1]["fuelHome"].is_null());
    EXPECT_TRUE(a1["legs"][1]["spareHome"].is_null());
    EXPECT_EQ(a1["lastTurnBack"], 1);
    EXPECT_EQ(a2["legs"][0]["fuelHome"], 4259);
    EXPECT_EQ(a2["legs"][0]["spareHome"], -3380);
    EXPECT_TRUE(a2["lastTurnBack"].is_null());
    // The detailed report's running totals are the same fuel: 1708 + 818, and 6071 + 4259.
    Outcome detailed = Run("--kind detailed " + dir + "/RFX.FLA");
    EXPECT_TRUE(Has(Squeezed(detailed.out), "Fuel Required : 818 lbs. Fuel Total: 2526 lbs.")) << detailed.out;
    EXPECT_TRUE(Has(Squeezed(detailed.out), "Fuel Required : 4259 lbs. Fuel Total: 10330 lbs.")) << detailed.out;
}

TEST_F(Briefing, SeveralFilesOneBad) {
    RedFlag();
    RedFlag("RFY.FLA");
    Put("BAD.FLA", std::string(100, '\0'));
    const std::string files = dir + "/RFX.FLA " + dir + "/BAD.FLA " + dir + "/RFY.FLA";
    Outcome r = Run("--json " + files);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "BAD.FLA: 100 bytes is the size of no mission file")) << r.err;
    std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 3u) << r.out;  // two documents, each ended by a line feed
    EXPECT_TRUE(lines[2].empty());
    // Each line is the document a JSON library writes for it, and the one-file document's data.
    EXPECT_EQ(lines[0], nlohmann::json::parse(lines[0]).dump());
    EXPECT_EQ(nlohmann::json::parse(lines[0]), nlohmann::json::parse(Run("--json " + dir + "/RFX.FLA").out));
    EXPECT_EQ(nlohmann::json::parse(lines[0])["file"], "RFX.FLA");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["file"], "RFY.FLA");

    // Text: the two reports with a form feed between them.
    Outcome one = Run(dir + "/RFX.FLA"), two = Run(dir + "/RFY.FLA");
    Outcome text = Run(files);
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, one.out + "\f" + two.out);

    // PDF: the good missions only; none at all when every file is bad.
    Outcome pdf = Run("--pdf " + files);
    EXPECT_EQ(pdf.status, 1);
    Put("two.pdf", pdf.out);
    EXPECT_TRUE(Has(Tool("pdfinfo " + dir + "/two.pdf"), "Pages:")) << pdf.err;
    Outcome none = Run("--pdf " + dir + "/BAD.FLA " + dir + "/NOSUCH.FLA");
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.empty());
    EXPECT_TRUE(Has(none.err, "NOSUCH.FLA: no such file")) << none.err;
}

// A campaign without its .MTV still gets its briefing, the knee board page saying what is
// missing; the sheet's printer stream and the detailed report keep refusing it.
TEST_F(Briefing, MissingMissionTextStillBriefs) {
    Campaign("SQUAD2");
    std::filesystem::remove(dir + "/SQUAD2.MTV");
    const std::string file = dir + "/SQUAD2.CAM";
    Outcome pdf = Run("--pdf " + file);
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_FALSE(Has(pdf.err, "SQUAD2.MTV")) << pdf.err;
    Put("brief.pdf", pdf.out);
    std::string text = Squeezed(Tool("pdftotext -layout " + dir + "/brief.pdf -"));
    EXPECT_TRUE(Has(text, "The mission text file SQUAD2.MTV is missing: the sheet has no mission text.")) << text;
    EXPECT_TRUE(Has(text, "The Mission:")) << text;
    Outcome png = Run("--png " + file);
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.out.substr(0, 4), "\x89PNG");
    for (const std::string& args : {"--knee-board " + file, "--kind detailed " + file}) {
        Outcome r = Run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_TRUE(Has(r.err, "SQUAD2.MTV: no such file")) << args << ": " << r.err;
    }
}

// A Red Flag template is never asked for pilots: --pilots is passed over (the sheet's blank
// rows) and the mission is drawn, though no squad file goes with its name.
TEST_F(Briefing, TemplateTakesNoPilots) {
    MissionDesc m;
    FlightDesc f;
    f.types = {3, 3};
    f.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 4}};
    m.flights = {f};
    m.loadouts = {LoadoutDesc{}, LoadoutDesc{}};
    Put("MISSION1.KFM", RedFlagBytes(m, false));
    const std::string file = dir + "/MISSION1.KFM";
    Outcome sheet = Run("--knee-board --pilots " + file);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_TRUE(Has(sheet.out, "     Flt  1: Lead:" + std::string(15, '_') + "|" + std::string(15, '_') + "|" +
                                   std::string(12, '_') + "| |___| |___|")) << sheet.out;
    EXPECT_TRUE(Has(sheet.out, "             Wg.1:" + std::string(15, '_') + "|")) << sheet.out;
    for (const char* form : {"--pdf", "--png"}) {
        Outcome r = Run(std::string(form) + " --pilots " + file);
        EXPECT_EQ(r.status, 0) << form << ": " << r.err;
        EXPECT_FALSE(r.out.empty()) << form;
    }
}

TEST_F(Briefing, PngIsAPortraitKneeBoard) {
    Campaign();
    Outcome r = Run("--png --pilots " + dir + "/SQUAD1.CAM");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GE(r.out.size(), 24u);
    EXPECT_EQ(r.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(r.out[at + i]);
        return v;
    };
    EXPECT_EQ(r.out.substr(12, 4), "IHDR");
    uint32_t width = be32(16), height = be32(20);
    EXPECT_GE(height, 1200u);
    EXPECT_GT(height, width);
}

// The kinds of mission whose PDF used to abort now and then under load (cairo's caches reset
// while pango's font thread still held fonts): a campaign without flights and a Red Flag
// mission of one 1-mile leg, four loops at once. Every run ends well with a whole PDF.
TEST_F(Briefing, PdfNeverAbortsUnderLoad) {
    Put("SQUAD7.CAM", CampaignBytes(MissionDesc{}));
    SquadDesc sq;
    sq.theatre = "Korea";
    sq.leader = "KOWALSKI";
    Put("SQUAD7.SQU", SquadBytes(sq));
    Put("SQUAD7.MTV", TextFileBytes({"Nothing to fly."}));
    MissionDesc one;
    FlightDesc f;
    f.types = {3};
    f.waypoints = {{1000, 1000, 100, 0, 9}, {1052, 1000, 100, 450, 5}};
    one.flights = {f};
    one.loadouts = {LoadoutDesc{}};
    Put("ONE.FLA", RedFlagBytes(one, true));
    const std::string exe = TP_REPORT_EXE;
    const std::string loop = "for i in $(seq 50); do for m in SQUAD7.CAM ONE.FLA; do " + exe +
                             " --pdf $m >out.$k 2>/dev/null; s=$?; "
                             "if [ $s -ne 0 ] || [ \"$(tail -c 6 out.$k | tr -d '\\r\\n')\" != '%%EOF' ]; then "
                             "echo \"$m status $s\"; fi; done; done";
    std::string failures =
        Tool("cd " + dir + " && for k in 1 2 3 4; do (" + loop + ") & done; wait");
    EXPECT_EQ(failures, "") << "runs that failed of 400";
}

TEST_F(Briefing, PaperAndRefusals) {
    RedFlag();
    const std::string file = dir + "/RFX.FLA";
    Put("papersize", "# the system's paper\n\n  letter\n");
    struct Case {
        std::string env, args, size;
    } cases[] = {
        {"PAPERSIZE=letter", "", "612 x 792"},
        {"PAPERSIZE=letter", "--paper a4", "595.276 x 841.89"},
        {"PAPERSIZE=a4", "--paper Letter", "612 x 792"},
        {"PAPERSIZE=letter", "--paper A4", "595.276 x 841.89"},
        {"PAPERSIZE= PAPERCONF=" + dir + "/papersize", "", "612 x 792"},
        {"PAPERSIZE= PAPERCONF=" + dir + "/nosuch", "", "595.276 x 841.89"},
    };
    for (const Case& c : cases) {
        Outcome r = Run("--pdf " + c.args + " " + file, c.env);
        ASSERT_EQ(r.status, 0) << r.err;
        Put("paper.pdf", r.out);
        EXPECT_TRUE(Has(Squeezed(Tool("pdfinfo " + dir + "/paper.pdf")), "Page size: " + c.size + " pts")) << c.env << c.args;
    }
    // A PDF to a terminal is refused with a hint; standard output is a terminal under script.
    std::string cmd = "script -qec '" + std::string(TP_REPORT_EXE) + " --pdf " + file + " 2>&1' /dev/null";
    std::string shown = Tool(cmd + "; echo status=$?");
    EXPECT_TRUE(Has(shown, "redirect")) << shown;
    EXPECT_TRUE(Has(shown, "status=2")) << shown;
    EXPECT_FALSE(Has(shown, "%PDF"));

    // Without its fonts the briefing says which are missing and writes nothing.
    Put("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + dir + "/fc</cachedir></fontconfig>\n");
    Outcome fonts = Run("--pdf " + file, "FONTCONFIG_FILE=" + dir + "/fonts.conf");
    EXPECT_EQ(fonts.status, 1);
    EXPECT_TRUE(fonts.out.empty());
    EXPECT_TRUE(Has(fonts.err, "DejaVu Sans Mono")) << fonts.err;
    EXPECT_TRUE(Has(fonts.err, "fonts-dejavu-core")) << fonts.err;

    // Without the drawing module beside it, tankplot-report says what is missing.
    std::filesystem::copy_file(TP_REPORT_EXE, dir + "/tankplot-report");
    std::string alone = Tool("cd " + dir + " && ./tankplot-report --pdf RFX.FLA 2>&1 >/dev/null; echo status=$?");
    EXPECT_TRUE(Has(alone, "the drawing module tankplot-briefing.so is not installed")) << alone;
    EXPECT_TRUE(Has(alone, "status=1")) << alone;

    for (const std::string& args : {"--paper a3 --pdf " + file, "--paper a4 " + file, "--png " + file + " " + file,
                                    "--pdf --json " + file}) {
        Outcome r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

}  // namespace
