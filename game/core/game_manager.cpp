/*
 * Turns level events into changes on three scene objects. OnEnable subscribes the handlers; a
 * level start schedules the drag input, unloading cancels or reverses that, completion shows the
 * effect and hides the drag line, and continuing hides the effect. Start and unload share the id
 * of the pending activation, which lets either cancel it.
 */
#include "game/core/game_manager.h"

#include "engine/content/type_registry.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"
#include "tools/global_prefs/global_prefs.h"
#include "engine/render/line_renderer.h"

namespace game {

void GameManager::OnCreate() {
    // The drag delay counts game time, so a time scale left at 0 would keep the drag input from
    // coming on.
    nudge::Time::SetTimeScale(1.0f);
    nudge::Time::SetTargetFrameRate(60);
}

void GameManager::OnEnable() {
    EventManager::OnLevelComplete.SubscribeWhileEnabled(this, &GameManager::LevelComplete);
    EventManager::OnCompleteContinue.SubscribeWhileEnabled(this, &GameManager::CompleteContinue);
    EventManager::OnResetLevel.SubscribeWhileEnabled(this, &GameManager::ReloadScene);
    EventManager::OnLimiterStateChange.SubscribeWhileEnabled(this, &GameManager::LimiterState);
    EventManager::OnLevelStart.SubscribeWhileEnabled(this, &GameManager::EnableDragger);
    EventManager::OnUnloadLevel.SubscribeWhileEnabled(this, &GameManager::DisableDragger);
}

void GameManager::OnStart() {
    // The music switch is read once here; this component does not follow later changes to it.
    if (vandrel::tools::GlobalPrefs::Music() > 0) SoundsController::PlayMusicSound(SoundType::BG_Music);
}

void GameManager::EnableDragger() {
    // A second level start within the delay replaces the pending activation, so the half second
    // counts from the latest start.
    CancelInvoke(m_enableDrag);
    m_enableDrag = Invoke(
        [this] {
            // The call has run, so its id is forgotten and a later cancel does not use a stale
            // one.
            m_enableDrag = 0;
            if (nudge::SceneObject* d = dragger.Get()) d->SetActive(true);
        },
        kDragEnableDelay);
}

void GameManager::DisableDragger() {
    // A level left within its first half second must not get the drag input afterwards.
    CancelInvoke(m_enableDrag);
    m_enableDrag = 0;
    if (nudge::SceneObject* d = dragger.Get()) d->SetActive(false);
}

void GameManager::LevelComplete() {
    if (nudge::SceneObject* v = vfxComplete.Get()) v->SetActive(true);
    // Only the line is hidden; the object itself stays active until the level is unloaded.
    if (nudge::SceneObject* d = dragger.Get())
        if (auto* line = d->GetComponent<nudge::LineRenderer>()) line->SetEnabled(false);
}

void GameManager::CompleteContinue() {
    if (nudge::SceneObject* v = vfxComplete.Get()) v->SetActive(false);
}

void GameManager::LimiterState(bool state) {
    if (nudge::SceneObject* l = limiter.Get()) l->SetActive(state);
}

void GameManager::ReloadScene() {
    nudge::Engine& engine = GetEngine();
    engine.LoadScene(engine.ActiveSceneIndex());
}

// Content files refer to these fields and operations by the quoted names, so renaming a string
// breaks the files that use it.
void GameManager::Describe(nudge::TypeBuilder<GameManager>& t) {
    t.Field("limiter", &GameManager::limiter);
    t.Field("dragger", &GameManager::dragger);
    t.Field("vfxComplete", &GameManager::vfxComplete);
    t.Operation("EnableDragger", &GameManager::EnableDragger);
    t.Operation("DisableDragger", &GameManager::DisableDragger);
    t.Operation("LevelComplete", &GameManager::LevelComplete);
    t.Operation("CompleteContinue", &GameManager::CompleteContinue);
    t.Operation("LimiterState", &GameManager::LimiterState);
    t.Operation("ReloadScene", &GameManager::ReloadScene);
}

NUDGE_REGISTER_COMPONENT(GameManager)

} // namespace game
