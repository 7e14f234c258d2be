// The route page's label placement.
#include "briefing/labels.h"

#include <algorithm>
#include <cmath>

namespace briefing {

bool SegmentHitsBox(double ax, double ay, double bx, double by, const Box& r) {
    // The segment clipped to the box (Liang-Barsky): it hits when some of it is left.
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    for (auto [p, q] : {std::pair{-dx, ax - r.x0}, std::pair{dx, r.x1 - ax}, std::pair{-dy, ay - r.y0},
                        std::pair{dy, r.y1 - ay}}) {
        if (p == 0) {
            if (q <= 0) return false;
            continue;
        }
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return true;
}

namespace {

bool Clear(const Box& b, const std::vector<Box>& keepClear) {
    for (const Box& k : keepClear)
        if (b.Overlaps(k)) return false;
    return true;
}

}  // namespace

Box PlaceLabel(const std::vector<std::pair<double, double>>& candidates, double width, double height,
               const Box& frame, const std::vector<Box>& taken, const std::vector<std::array<double, 4>>& segments,
               const std::vector<Box>& keepClear) {
    auto cost = [&](const Box& b) {
        double c = 0;
        if (!b.Inside(frame)) c += 1000;
        for (const Box& t : taken)
            if (b.Overlaps(t)) c += 100;
        for (const auto& s : segments)
            if (SegmentHitsBox(s[0], s[1], s[2], s[3], b)) c += 10;
        return c;
    };
    Box best{};
    bool found = false;
    double bestCost = 1e18;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Box b{candidates[i].first, candidates[i].second, candidates[i].first + width, candidates[i].second + height};
        if (!Clear(b, keepClear)) continue;
        const double c = cost(b) + static_cast<double>(i) * 0.01;
        if (c < bestCost) bestCost = c, best = b, found = true;
    }
    if (found) return best;

    // Every candidate covers a label that must stay readable: the whole frame on a fine grid,
    // the least hidden and then the nearest place first.
    const double ox = candidates.empty() ? frame.x0 : candidates.front().first;
    const double oy = candidates.empty() ? frame.y0 : candidates.front().second;
    const double step = std::max(1.0, std::min(width, height) / 2);
    for (double y = frame.y0; y + height <= frame.y1; y += step)
        for (double x = frame.x0; x + width <= frame.x1; x += step) {
            const Box b{x, y, x + width, y + height};
            if (!Clear(b, keepClear)) continue;
            const double c = cost(b) + std::hypot(x - ox, y - oy) * 1e-4;
            if (c < bestCost) bestCost = c, best = b, found = true;
        }
    if (found) return best;

    // No free place in the frame at all: under it, below the lowest box in the way.
    Box b{frame.x0, frame.y1, frame.x0 + width, frame.y1 + height};
    for (bool moved = true; moved;) {
        moved = false;
        for (const Box& k : keepClear)
            if (b.Overlaps(k)) {
                b.y0 = k.y1, b.y1 = k.y1 + height, moved = true;
            }
    }
    return b;
}

}  // namespace briefing
