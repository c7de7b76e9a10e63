/*
 * Turns a tap on the start target into a level start. Selected fires the fade event with the
 * level's camera and a callback, and that callback runs StartLevel, which hides the target and
 * announces the start.
 */
#include "game/screens/level_starter.h"

#include "engine/content/type_registry.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/core/event_manager.h"
#include "game/fade/level_camera.h"
#include "game/levels/level_data.h"

namespace game {

void LevelStarter::Selected() {
    if (isSelected) return;
    // Set before the event is fired, so a second tap during the fade is ignored.
    isSelected = true;
    nudge::VirtualCamera* cam = nullptr;
    // Without a LevelData above it the camera stays null and the fade is still requested.
    if (LevelData* level = GetObject().GetComponentInParent<LevelData>(true)) cam = FindLevelCamera(level->GetObject());
    nudge::Handle<LevelStarter> self(this);
    EventManager::DoFirePlayLevelStartFadeIn(cam, &GetObject(), [self] {
        if (LevelStarter* s = self.Get()) s->StartLevel();
    });
}

bool LevelStarter::SelectLoaded(const nudge::Engine& engine) {
    for (LevelStarter* s : engine.FindAll<LevelStarter>()) {
        if (!s->IsActiveAndEnabled() || s->isSelected) continue;
        s->Selected();
        return true;
    }
    return false;
}

void LevelStarter::StartLevel() {
    GetObject().SetActive(false);
    EventManager::DoFireLevelStart();
}

void LevelStarter::Describe(nudge::TypeBuilder<LevelStarter>& t) {
    t.Field("isSelected", &LevelStarter::isSelected);
    t.Operation("Selected", &LevelStarter::Selected);
    t.Operation("StartLevel", &LevelStarter::StartLevel);
}

NUDGE_REGISTER_COMPONENT(LevelStarter)

} // namespace game
