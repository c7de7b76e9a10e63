#pragma once
// Scene-wide frame settings, the background music at start, and the scene objects that follow
// the level's state: the drag input object, the completion effect and the limiter.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// One per game scene. Listens to the level events while active.
class GameManager : public nudge::Behaviour {
public:
    /// Optional object that bounds the play area; shown or hidden per level.
    nudge::Handle<nudge::SceneObject> limiter;
    /// The object that carries the drag input and its line renderer.
    nudge::Handle<nudge::SceneObject> dragger;
    /// Completion effect shown while the level-complete screen is up.
    nudge::Handle<nudge::SceneObject> vfxComplete;

    /// Seconds of game time between the level start and the drag input coming on.
    static constexpr float kDragEnableDelay = 0.5f;

    /// OnLevelStart: activates dragger after 0.5 s of game time.
    void EnableDragger();
    /// OnUnloadLevel: deactivates dragger at once.
    void DisableDragger();
    /// OnLevelComplete: completion effect on, drag line hidden.
    void LevelComplete();
    /// OnCompleteContinue: completion effect off.
    void CompleteContinue();
    /// OnLimiterStateChange: shows or hides the limiter.
    void LimiterState(bool state);
    /// OnResetLevel: reloads the active scene.
    void ReloadScene();

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<GameManager>& t);
    const char* TypeName() const override { return "GameManager"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    nudge::InvokeId m_enableDrag = 0;
};

} // namespace game
