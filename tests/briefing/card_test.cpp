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
    // A campaign flight of nine waypoints and nine F-16s, eight loads (the ninth takes the
    // eighth's): a card taller than a page.
    void NineF16s() {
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
// arrival; below it the speed, the leg's time and per F-16 the fuel to fly home direct (none
// at the landing). The start holds the load and the route's whole fuel. From the last waypoint
// but one, home direct is the route's own last leg.
TEST_F(Card, RedFlagFiguresAndVerdicts) {
    RedFlag();
    std::vector<std::string> cards = Cards(dir + "/REDFLX.FLA", 3);
    const std::string& c1 = cards[0];
    for (const char* line : {"REDFLX.FLA • knee board card", "Flight 1: 1 F-16",
                             "Fuel figures: flight model HiFi/Complex, efficiency factor 5",
                             "\n0 TAKEOFF 8000 0:00 6950\nstart 2526\n",
                             "\n1 BOMB 8000 100 13:20 5242\ntarget 450 13:20 818\n",
                             "\n2 LAND 8000 50 19:20 4424\n500 6:00\n"})
        EXPECT_TRUE(Has(c1, line)) << line << "\n" << c1;
    // 6950 - 2526 = 4424 left: above 2500, plenty. 5242 - 818 at waypoint 1: it can turn there.
    const std::string v1 = Joined(c1);
    for (const char* text : {"The F-16 lands with fuel to spare",
                             "plenty F-16 #1: lands with 4424 lb (needs 2526 lb, carries 6950). Load: internal fuel only",
                             "Turn back no later than waypoint 1", "On target: waypoint 1 at 13:20 from the start"})
        EXPECT_TRUE(Has(v1, text)) << text << "\n" << v1;

    // Flight 2: only its F-16 has fuel figures. 6950 - 6071 = 879 at waypoint 1, -3380 at the
    // end; 879 of the second leg's 4259 lb last 879 / 4259 of its 300 miles: 62 miles. Its
    // landing row shows that point and no figure; 90 minutes are 1:30:00.
    const std::string& c2 = cards[1];
    for (const char* line : {"Flight 2: 2 aircraft, 1 F-16", "Aircraft #1 type 7, #2 F-16",
                             "\n0 LOITER 0 0:00 6950\nstart 10330\n",
                             "\n1 CAP 0 300 45:00 879\n400 45:00 4259\n",
                             "\n2 LAND 0 300 1:30:00 dry 62 mi\n400 45:00 after WP 1\n"})
        EXPECT_TRUE(Has(c2, line)) << line << "\n" << c2;
    EXPECT_FALSE(Has(c2, "-3380")) << c2;
    const std::string v2 = Joined(c2);
    EXPECT_TRUE(Has(v2, "F-16 #2 runs dry on the leg to waypoint 2, 3380 lb short on reaching it")) << v2;
    EXPECT_TRUE(Has(v2, "not enough F-16 #2: runs dry on the leg to waypoint 2, about 62 mi after waypoint 1; "
                        "3380 lb short on reaching waypoint 2 (needs 10330 lb, carries 6950).")) << v2;
    // 879 lb at waypoint 1 against 4259 home: no waypoint to turn back from; no attack.
    EXPECT_TRUE(Has(v2, "No waypoint from which the F-16 can fly home direct")) << v2;
    EXPECT_FALSE(Has(v2, "On target")) << v2;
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
    // Dry on the first leg: its row names the point, the landing's row has no figure.
    EXPECT_TRUE(Has(c, "\n1 BOMB 8000 600 1:20:00 dry 407 mi\ntarget 450 1:20:00 after WP 0\n")) << c;
    EXPECT_TRUE(Has(c, "\n2 LAND 8000 100 1:33:20\n450 13:20\n")) << c;
    const std::string v = Joined(c);
    EXPECT_TRUE(Has(v, "F-16 #1 runs dry on the leg to waypoint 1, 3296 lb short on reaching it")) << v;
    EXPECT_TRUE(Has(v, "F-16 #1: runs dry on the leg to waypoint 1, about 407 mi after the start; 3296 lb short on "
                       "reaching waypoint 1, 4423 lb by the route's end (needs 11373 lb, carries 6950).")) << v;
}

// 407 miles at 450 mph and 8000 ft burn exactly the 6950 lb a clean F-16 carries: it lands with
// 0 lb, dangerously close, and runs dry nowhere, on the card and on the route page.
TEST_F(Card, LandingWithExactlyNothingLeft) {
    MissionDesc m;
    FlightDesc f;
    f.types = {3};
    f.waypoints = {{0, 0, 80, 0, 9}, {21164, 0, 80, 450, 5}};
    m.flights = {f};
    m.loadouts = {LoadoutDesc{}};
    Put("ZERO.FLA", RedFlagBytes(m, true));
    std::vector<std::string> pages = Cards(dir + "/ZERO.FLA", 3);
    const std::string card = Joined(pages[0]);
    EXPECT_TRUE(Has(pages[0], "\n1 LAND 8000 407 54:16 0\n450 54:16\n")) << pages[0];
    EXPECT_TRUE(Has(card, "F-16 #1 lands with 0 lb: dangerously close")) << card;
    EXPECT_TRUE(Has(card, "dangerously close F-16 #1: lands with 0 lb (needs 6950 lb, carries 6950).")) << card;
    EXPECT_FALSE(Has(card, "runs dry on")) << card;
    EXPECT_FALSE(Has(card, " dry 0 mi")) << card;
    const std::string route = Joined(pages[2]);
    EXPECT_TRUE(Has(route, "Flight 1 route")) << route;
    EXPECT_TRUE(Has(route, "dangerously close")) << route;
    for (const char* dry : {"out of fuel", "Fuel runs out"}) EXPECT_FALSE(Has(route, dry)) << dry << "\n" << route;
}

// A campaign of clean F-16s and one with a centerline tank (drag 52, 24063 lb, 9110 lb of
// fuel) on a third leg of 112 miles home at 350 mph (1152 s) at 4000 ft average. Home direct
// from waypoint 1: 100 miles at 350 mph and 4000 ft, from 20405 lb (clean) and 22219 lb.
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
    // Clean: 1708, 818, 1742 lb, 4268 in all. Centerline: 1844, 906, 1931, 4681 in all. Home
    // from waypoint 1: 1627 and 1803; from waypoint 2 the last leg again.
    for (const char* line : {"Flight 1: 2 F-16s", "The Juvats led by Maj. Kowalski",
                             "\n0 TAKEOFF 8000 0:00 6950 9110\nstart 4268 4681\n",
                             "\n1 BOMB 8000 100 13:20 5242 7266\ntarget 450 13:20 1627 1803\n",
                             "\n2 CAP 8000 50 19:20 4424 6360\n500 6:00 1742 1931\n",
                             "\n3 LAND 0 112 38:32 2682 4429\n350 19:12\n"})
        EXPECT_TRUE(Has(c, line)) << line << "\n" << c;
    const std::string v = Joined(c);
    EXPECT_TRUE(Has(v, "Every F-16 lands with fuel to spare")) << v;
    EXPECT_TRUE(Has(v, "plenty F-16 #1: lands with 2682 lb (needs 4268 lb, carries 6950).")) << v;
    // The centerline's 2160 lb are gone 316 lb into the second leg's 906: 17 of its 50 miles.
    EXPECT_TRUE(Has(v, "plenty F-16 #2: lands with 4429 lb (needs 4681 lb, carries 9110). "
                       "Load: one external tank (centerline); tanks empty 17 mi after WP 1")) << v;
    EXPECT_TRUE(Has(v, "Turn back no later than waypoint 2")) << v;
    EXPECT_TRUE(Has(v, "Objective: Bomb the depot.")) << v;
    // A single leg: nothing between the start and the landing to turn back from.
    EXPECT_TRUE(Has(cards[1], "\n1 LAND 8000 100 13:20 5242\n450 13:20\n")) << cards[1];
    EXPECT_TRUE(Has(Joined(cards[1]), "no turn-back point")) << cards[1];

    // Another flight model and factor: named on the card, and its figures (1708 x 0.8 = 1366
    // at factor 5; 1366 x 0.95 = 1298 at factor 10).
    cards = Cards("--model simplified --efficiency 10 " + dir + "/SQUAD3.CAM", 2);
    EXPECT_TRUE(Has(cards[1], "Fuel figures: flight model Simplified, efficiency factor 10")) << cards[1];
    EXPECT_TRUE(Has(cards[1], "\n1 LAND 8000 100 13:20 5652\n450 13:20\n")) << cards[1];
}

// The squad's pilots, in the order the knee board sheet takes them (leader, then records whose
// status values qualify: Reyes, not Okafor, then Brandt), belong to the aircraft as the sheet
// gives them: pilot j to the j-th aircraft of the mission. Flight 2's first aircraft is no
// F-16 and takes Reyes; its F-16, the mission's third aircraft, takes Brandt on card and sheet.
TEST_F(Card, PilotsGoToF16sOnly) {
    RedFlag();
    std::vector<std::string> cards = Cards("--pilots " + dir + "/REDFLX.FLA", 3);
    EXPECT_TRUE(Has(Joined(cards[0]), "F-16 #1 Hammer (Kowalski): lands with")) << cards[0];
    EXPECT_TRUE(Has(Joined(cards[1]), "F-16 #2 Tex (Brandt): runs dry")) << cards[1];
    EXPECT_FALSE(Has(cards[1], "Dagger")) << cards[1];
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

    // A card too long for A4 makes a taller image, not smaller type.
    NineF16s();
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
        {"--png --flight 3 REDFLX.FLA", "REDFLX.FLA has no flight 3: the flights with cards are 1 and 2"},
        {"--png SQUAD7.CAM", "SQUAD7.CAM has no flight 1: no flight has F-16s, so there is no card"},
        {"--png --flight 10 REDFLX.FLA", "REDFLX.FLA has no flight 10: the flights with cards are 1 and 2"},
        {"--png --flight 99 REDFLX.FLA", "REDFLX.FLA has no flight 99: the flights with cards are 1 and 2"},
        {"--png --flight 100 REDFLX.FLA", "--flight takes a flight number, not '100'"},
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

// Every word of a card is set in 12 pt or more, its page footer too, on every paper: pdftotext's
// box of a word is its font's height, 1.164 em for DejaVu Sans, so at least 13.9 pt. A card too
// tall for its page goes on over the next rather than shrinking, every word inside the page.
TEST_F(Card, NothingSmallerThanTwelvePoints) {
    RedFlag();
    NineF16s();
    for (const char* paper : {"a4", "letter", "a5", "half-letter"}) {
        Outcome r = Run(std::string("--pdf --cards --pilots --paper ") + paper + " " + dir + "/REDFLX.FLA " + dir +
                        "/SQUAD8.CAM");
        ASSERT_EQ(r.status, 0) << r.err;
        Put("brief.pdf", r.out);
        std::string boxes = Tool("pdftotext -bbox " + dir + "/brief.pdf -");
        auto attr = [](const std::string& tag, const std::string& name) {
            size_t at = tag.find(" " + name + "=\"");
            return at == std::string::npos ? -1.0 : std::stod(tag.substr(at + name.size() + 3));
        };
        int words = 0, pages = 0;
        double width = 0, height = 0;
        for (size_t at = boxes.find('<'); at != std::string::npos; at = boxes.find('<', at + 1)) {
            size_t close = boxes.find('>', at);
            const std::string tag = boxes.substr(at, close - at);
            if (tag.rfind("<page ", 0) == 0) width = attr(tag, "width"), height = attr(tag, "height"), ++pages;
            if (tag.rfind("<word ", 0) != 0) continue;
            ++words;
            const std::string word = std::string(paper) + " page " + std::to_string(pages) + ": " +
                                     boxes.substr(close + 1, boxes.find('<', close) - close - 1);
            EXPECT_GE(attr(tag, "yMax") - attr(tag, "yMin"), 12 * 1.16) << word;
            EXPECT_GE(attr(tag, "xMin"), 0) << word;
            EXPECT_LE(attr(tag, "xMax"), width) << word;
            EXPECT_LE(attr(tag, "yMax"), height) << word;
        }
        EXPECT_GT(words, 300) << paper;
        // Two Red Flag cards, and the nine F-16s' card over two pages or more.
        EXPECT_GE(pages, 4) << paper;
    }
}

// The tablet's card images: 800 x 1280 upright, 1280 x 800 on its side, taller where the card
// needs it at 12 points on the 7-inch screen; the paper goes to the last row, dark at night.
TEST_F(Card, TabletSizesAndTheNightTheme) {
    RedFlag();
    NineF16s();
    const struct {
        const char* args;
        uint32_t width, height;
        bool taller;
    } cases[] = {
        {"--size tablet REDFLX.FLA", 800, 1280, true},
        {"--size tablet-landscape REDFLX.FLA", 1280, 800, true},
        {"--size tablet SQUAD8.CAM", 800, 1280, true},
        {"--size a4 REDFLX.FLA", 1240, 1754, false},
    };
    for (const auto& c : cases) {
        const std::string args = c.args;
        const size_t file = args.rfind(' ') + 1;
        Outcome r = Run("--png " + args.substr(0, file) + dir + "/" + args.substr(file));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Be32(r.out, 16), c.width) << c.args;
        if (c.taller)
            EXPECT_GE(Be32(r.out, 20), c.height) << c.args;
        else
            EXPECT_EQ(Be32(r.out, 20), c.height) << c.args;
    }
    for (const char* theme : {"day", "night"}) {
        Outcome r = Run(std::string("--png --theme ") + theme + " " + dir + "/REDFLX.FLA");
        ASSERT_EQ(r.status, 0) << r.err;
        Put("card.png", r.out);
        // The bottom row is the paper to its last pixel: white by day, black at night.
        const std::string bottom = Squeezed(Tool("pngtopnm " + dir + "/card.png | pnmcut -top -1 | ppmhist -noheader"));
        const std::string paper = std::string(theme) == "day" ? "255 255 255 255 1240\n" : "0 0 0 0 1240\n";
        EXPECT_EQ(bottom, paper) << theme;
    }
}

// A flight without F-16s has no card of its own: it is on the card of every F-16 flight as
// aggressors, with the times it reaches its waypoints (100 miles at 400 mph: 15:00; 50 more:
// 22:30); asking for its card is a usage error naming the flights that have one. --cards
// writes the cards alone.
TEST_F(Card, AggressorsOnTheCardsOfF16Flights) {
    MissionDesc m;
    FlightDesc f16, aggressors;
    f16.types = {3};
    f16.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 4}, {5200, 2600, 80, 500, 5}};
    aggressors.types = {7, 7};
    aggressors.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 400, 6}, {5200, 2600, 80, 400, 5}};
    m.flights = {aggressors, f16};
    m.loadouts = {LoadoutDesc{}, LoadoutDesc{}, LoadoutDesc{}};
    Put("AGGR.FLA", RedFlagBytes(m, true));
    Outcome r = Run("--png --flight 1 " + dir + "/AGGR.FLA");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(Has(r.err, "AGGR.FLA: flight 1 has no F-16s and no card; the flight with a card is 2")) << r.err;

    r = Run("--pdf --cards " + dir + "/AGGR.FLA");
    ASSERT_EQ(r.status, 0) << r.err;
    Put("cards.pdf", r.out);
    EXPECT_TRUE(Has(Tool("pdfinfo " + dir + "/cards.pdf"), "Pages:           1\n"));
    const std::string card = Joined(Squeezed(Tool("pdftotext -layout " + dir + "/cards.pdf -")));
    EXPECT_TRUE(Has(card, "Flight 2: 1 F-16")) << card;
    EXPECT_TRUE(Has(card, "Aggressors, arrival from the start: Flight 1 (2 aircraft, no F-16): WP 1 15:00, WP 2 22:30"))
        << card;
    // The whole briefing: one card, then the knee board.
    const std::vector<std::string> pages = Cards(dir + "/AGGR.FLA", 2);
    EXPECT_TRUE(Has(pages[1], "Knee board AGGR.FLA")) << pages[1];
    for (const char* wrong : {"--cards --png", "--size tablet --pdf", "--theme dusk --pdf", "--paper b5 --pdf"}) {
        r = Run(std::string(wrong) + " " + dir + "/AGGR.FLA");
        EXPECT_EQ(r.status, 2) << wrong;
    }
}

}  // namespace

namespace {

// A description longer than the printer's 80 columns: the printed sheet runs it on mid-word as
// the printer does, the knee board page wraps it at the blank before column 80, its indent kept.
TEST_F(Card, KneeBoardPageWrapsAtABlank) {
    // The longest squadron name (22 characters) and a long leader's name before the longest
    // theatre text, "are fighting in the Kurile Islands. ": 95 characters with the indent.
    Put("SQDNAMES.STR", gamefile::SquadronNamesBytes({"Juvats of the Far East"}));
    SquadDesc sq;
    sq.theatre = "Japan";
    sq.rank = 2;
    sq.leader = "KOWALSKIEWICZ";
    sq.leaderCallSign = "Hammer";
    Put("SQUAD2.SQU", SquadBytes(sq));
    MissionDesc m;
    FlightDesc f;
    f.types = {3};
    f.waypoints = {{0, 0, 80, 0, 9}, {5200, 0, 80, 450, 5}};
    m.flights = {f};
    m.loadouts = {LoadoutDesc{}};
    Put("SQUAD2.CAM", CampaignBytes(m));
    Put("SQUAD2.MTV", TextFileBytes({"Fly."}));
    Outcome sheet = Run("--knee-board " + dir + "/SQUAD2.CAM");
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_TRUE(Has(sheet.out, " are fighting in the K\r\nurile Islands. \r\n")) << sheet.out;
    const std::vector<std::string> pages = Cards(dir + "/SQUAD2.CAM", 2);
    EXPECT_TRUE(Has(pages[1], " are fighting in the\nKurile Islands.\n")) << pages[1];
}

}  // namespace
