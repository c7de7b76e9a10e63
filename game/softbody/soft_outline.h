#pragma once
// The per-point rules that every soft outline follows: a spline point sits a little below the
// body that drives it (pushed outward instead when the spline refuses that spot), its tangents
// come from its two neighbours, and the rigidity step pins the driving body's mass data.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/spline.h"

namespace nudge {
class Collider2D;
class SceneObject;
} // namespace nudge

namespace game {

class SoftOutline {
public:
    struct Settings {
        float splineOffset = 0.5f;
        float axisOffset = 0.2f;
        bool canApplyRigidity = true;
        float rigidity = 1.0f;
        bool canUseOriginalScale = false;
    };

    /// Writes spline point i from driver i: position (with the outward fallback), continuous
    /// tangent mode, tangents, and the rigidity step. colliderRadius is taken from the driver's
    /// capsule (its height) or circle (its radius) and kept otherwise. Every driver is non-null.
    static void DrivePoint(nudge::Spline& spline, const std::vector<nudge::Collider2D*>& drivers, int i,
                           const Settings& settings, float& colliderRadius);
    /// Left tangent = -(next - prev) / 2 × left scale, right = +(next - prev) / 2 × right scale;
    /// the scales are 0.33, or the distances to the neighbours with canUseOriginalScale.
    static void CalculateTangents(nudge::Spline& spline, const std::vector<nudge::Collider2D*>& drivers, int i,
                                  nudge::Vec2 vertex, bool canUseOriginalScale);
    /// Centre of mass at the driver's local origin, rotational inertia = rigidity.
    static void ApplyRigidity(const nudge::Collider2D& driver, float rigidity);
    /// x and y of an object's local position.
    static nudge::Vec2 LocalXY(const nudge::SceneObject& o);
    /// v divided by its length when that is above 1e-5, else (0, 0).
    static nudge::Vec2 NormalizedOrZero(nudge::Vec2 v);
};

} // namespace game
