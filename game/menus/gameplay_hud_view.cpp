/*
 * Writes the current level number into a text label each time the component is enabled. The stored
 * level counts from 0 and the label from 1, so level 2 reads "Lv 3".
 */
#include "game/menus/gameplay_hud_view.h"

#include <string>

#include "engine/content/type_registry.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

void GameplayHudView::OnEnable() { UpdateLevelTextUI(vandrel::tools::GlobalPrefs::CurrentLevel()); }

void GameplayHudView::UpdateLevelTextUI(int level) {
    if (nudge::Text* t = txtLevel.Get()) t->SetText("Lv " + std::to_string(level + 1));
}

void GameplayHudView::Describe(nudge::TypeBuilder<GameplayHudView>& t) {
    t.Field("txtLevel", &GameplayHudView::txtLevel);
    t.Operation("UpdateLevelTextUI", &GameplayHudView::UpdateLevelTextUI);
}

NUDGE_REGISTER_COMPONENT(GameplayHudView)

} // namespace game
