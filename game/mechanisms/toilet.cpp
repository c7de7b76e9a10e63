/*
 * Runs a flush as a chain of delayed steps. Flush waits and calls StartFlush, which plays the
 * sound, hides the control, reports the task and starts the Water routine. Water spawns the drops,
 * then asks for a fade whose callback completes the level. The delayed calls run on real time and
 * the routine on game time, so the two can drift apart when game time is slowed or paused.
 */
#include "game/mechanisms/toilet.h"

#include "engine/content/type_registry.h"
#include "engine/pool/object_pool.h"
#include "engine/tween/tween.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"

namespace game {

void Toilet::Flush() {
    nudge::Handle<Toilet> self(this);
    // Real time, targeted at this behaviour: the call dies with the level instance.
    nudge::Tween::DelayedCall(
        kFlushDelay,
        [self] {
            if (Toilet* t = self.Get()) t->StartFlush();
        },
        true)
        .SetTarget(this);
}

void Toilet::StartFlush() {
    SoundsController::PlaySound(sfxFlush);
    if (nudge::SceneObject* f = flushObj.Get()) f->SetActive(false);
    EventManager::DoFireTaskComplete();
    // The callback holds only a handle to the control, so it does nothing if that object is gone
    // by then.
    nudge::Handle<nudge::SceneObject> control = flushObj;
    nudge::Tween::DelayedCall(
        duration,
        [control] {
            if (nudge::SceneObject* f = control.Get()) f->SetActive(true);
        },
        true)
        .SetTarget(this);
    StartRoutine(Water());
}

// A missing or empty spawn point is skipped without error, so a toilet with one point pours half
// the drops and still finishes its waves.
void Toilet::SpawnDrop(size_t spawnIndex) {
    if (spawnIndex >= waterSpawns.size()) return;
    nudge::SceneObject* at = waterSpawns[spawnIndex].Get();
    if (!at) return;
    nudge::ObjectPool::Of(GetEngine()).Spawn(waterPrefab, at->Position(), at->Rotation(), &GetObject());
}

nudge::Routine Toilet::Water() {
    // 50 waves 0.1 s apart take about 5 s and make up to 100 drops; with the 2 s delay the fade is
    // requested about 7 s after the flush starts.
    for (int i = 0; i < kWaves; ++i) {
        co_await nudge::WaitSeconds(kWaveInterval);
        SpawnDrop(0);
        SpawnDrop(1);
    }
    co_await nudge::WaitSeconds(kFadeDelay);
    nudge::Handle<Toilet> self(this);
    // The level completes only when the fade's handler invokes this callback, and only if the
    // toilet still exists.
    EventManager::DoFirePlayFade([self] {
        if (Toilet* t = self.Get()) t->CompleteLevel();
    });
}

void Toilet::CompleteLevel() { EventManager::DoFireLevelComplete(); }

void Toilet::Describe(nudge::TypeBuilder<Toilet>& t) {
    t.Field("duration", &Toilet::duration);
    t.Field("flushClip", &Toilet::flushClip);
    t.Field("releasedClip", &Toilet::releasedClip);
    t.Field("waterPrefab", &Toilet::waterPrefab);
    t.Field("waterSpawns", &Toilet::waterSpawns);
    t.Field("activedWater", &Toilet::activedWater);
    t.Field("waterPool", &Toilet::waterPool);
    t.Field("flushObj", &Toilet::flushObj);
    t.Field("sfxFlush", &Toilet::sfxFlush);
    t.Operation("Flush", &Toilet::Flush);
    t.Operation("StartFlush", &Toilet::StartFlush);
    t.Operation("CompleteLevel", &Toilet::CompleteLevel);
}

NUDGE_REGISTER_COMPONENT(Toilet)

} // namespace game
