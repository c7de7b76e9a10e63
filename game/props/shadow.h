#pragma once
// A shadow that shrinks as its object moves away: its authored scale at the start distance,
// nothing at maxDistance.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the shadow's object; target is the object that casts it.
class Shadow : public nudge::Behaviour {
public:
    nudge::Handle<nudge::SceneObject> target;
    /// Distance at and beyond which the shadow is gone.
    float maxDistance = 5.0f;
    /// The local scale before the first frame.
    nudge::Vec3 maxScale;
    /// The distance to the target before the first frame.
    float minDistance = 0.0f;
    /// The last blend factor (0 near, 1 far).
    float t = 0.0f;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Shadow>& t);
    const char* TypeName() const override { return "Shadow"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
