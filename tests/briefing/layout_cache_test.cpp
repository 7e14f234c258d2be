// Texts measured again after the kept layouts have turned over, more than once: a text kept
// from before a turn, one dropped with the older half and one laid out just now all measure as
// they did the first time (a layout freed while still kept would show here, under the
// sanitizers at the latest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "briefing/draw.h"

namespace {

using briefing::Extent;
using briefing::Face;

TEST(LayoutCache, MeasuresStayTheSameAcrossTurns) {
    struct Case {
        std::string text;
        Face face;
        double size, wrap;
    };
    const std::vector<Case> cases = {{"Fuel remaining on arrival (lb)", Face::SansBold, 11, 0},
                                     {"12245", Face::MonoBold, 8, 0},
                                     {"plenty of fuel for its flight, and a long line to wrap", Face::Sans, 9, 60},
                                     {"WP 1", Face::Mono, 6.5, 0}};
    std::vector<Extent> first;
    for (const Case& c : cases) first.push_back(briefing::MeasureText(nullptr, c.text, c.face, c.size, c.wrap));
    // The first case is used all along and so is kept through every turn; the others are not
    // measured while about 10,000 other texts go through.
    for (int i = 0; i < 10000; ++i) {
        briefing::MeasureText(nullptr, "filler " + std::to_string(i), Face::Sans, 10, 0);
        if (i % 500 == 0) {
            const Extent e = briefing::MeasureText(nullptr, cases[0].text, cases[0].face, cases[0].size, 0);
            EXPECT_EQ(e.width, first[0].width) << "after " << i;
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Extent e = briefing::MeasureText(nullptr, c.text, c.face, c.size, c.wrap);
        EXPECT_EQ(e.width, first[i].width) << c.text;
        EXPECT_EQ(e.height, first[i].height) << c.text;
    }
    briefing::ReleaseFonts();
}

}  // namespace
