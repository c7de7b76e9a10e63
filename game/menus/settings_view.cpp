/*
 * Runs the settings overlay. While the component is enabled, button clicks are bound to handlers
 * that flip a switch, store it in GlobalPrefs as 1 or 0 and refresh a pair of pictures; the sound
 * and music handlers also inform SoundsController. Enabling rereads the stored values, so the
 * bools here are only a working copy. Buttons and pictures that are not set are skipped.
 */
#include "game/menus/settings_view.h"

#include "engine/content/type_registry.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "game/audio/sounds_controller.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

using vandrel::tools::GlobalPrefs;

namespace {

constexpr float kMusicFade = 0.5f;

// Keeps the two pictures opposite: one active, the other not. Each handle is checked on its own,
// so a switch with a single picture still works.
void ShowSwitch(bool on, const nudge::Handle<nudge::SceneObject>& onPicture,
                const nudge::Handle<nudge::SceneObject>& offPicture) {
    if (nudge::SceneObject* o = onPicture.Get()) o->SetActive(on);
    if (nudge::SceneObject* o = offPicture.Get()) o->SetActive(!on);
}

} // namespace

void SettingsView::OnEnable() {
    // The listeners hold a handle instead of a raw this, so a click that outlives the view finds
    // null and does nothing.
    nudge::Handle<SettingsView> self(this);
    auto bind = [self](void (SettingsView::*op)()) {
        return [self, op] {
            if (SettingsView* v = self.Get()) (v->*op)();
        };
    };
    nudge::Button* buttons[4] = {btnSounds.Get(), btnMusic.Get(), btnHaptics.Get(), btnPolicy.Get()};
    // Entry i here belongs to buttons[i] and m_tokens[i]; reordering one array alone would bind a
    // button to the wrong handler.
    void (SettingsView::*ops[4])() = {&SettingsView::ChangeSound, &SettingsView::ChangeMusic,
                                      &SettingsView::ChangeHaptic, &SettingsView::PrivacyPolicy};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]) m_tokens[i] = buttons[i]->OnClick().AddListener(bind(ops[i]));
    InitUI();
}

void SettingsView::OnDisable() {
    // Same order as in OnEnable, because token i can only be removed from the button that issued
    // it.
    nudge::Button* buttons[4] = {btnSounds.Get(), btnMusic.Get(), btnHaptics.Get(), btnPolicy.Get()};
    for (int i = 0; i < 4; ++i) {
        if (buttons[i]) buttons[i]->OnClick().RemoveListener(m_tokens[i]);
        // Cleared even when the button is gone, so no old token is left for a later disable.
        m_tokens[i] = 0;
    }
}

void SettingsView::InitUI() {
    // Any stored value above zero counts as on; zero and negative values count as off.
    soundToggle = GlobalPrefs::Sound() > 0;
    musicToggle = GlobalPrefs::Music() > 0;
    hapticToggle = GlobalPrefs::Haptics() > 0;
    UpdateSoundUI();
    UpdateMusicUI();
    UpdateHapticUI();
}

void SettingsView::ChangeSound() {
    soundToggle = !soundToggle;
    GlobalPrefs::SetSound(soundToggle ? 1 : 0);
    SoundsController::SetSoundSfxState(soundToggle);
    UpdateSoundUI();
}

void SettingsView::ChangeMusic() {
    musicToggle = !musicToggle;
    GlobalPrefs::SetMusic(musicToggle ? 1 : 0);
    SoundsController::SetMusicSoundState(musicToggle);
    if (musicToggle)
        SoundsController::PlayMusicSound(SoundType::BG_Music);
    else
        SoundsController::StopMusicSound(kMusicFade);
    UpdateMusicUI();
}

void SettingsView::ChangeHaptic() {
    hapticToggle = !hapticToggle;
    GlobalPrefs::SetHaptics(hapticToggle ? 1 : 0);
    UpdateHapticUI();
}

void SettingsView::PrivacyPolicy() {
    // An empty address ends here with a warning, so the system browser is never asked to open
    // nothing.
    if (privacyUrl.empty()) {
        nudge::Log::Warning("SettingsView: no privacy-policy address is set in the scene");
        return;
    }
    nudge::Device::OpenUrl(privacyUrl);
}

void SettingsView::UpdateSoundUI() { ShowSwitch(soundToggle, soundOn, soundOff); }
void SettingsView::UpdateMusicUI() { ShowSwitch(musicToggle, musicOn, musicOff); }
void SettingsView::UpdateHapticUI() { ShowSwitch(hapticToggle, hapticOn, hapticOff); }

void SettingsView::Describe(nudge::TypeBuilder<SettingsView>& t) {
    t.Field("btnSounds", &SettingsView::btnSounds);
    t.Field("soundOn", &SettingsView::soundOn);
    t.Field("soundOff", &SettingsView::soundOff);
    t.Field("btnMusic", &SettingsView::btnMusic);
    t.Field("musicOn", &SettingsView::musicOn);
    t.Field("musicOff", &SettingsView::musicOff);
    t.Field("btnHaptics", &SettingsView::btnHaptics);
    t.Field("hapticOn", &SettingsView::hapticOn);
    t.Field("hapticOff", &SettingsView::hapticOff);
    t.Field("btnPolicy", &SettingsView::btnPolicy);
    t.Field("privacyUrl", &SettingsView::privacyUrl);
    t.Operation("InitUI", &SettingsView::InitUI);
    t.Operation("ChangeSound", &SettingsView::ChangeSound);
    t.Operation("ChangeMusic", &SettingsView::ChangeMusic);
    t.Operation("ChangeHaptic", &SettingsView::ChangeHaptic);
    t.Operation("PrivacyPolicy", &SettingsView::PrivacyPolicy);
}

NUDGE_REGISTER_COMPONENT(SettingsView)

} // namespace game
