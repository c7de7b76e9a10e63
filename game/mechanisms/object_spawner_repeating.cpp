/*
 * Runs a timed series of pooled spawns as a routine, which keeps its own loop counter, so nothing
 * about a run's progress is stored in the component.
 */
#include "game/mechanisms/object_spawner_repeating.h"

#include "engine/content/type_registry.h"
#include "engine/pool/object_pool.h"

namespace game {

void ObjectSpawnerRepeating::SpawnObjectRepeating() { StartRoutine(Run()); }

nudge::Routine ObjectSpawnerRepeating::Run() {
    for (int i = 0; i < spawnAmount; ++i) {
        nudge::SceneObject& self = GetObject();
        nudge::ObjectPool::Of(GetEngine()).Spawn(objPrefab, self.Position(), 0.0f, &self);
        // The wait follows each spawn, the last one included: 3 objects 2 s apart appear at 0, 2
        // and 4 s, and the callback comes at 6 s. With an amount of 0 it comes without a wait.
        co_await nudge::WaitSeconds(spawnOverTime);
    }
    spawnFinishedCallback.Invoke();
    co_await nudge::WaitSeconds(spawnOverTime);
}

void ObjectSpawnerRepeating::Describe(nudge::TypeBuilder<ObjectSpawnerRepeating>& t) {
    t.Field("spawnAmount", &ObjectSpawnerRepeating::spawnAmount);
    t.Field("spawnOverTime", &ObjectSpawnerRepeating::spawnOverTime);
    t.Field("objPrefab", &ObjectSpawnerRepeating::objPrefab);
    t.Field("spawnFinishedCallback", &ObjectSpawnerRepeating::spawnFinishedCallback);
    t.Operation("SpawnObjectRepeating", &ObjectSpawnerRepeating::SpawnObjectRepeating);
}

NUDGE_REGISTER_COMPONENT(ObjectSpawnerRepeating)

} // namespace game
