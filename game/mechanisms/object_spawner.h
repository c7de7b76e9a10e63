#pragma once
// A spawner that picks each object at random among several templates: once per call, or on its
// own every few game seconds until it has spawned its amount.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the spawn point; the spawned objects become its children.
class ObjectSpawner : public nudge::Behaviour {
public:
    /// Spawn on its own every spawnOverTime game seconds until spawnAmount objects are out.
    bool repeat = false;
    /// Objects in all; later SpawnObject calls do nothing.
    int spawnAmount = 0;
    /// Game seconds between spawns when repeating.
    float spawnOverTime = 0.0f;
    /// Spawn once before the first frame.
    bool autoFirstSpawn = false;
    /// Templates to pick from, uniformly at random.
    std::vector<nudge::TemplateRef> objPrefabs;
    /// Invoked once, when spawnedCount reaches spawnAmount.
    nudge::CallbackList<> spawnFinishedCallback;
    /// Objects spawned so far.
    int spawnedCount = 0;
    /// Game seconds since the last repeated spawn.
    float spawnTime = 0.0f;
    /// Kept for templates; not consulted.
    float wt = 0.0f;
    /// Seed of the pick; 0 takes one from the system.
    uint32_t seed = 0;

    /// Spawns one object picked at random (nothing once spawnAmount are out).
    void SpawnObject();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<ObjectSpawner>& t);
    const char* TypeName() const override { return "ObjectSpawner"; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ReportFinished();
    std::minstd_rand m_random;
    bool m_finishedReported = false;
};

} // namespace game
