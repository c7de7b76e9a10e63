/*
 * Publishes the item's part handles to content files by name; the component holds references only
 * and has no logic of its own.
 */
#include "game/screens/level_item.h"

#include "engine/content/type_registry.h"

namespace game {

void LevelItem::Describe(nudge::TypeBuilder<LevelItem>& t) {
    t.Field("levelText", &LevelItem::levelText);
    t.Field("btn", &LevelItem::btn);
    t.Field("holderParent", &LevelItem::holderParent);
    t.Field("holder", &LevelItem::holder);
    t.Field("lvlImg", &LevelItem::lvlImg);
    t.Field("lockIcon", &LevelItem::lockIcon);
    t.Field("adIcon", &LevelItem::adIcon);
}

NUDGE_REGISTER_COMPONENT(LevelItem)

} // namespace game
