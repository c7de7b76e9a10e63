#pragma once
// A balloon that swells as its target comes near: from its authored scale at the start distance
// to maxScale within minDistance.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the balloon's object.
class Balloon : public nudge::Behaviour {
public:
    nudge::Handle<nudge::SceneObject> target;
    /// Distance at and below which the balloon has maxScale.
    float minDistance = 1.0f;
    nudge::Vec3 maxScale{1.0f, 1.0f, 1.0f};
    /// The distance to the target before the first frame (the balloon's authored size there).
    float maxDistance = 0.0f;
    /// The local scale before the first frame.
    nudge::Vec3 minScale;
    /// The last blend factor (0 near, 1 far).
    float t = 0.0f;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Balloon>& t);
    const char* TypeName() const override { return "Balloon"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
