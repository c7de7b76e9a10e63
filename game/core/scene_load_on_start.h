#pragma once
// Loads another scene by build index as soon as its own scene has started (the loading scene
// uses it to go on to the game scene), after the start-up adjustment of the rate schedule.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// Before its first frame moves the first rate prompt to the configured start level (every
/// launch path of the loading scene does this), then asks the engine to load sceneIndex at the
/// end of that frame.
class SceneLoadOnStart : public nudge::Behaviour {
public:
    /// Build index of the scene to load (1 = the game scene).
    int sceneIndex = 1;

    /// The start-up adjustment of the rate schedule: the first rate prompt no earlier than the
    /// configured start level (every way from the loading scene to the game does this first).
    static void AdjustFirstRatePrompt();

    /// Content registration: fields by name.
    static void Describe(nudge::TypeBuilder<SceneLoadOnStart>& t);
    const char* TypeName() const override { return "SceneLoadOnStart"; }

protected:
    void OnStart() override;
};

} // namespace game
