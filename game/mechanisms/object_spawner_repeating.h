#pragma once
// A spawner that releases a fixed number of pooled objects one by one, a fixed game time apart,
// and then reports that it is done.

#include "engine/content/asset_ref.h"
#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the spawn point; the spawned objects become its children.
class ObjectSpawnerRepeating : public nudge::Behaviour {
public:
    /// Objects per run.
    int spawnAmount = 0;
    /// Game seconds between spawns (and between the last spawn and the finished callback).
    float spawnOverTime = 0.0f;
    /// The object spawned from the pool.
    nudge::TemplateRef objPrefab;
    /// Invoked once per run, spawnAmount * spawnOverTime after its start.
    nudge::CallbackList<> spawnFinishedCallback;

    /// Starts a run: spawns at 0, s, 2s, ... and the callback at spawnAmount * s. A second call
    /// starts a second, independent run.
    void SpawnObjectRepeating();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<ObjectSpawnerRepeating>& t);
    const char* TypeName() const override { return "ObjectSpawnerRepeating"; }

private:
    nudge::Routine Run();
};

} // namespace game
