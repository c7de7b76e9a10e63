#pragma once
// Shapes of partly filled images: the visible part of a rectangle for a fill amount, as a
// smaller rectangle (horizontal and vertical fills) or as a fan polygon (radial fill).

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace nudge {

class FillGeometry {
public:
    /// Part of rect filled from its left (fromEnd: from its right) edge; amount is clamped to [0, 1].
    static UiRect Horizontal(const UiRect& rect, float amount, bool fromEnd = false);
    /// Part of rect filled from its bottom (fromEnd: from its top) edge.
    static UiRect Vertical(const UiRect& rect, float amount, bool fromEnd = false);
    /// Radial fill over the full turn, starting at the top centre and sweeping clockwise (or
    /// counter-clockwise) by amount x 360 degrees. Returns a fan: [0] is the centre, then the
    /// outline points in sweep order. Empty for amount 0; the whole rectangle for amount 1.
    static std::vector<Vec2> Radial360(const UiRect& rect, float amount, bool clockwise = true);
    /// Area of a simple polygon (absolute value of the shoelace sum).
    static float PolygonArea(const std::vector<Vec2>& points);
};

} // namespace nudge
