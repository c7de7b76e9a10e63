#pragma once
// A kill area: pooled objects that fall into it go back to the object pool, and a draggable body
// reaching it switches the area off.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On a trigger collider. No fields.
class AreaKill : public nudge::Behaviour {
public:
    /// Layer of pooled objects that this area returns to the pool.
    static constexpr int kPooledLayer = 4;

    /// Returns a layer-4 object to the pool at once; deactivates this area's object when the
    /// collider is tagged "Quadeo".
    void OnTriggerEnter(nudge::Collider2D& other) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<AreaKill>& t);
    const char* TypeName() const override { return "AreaKill"; }
};

} // namespace game
