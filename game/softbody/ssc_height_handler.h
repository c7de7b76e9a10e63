#pragma once
// Authoring command: sets the height (outline width factor) of every point of a spline shape.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class SplineShapeRenderer;
} // namespace nudge

namespace game {

class SSC_HeightHandler : public nudge::Behaviour {
public:
    nudge::Handle<nudge::SplineShapeRenderer> spriteShapeController;
    float heightSpline = 1.0f;

    /// Every point's height = heightSpline; the own object's spline shape when none is assigned;
    /// nothing without one.
    void SetHeight();

    static void Describe(nudge::TypeBuilder<SSC_HeightHandler>& t);
    const char* TypeName() const override { return "SSC_HeightHandler"; }
};

} // namespace game
