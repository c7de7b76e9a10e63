#pragma once
// The point of a body that a sticky surface pins to itself.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On a body that should stick at a fixed point rather than at its origin.
class StickyItem : public nudge::Behaviour {
public:
    /// Point in the body's local space that a sticky surface pulls onto its origin.
    nudge::Vec2 stickyAnchors;

    nudge::Vec2 StickyAnchors() const { return stickyAnchors; }

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<StickyItem>& t);
    const char* TypeName() const override { return "StickyItem"; }
};

} // namespace game
