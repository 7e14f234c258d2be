// Where the route page puts its labels: boxes in points, no drawing, so that the rules of
// placement can be checked on their own.
#pragma once

#include <array>
#include <utility>
#include <vector>

namespace briefing {

struct Box {
    double x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

bool SegmentHitsBox(double ax, double ay, double bx, double by, const Box& r);

// A label of `width` x `height` put at the first of the candidate corners that hides the least
// of the labels already `taken` and of the lines in `segments`, inside the frame where it can.
// It never covers a box of `keepClear`: when every candidate would, it takes the nearest free
// place of the frame to the first candidate, and when the frame has none, the first free place
// below the frame.
Box PlaceLabel(const std::vector<std::pair<double, double>>& candidates, double width, double height,
               const Box& frame, const std::vector<Box>& taken, const std::vector<std::array<double, 4>>& segments,
               const std::vector<Box>& keepClear = {});

}  // namespace briefing
