#pragma once
// The settings overlay: switches for sound effects, music and vibration, each showing its on or
// off picture from the stored value, and the privacy-policy link. Closing is the screen
// controller's close button.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The settings overlay's behaviour.
class SettingsView : public nudge::Behaviour {
public:
    nudge::Handle<nudge::Button> btnSounds;
    nudge::Handle<nudge::SceneObject> soundOn, soundOff;
    nudge::Handle<nudge::Button> btnMusic;
    nudge::Handle<nudge::SceneObject> musicOn, musicOff;
    nudge::Handle<nudge::Button> btnHaptics;
    nudge::Handle<nudge::SceneObject> hapticOn, hapticOff;
    nudge::Handle<nudge::Button> btnPolicy;
    /// Address of the privacy-policy page: a setting of the scene (empty: the button does nothing).
    std::string privacyUrl;
    /// The switch states shown.
    bool soundToggle = false;
    bool musicToggle = false;
    bool hapticToggle = false;

    /// Reads the three stored switches and shows their pictures.
    void InitUI();
    /// Flips the effects switch: stored, told to the sound controller, shown.
    void ChangeSound();
    /// Flips the music switch: stored, told to the sound controller; on restarts the background
    /// music from its beginning, off fades it out over 0.5 s.
    void ChangeMusic();
    /// Flips the vibration switch: stored and shown (impacts read the stored value).
    void ChangeHaptic();
    /// Opens privacyUrl in the system browser.
    void PrivacyPolicy();
    void UpdateSoundUI();
    void UpdateMusicUI();
    void UpdateHapticUI();

    static void Describe(nudge::TypeBuilder<SettingsView>& t);
    const char* TypeName() const override { return "SettingsView"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_tokens[4] = {0, 0, 0, 0};
};

} // namespace game
