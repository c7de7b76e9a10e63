#pragma once
// A toilet that flushes: the flush control hides, the task completes, a stream of water bodies
// from the object pool pours out of two spawn points, and the toilet itself completes the level.

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the toilet object; the spawned water bodies become its children.
class Toilet : public nudge::Behaviour {
public:
    /// Drops spawned at each spawn point per wave, waves, and the game seconds between waves.
    static constexpr int kWaves = 50;
    static constexpr float kWaveInterval = 0.1f;
    /// Real seconds between Flush and the flush start; game seconds between the last wave and the fade.
    static constexpr float kFlushDelay = 0.5f;
    static constexpr float kFadeDelay = 2.0f;

    /// Real seconds after the flush start until flushObj is shown again.
    float duration = 0.0f;
    /// Kept for templates; the sounds come from sfxFlush.
    nudge::AudioClipRef flushClip;
    nudge::AudioClipRef releasedClip;
    /// The water drop spawned from the object pool.
    nudge::TemplateRef waterPrefab;
    /// Spawn points; the first two are used (a wave spawns one drop at each).
    std::vector<nudge::Handle<nudge::SceneObject>> waterSpawns;
    /// Kept for templates; not consulted.
    std::vector<nudge::Handle<nudge::RigidBody2D>> activedWater;
    std::vector<nudge::Handle<nudge::RigidBody2D>> waterPool;
    /// The flush control, hidden from the flush start for duration real seconds.
    nudge::Handle<nudge::SceneObject> flushObj;
    /// Played at the flush start.
    SoundType sfxFlush = SoundType::Level_01_PreStart;

    /// StartFlush after 0.5 s of real time. Not guarded: every call runs the whole sequence.
    void Flush();
    /// Sound, flush control hidden, OnTaskComplete, then the water routine and the fade.
    void StartFlush();
    /// Fires OnLevelComplete.
    void CompleteLevel();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Toilet>& t);
    const char* TypeName() const override { return "Toilet"; }

private:
    nudge::Routine Water();
    void SpawnDrop(size_t spawnIndex);
};

} // namespace game
