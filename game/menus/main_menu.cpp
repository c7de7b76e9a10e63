/*
 * Turns presses of the two menu buttons into application events. Listeners live only while the
 * menu is enabled: OnEnable adds them and keeps their tokens, and OnDisable removes them. The menu
 * itself doesn't start a level or open settings; that is left to whoever handles the events.
 */
#include "game/menus/main_menu.h"

#include "engine/content/type_registry.h"
#include "game/core/event_manager.h"

namespace game {

void MainMenu::OnEnable() {
    nudge::Handle<MainMenu> self(this);
    // The listener holds a handle instead of a raw pointer, so a press after the menu is destroyed
    // does nothing.
    if (nudge::Button* b = btnPlay.Get())
        m_playToken = b->OnClick().AddListener([self] {
            if (MainMenu* m = self.Get()) m->PlayButton();
        });
    if (nudge::Button* b = btnSetting.Get())
        m_settingToken = b->OnClick().AddListener([self] {
            if (MainMenu* m = self.Get()) m->SettingButton();
        });
}

void MainMenu::OnDisable() {
    // Without the removal, reopening the menu would add a second listener and one press would fire
    // its event twice.
    if (nudge::Button* b = btnPlay.Get()) b->OnClick().RemoveListener(m_playToken);
    if (nudge::Button* b = btnSetting.Get()) b->OnClick().RemoveListener(m_settingToken);
    m_playToken = m_settingToken = 0;
}

void MainMenu::PlayButton() { EventManager::DoFirePlayClicked(); }

void MainMenu::SettingButton() { EventManager::DoFireSettingClicked(); }

void MainMenu::Describe(nudge::TypeBuilder<MainMenu>& t) {
    t.Field("btnPlay", &MainMenu::btnPlay);
    t.Field("btnSetting", &MainMenu::btnSetting);
    t.Operation("PlayButton", &MainMenu::PlayButton);
    t.Operation("SettingButton", &MainMenu::SettingButton);
}

NUDGE_REGISTER_COMPONENT(MainMenu)

} // namespace game
