/*
 * Spawns random picks from a list of templates at the owner's position, up to a fixed total. With
 * repeat on, OnUpdate times the calls to SpawnObject; otherwise spawns come from OnStart or
 * outside callers. Both ways share spawnedCount and end in ReportFinished.
 */
#include "game/mechanisms/object_spawner.h"

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/pool/object_pool.h"

namespace game {

void ObjectSpawner::OnStart() {
    // Seeded before the automatic first spawn, which already draws from m_random.
    m_random.seed(seed != 0 ? seed : std::random_device{}());
    if (autoFirstSpawn) SpawnObject();
}

void ObjectSpawner::SpawnObject() {
    if (spawnedCount >= spawnAmount) return;
    if (objPrefabs.empty()) {
        nudge::Log::Warning("No object prefabs assigned for spawning.");
        return;
    }
    // Both bounds are inclusive: three templates give 0 to 2. The empty check must come first,
    // since size() - 1 would wrap around on an empty list.
    std::uniform_int_distribution<size_t> pick(0, objPrefabs.size() - 1);
    nudge::SceneObject& self = GetObject();
    nudge::SceneObject* o =
        nudge::ObjectPool::Of(GetEngine()).Spawn(objPrefabs[pick(m_random)], self.Position(), 0.0f, &self);
    if (o) o->SetActive(true);
    spawnedCount += 1;
    if (!repeat && spawnedCount >= spawnAmount) ReportFinished();
}

void ObjectSpawner::OnUpdate() {
    if (repeat && spawnedCount < spawnAmount) {
        spawnTime += nudge::Time::DeltaTime();
        if (spawnTime >= spawnOverTime) {
            SpawnObject();
            // Time beyond the interval is dropped: with 0.5 s between spawns and 0.2 s frames, a
            // spawn comes every third frame.
            spawnTime = 0.0f;
        }
    } else if (spawnedCount == spawnAmount) {
        ReportFinished();
    }
}

// The finished callback reaches its targets once, however many frames the spawner stays full.
void ObjectSpawner::ReportFinished() {
    if (m_finishedReported) return;
    // Set before the callback runs, so a target that calls back into the spawner can't set off a
    // second report.
    m_finishedReported = true;
    spawnFinishedCallback.Invoke();
}

void ObjectSpawner::Describe(nudge::TypeBuilder<ObjectSpawner>& t) {
    t.Field("repeat", &ObjectSpawner::repeat);
    t.Field("spawnAmount", &ObjectSpawner::spawnAmount);
    t.Field("spawnOverTime", &ObjectSpawner::spawnOverTime);
    t.Field("autoFirstSpawn", &ObjectSpawner::autoFirstSpawn);
    t.Field("objPrefabs", &ObjectSpawner::objPrefabs);
    t.Field("spawnFinishedCallback", &ObjectSpawner::spawnFinishedCallback);
    t.Field("spawnedCount", &ObjectSpawner::spawnedCount);
    t.Field("spawnTime", &ObjectSpawner::spawnTime);
    t.Field("wt", &ObjectSpawner::wt);
    t.Field("seed", &ObjectSpawner::seed);
    t.Operation("SpawnObject", &ObjectSpawner::SpawnObject);
}

NUDGE_REGISTER_COMPONENT(ObjectSpawner)

} // namespace game
