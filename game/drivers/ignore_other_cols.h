#pragma once
// Switches off, for the whole physics world, collisions between its object's layer and other layers.

#include "engine/content/layer.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// Anywhere; acts once before the first frame. Nothing switches the pairs back on.
class IgnoreOtherCols : public nudge::Behaviour {
public:
    /// Layers that stop colliding with this object's layer.
    nudge::LayerMask layersToIgnore{0u};

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<IgnoreOtherCols>& t);
    const char* TypeName() const override { return "IgnoreOtherCols"; }

protected:
    void OnStart() override;
};

} // namespace game
