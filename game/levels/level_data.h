#pragma once
// Descriptor on the root of every level template: its title, its three stages (start, play,
// end), its tutorial, its sounds and its flags, and the switches between the stages.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

class LevelData : public nudge::Behaviour {
public:
    std::string levelTitle;
    nudge::Handle<nudge::SceneObject> startScene;
    nudge::Handle<nudge::SceneObject> playScene;
    nudge::Handle<nudge::SceneObject> endScene;
    nudge::Handle<nudge::SceneObject> tutorial;
    bool hasLimiters = true;
    bool tutOffOnDrag = true;
    bool tutOnDefault = false;
    bool canOnlyShowGameplayScreen = false;
    bool tutorialShown = false;

    bool CanOnlyShowGameplayScreen() const { return canOnlyShowGameplayScreen; }
};

} // namespace game
