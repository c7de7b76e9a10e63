#pragma once
// An axis-aligned rectangle in float coordinates (screen pixels: x right, y down, from the top-left).

#include "engine/core/math.h"

namespace nudge {

struct RectF {
    float x = 0.0f; ///< left edge
    float y = 0.0f; ///< top edge (screen space) or bottom edge (world space)
    float w = 0.0f; ///< width (>= 0 for a non-empty rect)
    float h = 0.0f; ///< height

    constexpr RectF() = default;
    constexpr RectF(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Empty() const { return w <= 0.0f || h <= 0.0f; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    /// Overlap of two rects (empty when they don't meet).
    static RectF Intersect(RectF a, RectF b) {
        float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        float r = std::min(a.Right(), b.Right()), bo = std::min(a.Bottom(), b.Bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, bo - t)};
    }
    constexpr bool operator==(const RectF& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

} // namespace nudge
