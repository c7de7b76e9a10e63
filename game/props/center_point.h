#pragma once
// The average world position of several objects, kept up to date every frame.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// Anywhere in a level.
class CenterPoint : public nudge::Behaviour {
public:
    /// The objects averaged (destroyed ones are left out).
    std::vector<nudge::Handle<nudge::SceneObject>> points;
    /// The last computed centre.
    nudge::Vec3 center;

    /// The average world position of points (the origin when there are none).
    nudge::Vec3 CalculateCenterPoint() const;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<CenterPoint>& t);
    const char* TypeName() const override { return "CenterPoint"; }

protected:
    void OnUpdate() override;
};

} // namespace game
