#pragma once
// The home screen's two buttons report themselves on the bus: play fires OnPlayClicked, settings
// fires OnSettingClicked. (The screen changes come from the buttons' own scene wiring.)

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The main menu.
class MainMenu : public nudge::Behaviour {
public:
    nudge::Handle<nudge::Button> btnPlay;
    nudge::Handle<nudge::Button> btnSetting;

    /// Fires OnPlayClicked.
    void PlayButton();
    /// Fires OnSettingClicked.
    void SettingButton();

    static void Describe(nudge::TypeBuilder<MainMenu>& t);
    const char* TypeName() const override { return "MainMenu"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_playToken = 0;
    int m_settingToken = 0;
};

} // namespace game
