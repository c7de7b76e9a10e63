#include "engine/ui/fill_geometry.h"

#include <cmath>

namespace nudge {

UiRect FillGeometry::Horizontal(const UiRect& rect, float amount, bool fromEnd) {
    float w = rect.width * math::Clamp01(amount);
    return {fromEnd ? rect.XMax() - w : rect.x, rect.y, w, rect.height};
}

UiRect FillGeometry::Vertical(const UiRect& rect, float amount, bool fromEnd) {
    float h = rect.height * math::Clamp01(amount);
    return {rect.x, fromEnd ? rect.YMax() - h : rect.y, rect.width, h};
}

namespace {

// Point where the ray from the centre at angle (radians) leaves the rectangle, with the angle
// measured as if the rectangle were a square (so corners always sit at 45 + 90k degrees).
Vec2 EdgePoint(const UiRect& r, float angle) {
    Vec2 c = r.Center();
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    float dx = std::cos(angle), dy = std::sin(angle);
    // Scale the direction to the square [-1, 1]^2, then map to the rectangle.
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {c.x + dx / m * hx, c.y + dy / m * hy};
}

} // namespace

std::vector<Vec2> FillGeometry::Radial360(const UiRect& rect, float amount, bool clockwise) {
    amount = math::Clamp01(amount);
    std::vector<Vec2> fan;
    if (amount <= 0.0f || rect.IsEmpty()) return fan;
    Vec2 c = rect.Center();
    fan.push_back(c);
    // Angles are taken on the square and stretched to the rectangle, so the corners sit at odd
    // multiples of 45 degrees whatever the rectangle's shape.
    const float start = kPi * 0.5f;
    const float sweep = amount * 2.0f * kPi;
    const float dir = clockwise ? -1.0f : 1.0f;
    fan.push_back(EdgePoint(rect, start));
    // Corners passed by the sweep: 45, 135, 225 and 315 degrees from the top.
    for (int k = 0; k < 4; ++k) {
        float along = kPi * 0.25f + kPi * 0.5f * float(k);
        if (along >= sweep) break;
        fan.push_back(EdgePoint(rect, start + dir * along));
    }
    if (amount < 1.0f) {
        fan.push_back(EdgePoint(rect, start + dir * sweep));
    } else {
        fan.push_back(EdgePoint(rect, start)); // close the full turn
    }
    return fan;
}

float FillGeometry::PolygonArea(const std::vector<Vec2>& pts) {
    float a = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) a += Vec2::Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::fabs(a) * 0.5f;
}

} // namespace nudge
