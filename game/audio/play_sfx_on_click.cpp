/*
 * Listens to the button on its own object while enabled and answers each click with a delayed
 * sound and haptic. The listener and the delayed call both hold a handle instead of a raw pointer,
 * so either one does nothing once the component is gone.
 */
#include "game/audio/play_sfx_on_click.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "game/audio/sounds_controller.h"
#include "game/haptics/haptics_controller.h"

namespace game {

namespace {
constexpr float kClickDelay = 0.1f; // real seconds
}

void PlaySfxOnClick::OnCreate() { _btn = GetObject().GetComponent<nudge::Button>(); }

void PlaySfxOnClick::OnEnable() {
    nudge::Button* b = _btn.Get();
    if (!b) return;
    nudge::Handle<PlaySfxOnClick> self(this);
    m_token = b->OnClick().AddListener([self] {
        if (PlaySfxOnClick* p = self.Get()) p->OnButtonClicked();
    });
}

void PlaySfxOnClick::OnDisable() {
    if (nudge::Button* b = _btn.Get()) b->OnClick().RemoveListener(m_token);
    // Each enable adds a new listener and stores a new token, so the old one is dropped here.
    m_token = 0;
}

void PlaySfxOnClick::OnButtonClicked() {
    nudge::Handle<PlaySfxOnClick> self(this);
    // OnDisable does not cancel this call, so disabling the component within the delay leaves it
    // pending.
    nudge::Tween::DelayedCall(
        kClickDelay,
        [self] {
            if (PlaySfxOnClick* p = self.Get()) p->PlaySfx();
        },
        true);
}

void PlaySfxOnClick::PlaySfx() {
    SoundsController::PlaySound(soundType);
    if (useHaptic) HapticsController::MediumHapticImpact();
}

void PlaySfxOnClick::Describe(nudge::TypeBuilder<PlaySfxOnClick>& t) {
    t.Field("soundType", &PlaySfxOnClick::soundType);
    t.Field("useHaptic", &PlaySfxOnClick::useHaptic);
    t.Operation("OnButtonClicked", &PlaySfxOnClick::OnButtonClicked);
}

NUDGE_REGISTER_COMPONENT(PlaySfxOnClick)

} // namespace game
