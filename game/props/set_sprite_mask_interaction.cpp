/*
 * Switches off mask interaction on the object's own sprite renderer when the operation is called;
 * until then the sprite is left untouched.
 */
#include "game/props/set_sprite_mask_interaction.h"

#include "engine/content/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void SetSpriteMaskInteraction::OnStart() { sprite = GetObject().GetComponent<nudge::SpriteRenderer>(); }

void SetSpriteMaskInteraction::TurnOffMaskInteraction() {
    // Looks the sprite up again if the call comes before OnStart or the handle is dead.
    if (!sprite) sprite = GetObject().GetComponent<nudge::SpriteRenderer>();
    if (nudge::SpriteRenderer* s = sprite.Get()) s->maskInteraction = nudge::MaskInteraction::None;
}

void SetSpriteMaskInteraction::Describe(nudge::TypeBuilder<SetSpriteMaskInteraction>& t) {
    t.Field("sprite", &SetSpriteMaskInteraction::sprite);
    t.Operation("TurnOffMaskInteraction", &SetSpriteMaskInteraction::TurnOffMaskInteraction);
}

NUDGE_REGISTER_COMPONENT(SetSpriteMaskInteraction)

} // namespace game
