#pragma once
// Axis-aligned rectangle in canvas pixels, and the constants every interface element shares.
// Canvas space: origin at the bottom-left of the 540 x 960 reference canvas, x right, y UP.

#include <algorithm>

#include "engine/core/math.h"

namespace nudge {

/// Layer number of interface objects (the layer named "UI"); the pointer-over-interface test reads it.
constexpr int kUiLayer = 5;
/// Width of the reference canvas in logical pixels.
constexpr float kReferenceWidth = 540.0f;
/// Height of the reference canvas in logical pixels.
constexpr float kReferenceHeight = 960.0f;

/// Rectangle given by its bottom-left corner and its size, in canvas pixels (y up).
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr UiRect() = default;
    constexpr UiRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    /// Rectangle spanning two corners given in any order.
    static UiRect FromMinMax(Vec2 a, Vec2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }
    /// Point inside, edges included.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    /// Overlap of two rectangles (zero size when they do not meet).
    UiRect Intersect(const UiRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const UiRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const UiRect& o) const { return !(*this == o); }
};

} // namespace nudge
