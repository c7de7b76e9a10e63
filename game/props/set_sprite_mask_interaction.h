#pragma once
// Frees a sprite from the sprite masks: from the call on it is drawn whole.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class SpriteRenderer;
} // namespace nudge

namespace game {

/// On an object with a sprite renderer that starts masked.
class SetSpriteMaskInteraction : public nudge::Behaviour {
public:
    /// The own sprite, taken before the first frame.
    nudge::Handle<nudge::SpriteRenderer> sprite;

    /// The sprite is drawn regardless of sprite masks from now on.
    void TurnOffMaskInteraction();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<SetSpriteMaskInteraction>& t);
    const char* TypeName() const override { return "SetSpriteMaskInteraction"; }

protected:
    void OnStart() override;
};

} // namespace game
