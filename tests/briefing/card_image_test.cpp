// The drawing module's card images as the serving host asks for them: SVG beside PNG.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "briefing/module.h"
#include "game_dir.h"

namespace {

using nlohmann::json;

// One Red Flag mission: flight 1, two waypoints and one F-16 landing with 3000 lb.
json Mission() {
    auto waypoint = [](int n, int x, const char* letter, const char* action, int arrival, const char* text) {
        return json{{"number", n},         {"x", x},           {"y", 1000},         {"letter", letter},
                    {"arrival", arrival},  {"action", action}, {"altitude", 8000},  {"speed", n ? 450 : 0},
                    {"legTime", arrival},  {"arrivalText", text}, {"legTimeText", text}, {"clock", nullptr},
                    {"attack", false}};
    };
    json f16 = {{"aircraft", 1},
                {"carried", 6950},
                {"margin", 3000},
                {"level", 0},
                {"dry", nullptr},
                {"tanksEmpty", nullptr},
                {"shortOnReaching", 0},
                {"load", "internal fuel only"},
                {"rungs",
                 {{{"waypoint", 0}, {"remaining", 6950}, {"fuelToFinish", 3950}, {"fuelHome", nullptr}, {"spareHome", nullptr}},
                  {{"waypoint", 1}, {"remaining", 3000}, {"fuelToFinish", 0}, {"fuelHome", nullptr}, {"spareHome", nullptr}}}},
                {"verdict", {"plenty"}},
                {"fuelRequired", 3950},
                {"advice", ""},
                {"pilot", "REYES"},
                {"callSign", "Dagger"}};
    json flight = {{"flight", 1},
                   {"aircraftCount", 1},
                   {"aircraftTypes", {3}},
                   {"waypoints", {waypoint(0, 1000, "T", "TAKEOFF", 0, "0:00"), waypoint(1, 6000, "L", "LAND", 800, "13:20")}},
                   {"legMiles", {100}},
                   {"f16s", {f16}},
                   {"headline", "Every F-16 lands with fuel to spare"},
                   {"turnBack", "No waypoint to turn back from before the landing"},
                   {"landing", true},
                   {"verdicts", {{{"level", 0}, {"text", "F-16 #1 lands with 3000 lb"}, {"advice", ""}, {"load", "internal fuel only"}}}},
                   {"target", nullptr}};
    return json{{"file", "REDFLX.FLA"},
                {"description", "Quiet patrol"},
                {"cardDescription", "Quiet patrol"},
                {"objective", ""},
                {"aggressors", json::array()},
                {"homeRule", "Home: direct from the waypoint to the last, at the last leg's speed."},
                {"start", nullptr},
                {"flightModel", "Simple"},
                {"efficiency", 5},
                {"missingText", ""},
                {"kneeBoard", json::array()},
                {"timeLineKey", json::array()},
                {"actionKey", ""},
                {"flights", {flight}},
                {"arrivals", json::array()},
                {"reports", json::array()}};
}

class CardImage : public ::testing::Test {
protected:
    void* handle = nullptr;
    TpBriefingDrawFn draw = nullptr;
    void SetUp() override {
        handle = dlopen(TP_BRIEFING_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        draw = reinterpret_cast<TpBriefingDrawFn>(dlsym(handle, "TpBriefingDraw"));
        ASSERT_NE(draw, nullptr);
    }
    void TearDown() override {
        if (handle) dlclose(handle);
    }
    static void Collect(void* to, const char* bytes, size_t length) { static_cast<std::string*>(to)->append(bytes, length); }
    std::string Draw(int format, int size, int theme, int flight = 1) {
        const std::string data = json::array({Mission()}).dump();
        TpBriefingOptions o{format, kTpBriefingA4, size, theme, flight, 0};
        std::string out;
        char error[256] = "";
        EXPECT_EQ(draw(data.data(), data.size(), &o, Collect, &out, error, sizeof error), 0) << error;
        return out;
    }
};

uint32_t Be32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// The number in attribute `name` of the svg element, in its unit of pt.
double SvgAttribute(const std::string& svg, const std::string& name) {
    const size_t root = svg.find("<svg");
    const size_t at = svg.find(" " + name + "=\"", root);
    if (root == std::string::npos || at == std::string::npos) return -1;
    return std::atof(svg.c_str() + at + name.size() + 3);
}

// What a shell command writes, with its status.
std::string Shell(const std::string& cmd, int* status = nullptr) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int rc = pclose(p);
    if (status) *status = rc;
    else EXPECT_EQ(rc, 0) << cmd << "\n" << out;
    return out;
}

// The SVG card is well-formed XML of the PNG card's size, in each size and theme.
TEST_F(CardImage, SvgIsWellFormedAndAsLargeAsThePng) {
    TempGameDir dir;
    struct Case {
        int size, theme;
        double width, height;  // the PNG's pixels as the card sizes give them (at least)
    } cases[] = {{kTpBriefingSizeA4, kTpBriefingDay, 1240, 1754},
                 {kTpBriefingSizeTablet, kTpBriefingNight, 800, 1280},
                 {kTpBriefingSizeTabletLandscape, kTpBriefingDay, 1280, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " theme " + std::to_string(c.theme));
        const std::string png = Draw(kTpBriefingPng, c.size, c.theme), svg = Draw(kTpBriefingSvg, c.size, c.theme);
        ASSERT_GT(png.size(), 24u);
        ASSERT_EQ(png.compare(1, 3, "PNG"), 0);
        EXPECT_EQ(Be32(png, 16), c.width);
        EXPECT_GE(Be32(png, 20), c.height);
        EXPECT_EQ(SvgAttribute(svg, "width"), Be32(png, 16));
        EXPECT_EQ(SvgAttribute(svg, "height"), Be32(png, 20));
        const std::string file = dir.path + "/card.svg";
        std::ofstream(file, std::ios::binary) << svg;
        Shell("xmllint --noout " + file + " 2>&1");
    }
}

// The SVG card shows what the PNG card shows, its texts among it: drawn by a browser at the
// PNG's size, its pixels match the PNG's but for the edges of glyphs and lines.
TEST_F(CardImage, SvgShowsThePngsCard) {
    TempGameDir dir;
    const std::string png = Draw(kTpBriefingPng, kTpBriefingSizeA4, kTpBriefingDay);
    std::string svg = Draw(kTpBriefingSvg, kTpBriefingSizeA4, kTpBriefingDay);
    const std::string w = std::to_string(Be32(png, 16)), h = std::to_string(Be32(png, 20));
    // The browser's window in pixels, the image's size in pixels too.
    const std::string size = "width=\"" + w + "pt\" height=\"" + h + "pt\"";
    const size_t at = svg.find(size);
    ASSERT_NE(at, std::string::npos) << svg.substr(0, 300);
    svg.replace(at, size.size(), "width=\"" + w + "\" height=\"" + h + "\"");
    std::ofstream(dir.path + "/card.svg", std::ios::binary) << svg;
    std::ofstream(dir.path + "/card.png", std::ios::binary) << png;
    ASSERT_EQ(std::system("command -v chromium >/dev/null"), 0) << "no chromium (tools/deps.sh installs it)";
    Shell("cd " + dir.path + " && timeout 120 chromium --headless=new $([ \"$(id -u)\" -ne 0 ] || echo --no-sandbox) --disable-gpu "
          "--disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync "
          "--user-data-dir=" +
          dir.path + "/profile --hide-scrollbars --force-device-scale-factor=1 --window-size=" + w + "," + h +
          " --screenshot=" + dir.path + "/shown.png file://" + dir.path + "/card.svg >/dev/null 2>&1");
    int status = 0;
    const std::string differing = Shell("compare -metric AE -fuzz 30% " + dir.path + "/card.png " + dir.path +
                                        "/shown.png null: 2>&1", &status);
    // The card's text alone covers some 4% of this page: the same SVG without its glyphs
    // differs from the PNG in ten times the pixels that this allows.
    const double pixels = std::stod(w) * std::stod(h);
    EXPECT_LT(std::atof(differing.c_str()), pixels * 0.01) << differing;
}

// A flight without F-16 has no card, in SVG as in PNG: nothing is written and the message
// names the flights that have one.
TEST_F(CardImage, SvgOfAFlightWithoutCardIsRefused) {
    const std::string data = json::array({Mission()}).dump();
    TpBriefingOptions o{kTpBriefingSvg, kTpBriefingA4, kTpBriefingSizeA4, kTpBriefingDay, 2, 0};
    std::string out;
    char error[256] = "";
    EXPECT_NE(draw(data.data(), data.size(), &o, Collect, &out, error, sizeof error), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_STREQ(error, "REDFLX.FLA has no flight 2");
}

}  // namespace
