#pragma once
// Scrolls the texture of its line along the line, a set number of texture repeats per second.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class LineRenderer;
} // namespace nudge

namespace game {

/// On an object with a textured line renderer.
class ScrollTex : public nudge::Behaviour {
public:
    /// Texture repeats per second of game time.
    float scrollSpeed = 0.5f;
    /// The own line, taken before the first frame (its material is the line's own).
    nudge::Handle<nudge::LineRenderer> lineRenderer;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<ScrollTex>& t);
    const char* TypeName() const override { return "ScrollTex"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
