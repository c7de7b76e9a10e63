#pragma once
// The tap input: a press that is not over the interface selects the object under it when that
// object has a behaviour implementing IRaySelection.

#include "engine/content/layer.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

namespace nudge {
class Camera;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// One per game scene; runs every frame.
class TapRaycaster : public nudge::Behaviour {
public:
    /// The main camera, taken before the first frame.
    nudge::Handle<nudge::Camera> camMain;
    /// Result of the last tap's ray cast.
    nudge::RaycastHit2D hit;
    /// Whether the primary pointer went down this frame.
    bool isClicked = false;
    /// Layers of selectable objects.
    nudge::LayerMask layerMask;

    /// Length of the tap's ray (it has no direction, so it tests the point only).
    static constexpr float kRayLength = 2.0f;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<TapRaycaster>& t);
    const char* TypeName() const override { return "TapRaycaster"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
