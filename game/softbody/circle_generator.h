#pragma once
// Authoring command: lays out a closed circular spline with evenly spaced points.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class SplineShapeRenderer;
} // namespace nudge

namespace game {

class CircleGenerator : public nudge::Behaviour {
public:
    nudge::Handle<nudge::SplineShapeRenderer> spriteShapeController;
    int numberOfPoints = 100;
    float radius = 5.0f;
    /// Stored settings for ring builders; the command does not read them.
    float circleColliderRadius = 0.1f;
    float springJointFrequency = 5.0f;
    float springJointDampingRatio = 0.7f;
    float distanceJointDistance = 0.1f;

    /// numberOfPoints points counter-clockwise from (radius, 0), all continuous. Without a
    /// spline shape an error is logged and nothing changes.
    void GenerateCircle();

    static void Describe(nudge::TypeBuilder<CircleGenerator>& t);
    const char* TypeName() const override { return "CircleGenerator"; }
};

} // namespace game
