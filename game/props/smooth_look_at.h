#pragma once
// Turns its object smoothly toward a target or the pointer, along the shorter arc.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the object that turns (its +x axis, plus the offset, points at the aim).
class SmoothLookAt : public nudge::Behaviour {
public:
    /// Aim at the pointer's world position every frame (pressed or not) instead of target.
    bool shouldLookAtMouse = false;
    nudge::Handle<nudge::SceneObject> target;
    /// Share of the remaining turn per second of frame time (clamped to 1 per frame).
    float rotationSpeed = 5.0f;
    /// Degrees added to the aim angle.
    float initialRotationOffset = 0.0f;
    /// The current rotation in degrees.
    float currentOffset = 0.0f;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<SmoothLookAt>& t);
    const char* TypeName() const override { return "SmoothLookAt"; }

    /// The signed turn from current to desired along the shorter arc, in (-180, 180].
    static float ShorterArc(float current, float desired);

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
