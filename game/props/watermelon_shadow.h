#pragma once
// A shadow that slides as its object moves away: from its authored place at the start distance
// to targetPos at maxDistance.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the shadow's object; target is the object that casts it.
class WatermelonShadow : public nudge::Behaviour {
public:
    nudge::Handle<nudge::SceneObject> target;
    /// Distance at and beyond which the shadow sits at targetPos.
    float maxDistance = 5.0f;
    /// Local position at the far end.
    nudge::Vec3 targetPos;
    /// The local position before the first frame.
    nudge::Vec3 defaultPos;
    /// The distance to the target before the first frame.
    float minDistance = 0.0f;
    /// The last blend factor (0 near, 1 far).
    float t = 0.0f;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<WatermelonShadow>& t);
    const char* TypeName() const override { return "WatermelonShadow"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
