#pragma once
// Plays a sound (and a throttled medium haptic) 0.1 s of real time after the button on the same
// object is clicked.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// A button's click sound.
class PlaySfxOnClick : public nudge::Behaviour {
public:
    SoundType soundType = SoundType::ButtonClick;
    /// Also ask for the throttled medium haptic.
    bool useHaptic = true;

    /// The click listener: PlaySfx after 0.1 s of real time.
    void OnButtonClicked();
    /// Plays soundType and, with useHaptic, HapticsController::MediumHapticImpact().
    void PlaySfx();

    static void Describe(nudge::TypeBuilder<PlaySfxOnClick>& t);
    const char* TypeName() const override { return "PlaySfxOnClick"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    nudge::Handle<nudge::Button> _btn;
    int m_token = 0;
};

} // namespace game
