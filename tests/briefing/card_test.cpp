// The knee board cards of the briefing, read back from tankplot-report's PDF with pdftotext;
// the PNG card of one flight. Expected figures are worked out from the fuel model's rules.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "briefing_fixture.h"

using namespace gamefile;
using namespace briefing_test;

namespace {

using Outcome = CommandOutcome;

// The text as one line: wrapped sentences compare whole.
std::string Joined(std::string s) {
    for (char& c : s)
        if (c == '\n') c = ' ';
    return Squeezed(s);
}

uint32_t Be32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

class Card : public BriefingDirTest {
protected:
    void Squad(const std::string& name) {
        SquadDesc s;
        s.theatre = "Korea";
        s.rank = 2;
        s.leader = "KOWALSKI";
        s.leaderCallSign = "Hammer";
        s.pilots = {{"REYES", "Dagger", 90, 0}, {"OKAFOR", "Sparky", 70, 1}, {"BRANDT", "Tex", 80, 0}};
        Put(name, SquadBytes(s));
    }
    // The Red Flag mission of the shared fixture, with its squad.
    void RedFlag() {
        Put("REDFLX.FLA", RedFlagBytes(RedFlagMission(), true));
        Squad("REDFLX.SQU");
    }
    // The text of the PDF's first `count` pages, one string a page.
    std::vector<std::string> Cards(const std::string& args, int count) {
        Outcome r = Run("--pdf " + args);
        EXPECT_EQ(r.status, 0) << r.err;
        Put("brief.pdf", r.out);
        std::vector<std::string> pages;
        for (int p = 1; p <= count; ++p)
            pages.push_back(Squeezed(Tool("pdftotext -layout -f " + std::to_string(p) + " -l " + std::to_string(p) + " " +
                                          dir + "/brief.pdf -")));
        return pages;
    }
};

// Each row: the waypoint, its action, altitude, leg miles, arrival, then per F-16 the fuel on
// arrival; below it the speed, the leg's time and per F-16 the fuel to finish (the route's
// total less the running total there). The start holds the load and the route's whole fuel.
TEST_F(Card, RedFlagFiguresAndVerdicts) {
    RedFlag();
    std::vector<std::string> cards = Cards(dir + "/REDFLX.FLA", 3);
    const std::string& c1 = cards[0];
    for (const char* line : {"REDFLX.FLA • knee board card", "Flight 1: 1 F-16",
                             "Fuel figures: flight model HiFi/Complex, efficiency factor 5",
                             "\n0 TAKEOFF 8000 0:00 6950\nstart 2526\n",
                             "\n1 BOMB 8000 100 13:20 5242\n450 13:20 818\n",
                             "\n2 LAND 8000 50 19:20 4424\n500 6:00 0\n"})
        EXPECT_TRUE(Has(c1, line)) << line << "\n" << c1;
    // 6950 - 2526 = 4424 left: above 2500, plenty.
    EXPECT_TRUE(Has(Joined(c1), "The F-16 lands with fuel to spare")) << c1;
    EXPECT_TRUE(Has(Joined(c1), "plenty F-16 #1: lands with 4424 lb (needs 2526 lb, carries 6950).")) << c1;

    // Flight 2: only its F-16 has fuel figures. 6950 - 6071 = 879 at waypoint 1, -3380 at the
    // end; 879 of the second leg's 4259 lb last 879 / 4259 of its 300 miles: 62 miles.
    const std::string& c2 = cards[1];
    for (const char* line : {"Flight 2: 2 aircraft, 1 F-16", "Aircraft #1 type 7, #2 F-16",
                             "\n0 LOITER 0 0:00 6950\nstart 10330\n",
                             "\n1 CAP 0 300 45:00 879\n400 45:00 4259\n",
                             "\n2 LAND 0 300 90:00 -3380\n400 45:00 0\n"})
        EXPECT_TRUE(Has(c2, line)) << line << "\n" << c2;
    const std::string v2 = Joined(c2);
    EXPECT_TRUE(Has(v2, "F-16 #2 runs dry on the leg to waypoint 2, 3380 lb short")) << v2;
    EXPECT_TRUE(Has(v2, "not enough F-16 #2: runs dry on the leg to waypoint 2, about 62 mi after waypoint 1; "
                        "3380 lb short (needs 10330 lb, carries 6950).")) << v2;
    // 10330 lb is above 9110 and up to 12278: the wing pair, in the summary report's words.
    EXPECT_TRUE(Has(v2, "Additional Fuel Tanks (Underwing Pair as a minimum) should be loaded.")) << v2;
    EXPECT_FALSE(Has(c2, "F-16 #1")) << c2;
    // The knee board sheet follows the cards.
    EXPECT_TRUE(Has(cards[2], "Knee board REDFLX.FLA")) << cards[2];
}

// A clean F-16 whose first leg, 600 miles at 450 mph and 8000 ft, burns 10246 lb of its 6950:
// dry 6950 / 10246 of the way, 407 miles after the start; 100 miles more burn 1127.
TEST_F(Card, ShortOnTheFirstLeg) {
    MissionDesc m;
    FlightDesc f;
    f.types = {3};
    f.waypoints = {{0, 0, 80, 0, 9}, {31200, 0, 80, 450, 4}, {31200, 5200, 80, 450, 5}};
    m.flights = {f};
    m.loadouts = {LoadoutDesc{}};
    Put("FARAWY.FLA", RedFlagBytes(m, true));
    const std::string c = Cards(dir + "/FARAWY.FLA", 1)[0];
    EXPECT_TRUE(Has(c, "\n1 BOMB 8000 600 80:00 -3296\n450 80:00 1127\n")) << c;
    const std::string v = Joined(c);
    EXPECT_TRUE(Has(v, "F-16 #1 runs dry on the leg to waypoint 1, 4423 lb short")) << v;
    EXPECT_TRUE(Has(v, "F-16 #1: runs dry on the leg to waypoint 1, about 407 mi after the start; 4423 lb short "
                       "(needs 11373 lb, carries 6950).")) << v;
}

// A campaign of clean F-16s and one with a centerline tank (drag 52, 24063 lb, 9110 lb of
// fuel) on a third leg of 112 miles home at 350 mph (1152 s) at 4000 ft average.
TEST_F(Card, CampaignFiguresForEachF16) {
    MissionDesc m;
    FlightDesc f1;
    f1.types = {3, 3};
    f1.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 4}, {5200, 2600, 80, 500, 1}, {0, 0, 0, 350, 5}};
    FlightDesc f2;
    f2.types = {3};
    f2.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 5}};
    m.flights = {f1, f2};
    LoadoutDesc centerline;
    centerline.slot[21] = 1;
    m.loadouts = {LoadoutDesc{}, centerline, LoadoutDesc{}};
    Put("SQUAD3.CAM", CampaignBytes(m));
    Squad("SQUAD3.SQU");
    Put("SQUAD3.MTV", TextFileBytes({"Bomb the depot."}));
    std::vector<std::string> cards = Cards(dir + "/SQUAD3.CAM", 2);
    const std::string& c = cards[0];
    // Clean: 1708, 818, 1742 lb, 4268 in all. Centerline: 1844, 906, 1931, 4681 in all.
    for (const char* line : {"Flight 1: 2 F-16s", "The Juvats led by Maj. Kowalski",
                             "\n0 TAKEOFF 8000 0:00 6950 9110\nstart 4268 4681\n",
                             "\n1 BOMB 8000 100 13:20 5242 7266\n450 13:20 2560 2837\n",
                             "\n2 CAP 8000 50 19:20 4424 6360\n500 6:00 1742 1931\n",
                             "\n3 LAND 0 112 38:32 2682 4429\n350 19:12 0 0\n"})
        EXPECT_TRUE(Has(c, line)) << line << "\n" << c;
    const std::string v = Joined(c);
    EXPECT_TRUE(Has(v, "Every F-16 lands with fuel to spare")) << v;
    EXPECT_TRUE(Has(v, "plenty F-16 #1: lands with 2682 lb (needs 4268 lb, carries 6950).")) << v;
    EXPECT_TRUE(Has(v, "plenty F-16 #2: lands with 4429 lb (needs 4681 lb, carries 9110).")) << v;
    EXPECT_TRUE(Has(cards[1], "\n1 LAND 8000 100 13:20 5242\n450 13:20 0\n")) << cards[1];

    // Another flight model and factor: named on the card, and its figures (1708 x 0.8 = 1366
    // at factor 5; 1366 x 0.95 = 1298 at factor 10).
    cards = Cards("--model simplified --efficiency 10 " + dir + "/SQUAD3.CAM", 2);
    EXPECT_TRUE(Has(cards[1], "Fuel figures: flight model Simplified, efficiency factor 10")) << cards[1];
    EXPECT_TRUE(Has(cards[1], "\n1 LAND 8000 100 13:20 5652\n450 13:20 0\n")) << cards[1];
}

// The squad's pilots, in the order the knee board sheet takes them (leader, then records whose
// status values qualify: Reyes, not Okafor, then Brandt), go to the F-16s in running order;
// the aggressor of flight 2 gets none. The sheet page keeps its own rule: pilot j for the
// j-th aircraft, so there the aggressor takes Reyes and the F-16 Brandt.
TEST_F(Card, PilotsGoToF16sOnly) {
    RedFlag();
    std::vector<std::string> cards = Cards("--pilots " + dir + "/REDFLX.FLA", 3);
    EXPECT_TRUE(Has(Joined(cards[0]), "F-16 #1 Hammer (Kowalski): lands with")) << cards[0];
    EXPECT_TRUE(Has(Joined(cards[1]), "F-16 #2 Dagger (Reyes): runs dry")) << cards[1];
    EXPECT_FALSE(Has(cards[1], "Tex")) << cards[1];
    EXPECT_TRUE(Has(cards[2], "Wg.1: Tex | Brandt")) << cards[2];
    EXPECT_TRUE(Has(cards[2], "Flt 2: Lead: Dagger | Reyes")) << cards[2];
    // Without --pilots no names at all.
    cards = Cards(dir + "/REDFLX.FLA", 2);
    EXPECT_FALSE(Has(cards[0] + cards[1], "Hammer"));
}

TEST_F(Card, PngIsTheCardOfOneFlight) {
    RedFlag();
    const std::string file = dir + "/REDFLX.FLA";
    Outcome one = Run("--png " + file), first = Run("--png --flight 1 " + file), second = Run("--png --flight 2 " + file);
    for (const Outcome* r : {&one, &first, &second}) {
        ASSERT_EQ(r->status, 0) << r->err;
        ASSERT_GE(r->out.size(), 24u);
        EXPECT_EQ(r->out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(Be32(r->out, 16), 1240u);  // A4's width at 150 dots per inch
        EXPECT_EQ(Be32(r->out, 20), 1754u);
    }
    EXPECT_EQ(one.out, first.out);  // flight 1 by default
    EXPECT_NE(first.out, second.out);

    // A card too long for A4 makes a taller image, not smaller type: a campaign flight of nine
    // waypoints and nine F-16s, eight loads (the ninth takes the eighth's).
    MissionDesc m;
    FlightDesc f;
    f.types = std::vector<int>(9, 3);
    for (int w = 0; w < 9; ++w) f.waypoints.push_back({1000 + 700 * w, 1000 + 300 * (w % 3), 100, w ? 450 : 0, w ? 4 : 9});
    m.flights = {f};
    for (int a = 0; a < 8; ++a) {
        LoadoutDesc l;
        l.slot[2] = a;
        m.loadouts.push_back(l);
    }
    Put("SQUAD8.CAM", CampaignBytes(m));
    Squad("SQUAD8.SQU");
    Put("SQUAD8.MTV", TextFileBytes({"Nine."}));
    Outcome big = Run("--png " + dir + "/SQUAD8.CAM");
    ASSERT_EQ(big.status, 0) << big.err;
    EXPECT_EQ(Be32(big.out, 16), 1240u);
    EXPECT_GT(Be32(big.out, 20), 1754u);
}

TEST_F(Card, FlightErrors) {
    RedFlag();
    Put("SQUAD7.CAM", CampaignBytes(MissionDesc{}));
    Squad("SQUAD7.SQU");
    Put("SQUAD7.MTV", TextFileBytes({"Nothing."}));
    struct Case {
        std::string args, message;
    } cases[] = {
        {"--png --flight 3 REDFLX.FLA", "REDFLX.FLA has no flight 3: its flights are 1 and 2"},
        {"--png --flight 10 REDFLX.FLA", "REDFLX.FLA has no flight 10: its flights are 1 and 2"},
        {"--png --flight 99 REDFLX.FLA", "REDFLX.FLA has no flight 99: its flights are 1 and 2"},
        {"--png --flight 100 REDFLX.FLA", "--flight takes a flight number, not '100'"},
        {"--png SQUAD7.CAM", "SQUAD7.CAM has no flight 1: it has no flights"},
        {"--png --flight 0 REDFLX.FLA", "--flight takes a flight number, not '0'"},
        {"--png --flight two REDFLX.FLA", "--flight takes a flight number, not 'two'"},
        {"--pdf --flight 1 REDFLX.FLA", "--flight goes with --png"},
    };
    for (const Case& c : cases) {
        const size_t file = c.args.rfind(' ') + 1;
        Outcome r = Run(c.args.substr(0, file) + dir + "/" + c.args.substr(file));
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_TRUE(Has(r.err, c.message)) << c.args << ": " << r.err;
    }
    // A campaign without flights has no cards, but the rest of its briefing.
    Outcome pdf = Run("--pdf " + dir + "/SQUAD7.CAM");
    EXPECT_EQ(pdf.status, 0) << pdf.err;
}

// Every word of a card is set in 12 pt or more, but for the page footer: pdftotext's box of a
// word is its font's height, 1.164 em for DejaVu Sans, so at least 13.9 pt.
TEST_F(Card, NothingSmallerThanTwelvePoints) {
    RedFlag();
    Outcome r = Run("--pdf --pilots " + dir + "/REDFLX.FLA");
    ASSERT_EQ(r.status, 0) << r.err;
    Put("brief.pdf", r.out);
    std::string boxes = Tool("pdftotext -bbox -f 1 -l 2 " + dir + "/brief.pdf -");
    auto attr = [](const std::string& tag, const std::string& name) {
        size_t at = tag.find(" " + name + "=\"");
        return at == std::string::npos ? -1.0 : std::stod(tag.substr(at + name.size() + 3));
    };
    int words = 0;
    double height = 0;
    for (size_t at = boxes.find('<'); at != std::string::npos; at = boxes.find('<', at + 1)) {
        size_t close = boxes.find('>', at);
        const std::string tag = boxes.substr(at, close - at);
        if (tag.rfind("<page ", 0) == 0) height = attr(tag, "height");
        if (tag.rfind("<word ", 0) != 0 || attr(tag, "yMin") > height - 36) continue;
        ++words;
        EXPECT_GE(attr(tag, "yMax") - attr(tag, "yMin"), 12 * 1.16)
            << boxes.substr(close + 1, boxes.find('<', close) - close - 1);
    }
    EXPECT_GT(words, 80);
}

}  // namespace
