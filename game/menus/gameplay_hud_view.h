#pragma once
// The in-game level label ("Lv 3"), shown for the level being played whenever the in-game screen
// opens.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The HUD's level label.
class GameplayHudView : public nudge::Behaviour {
public:
    nudge::Handle<nudge::Text> txtLevel;

    /// txtLevel = "Lv {level + 1}" (level 0-based).
    void UpdateLevelTextUI(int level);

    static void Describe(nudge::TypeBuilder<GameplayHudView>& t);
    const char* TypeName() const override { return "GameplayHudView"; }

protected:
    /// Shows the current level.
    void OnEnable() override;
};

} // namespace game
