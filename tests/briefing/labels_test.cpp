// The route page's label placement: the out-of-fuel label never covers a waypoint's label.
#include "briefing/labels.h"

#include <gtest/gtest.h>

namespace {

using briefing::Box;
using briefing::PlaceLabel;

const Box kFrame{0, 0, 400, 300};

void ExpectBox(const Box& got, const Box& want) {
    EXPECT_DOUBLE_EQ(got.x0, want.x0);
    EXPECT_DOUBLE_EQ(got.y0, want.y0);
    EXPECT_DOUBLE_EQ(got.x1, want.x1);
    EXPECT_DOUBLE_EQ(got.y1, want.y1);
}

bool CoversAny(const Box& b, const std::vector<Box>& boxes) {
    for (const Box& k : boxes)
        if (b.Overlaps(k)) return true;
    return false;
}

// Without boxes to keep clear the least hidden candidate wins, the earlier one on a tie.
TEST(PlaceLabel, TakesTheCandidateThatHidesLeast) {
    const std::vector<Box> taken = {{100, 100, 140, 110}};
    // 0 covers the taken label, 1 crosses the line, 2 is free, 3 is free but later.
    const std::vector<std::pair<double, double>> c = {{105, 102}, {200, 95}, {20, 20}, {60, 60}};
    const std::vector<std::array<double, 4>> lines = {{210, 0, 210, 300}};
    ExpectBox(PlaceLabel(c, 30, 10, kFrame, taken, lines), {20, 20, 50, 30});
}

// The dry point on a waypoint's label: the candidate that covers only that label would hide
// least by count, but a waypoint's letter and arrival must stay readable.
TEST(PlaceLabel, NeverCoversABoxToKeepClear) {
    const Box waypointLabel{100, 100, 160, 112};
    const std::vector<Box> taken = {waypointLabel, {200, 100, 230, 110}, {215, 104, 250, 114}};
    // 0 covers the waypoint label alone; 1 covers the two mileage labels.
    const std::vector<std::pair<double, double>> c = {{110, 102}, {212, 102}};
    const Box got = PlaceLabel(c, 40, 10, kFrame, taken, {}, {waypointLabel});
    ExpectBox(got, {212, 102, 252, 112});
    // Without the rule the same call covers the waypoint's label.
    EXPECT_TRUE(PlaceLabel(c, 40, 10, kFrame, taken, {}).Overlaps(waypointLabel));
}

// Every candidate covers a waypoint label: the label goes to a free place of the frame, the
// free place hiding nothing before one that hides a line.
TEST(PlaceLabel, LooksOverTheFrameWhenEveryCandidateIsCovered) {
    const std::vector<Box> keep = {{80, 80, 220, 140}};  // a tall label of waypoints at one point
    std::vector<std::pair<double, double>> c;
    for (double x = 90; x <= 180; x += 10) c.push_back({x, 100});
    // A line just above the box in the way, where the nearest free place would be.
    const std::vector<std::array<double, 4>> lines = {{0, 75, 400, 75}};
    const Box got = PlaceLabel(c, 40, 10, kFrame, keep, lines, keep);
    EXPECT_FALSE(CoversAny(got, keep));
    EXPECT_TRUE(got.Inside(kFrame));
    EXPECT_FALSE(briefing::SegmentHitsBox(0, 75, 400, 75, got));
    // The nearest such place: next to the box in the way, not across the page.
    EXPECT_LT(std::abs(got.y0 - 100) + std::abs(got.x0 - 90), 60);
}

// A frame with no free place at all: below it, clear of what hangs out of it too.
TEST(PlaceLabel, GoesBelowAFullFrame) {
    // The second box pushes the label down onto the first.
    const std::vector<Box> keep = {{0, 312, 50, 325}, {-10, -10, 410, 310}};
    const Box got = PlaceLabel({{100, 100}}, 40, 10, kFrame, {}, {}, keep);
    EXPECT_FALSE(CoversAny(got, keep));
    EXPECT_GE(got.y0, kFrame.y1);
    EXPECT_DOUBLE_EQ(got.y1 - got.y0, 10);
    EXPECT_DOUBLE_EQ(got.x1 - got.x0, 40);
}

}  // namespace
