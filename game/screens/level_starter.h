#pragma once
// The start target in a level's start stage: tapping it zooms the camera on it behind a fade and
// starts the level at full cover.

#include "engine/core/behaviour.h"
#include "game/input/i_ray_selection.h"

namespace nudge {
class Engine;
template <typename T>
class TypeBuilder;
}

namespace game {

/// Start target of a level template; starts its level once per instance.
class LevelStarter : public nudge::Behaviour, public IRaySelection {
public:
    /// The start target has already been used.
    bool isSelected = false;

    /// Tap operation (called by the tap input on the object hit by a tap).
    void Selected() override;
    /// At full cover: hides the starter and fires OnLevelStart.
    void StartLevel();
    /// Selects the first active, unused start target of the engine's loaded level, as a tap on
    /// it would (the level-start screen's strip stands for the target). False when there is none.
    static bool SelectLoaded(const nudge::Engine& engine);

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<LevelStarter>& t);
    const char* TypeName() const override { return "LevelStarter"; }
};

} // namespace game
