// Allocations per spawned object of the pooled repeating spawner after warm-up: a spawner drops a
// ball (body, circle collider, sprite) every physics step; each ball is returned to the pool a
// little later, so after the first run every spawn reuses an idle copy. The figure counts every
// heap allocation of the frames of a second run, between its first and its last spawn, divided
// by the spawns in between.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/bench_report.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/pool/object_pool.h"
#include "game/core/game_types.h"
#include "game/mechanisms/object_spawner_repeating.h"

namespace {

constexpr double kDt = 0.02;
constexpr int kSpawns = 400;
// Frames a ball lives before it goes back to the pool.
constexpr int kLifeFrames = 30;

const char* kBall = R"({ "kind": "template", "version": 1, "root": { "name": "Ball", "layer": 4,
    "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "shape:circle", "size": [0.2, 0.2] } },
                    { "type": "RigidBody2D" },
                    { "type": "CircleCollider2D", "fields": { "radius": 0.1 } } ] } })";

// A ball in play and the frame it was first seen active.
struct Live {
    nudge::Handle<nudge::SceneObject> ball;
    int bornAt = 0;
};

// Notes newly active balls and returns every ball older than kLifeFrames. A reused ball may move
// within the spawner's children, so balls are followed by handle, not by their place in the list.
// live has room for every ball reserved up front, so this bookkeeping allocates nothing.
void ReturnOld(nudge::Engine& engine, nudge::SceneObject& spawner, int frame, std::vector<Live>& live) {
    nudge::ObjectPool& pool = nudge::ObjectPool::Of(engine);
    for (size_t i = 0; i < spawner.ChildCount(); ++i) {
        nudge::SceneObject* ball = spawner.Child(i);
        if (!ball->ActiveSelf()) continue;
        bool known = false;
        for (const Live& l : live) known = known || l.ball.Get() == ball;
        if (!known) live.push_back({nudge::Handle<nudge::SceneObject>(ball), frame});
    }
    for (size_t i = 0; i < live.size();) {
        nudge::SceneObject* ball = live[i].ball.Get();
        if (ball && frame - live[i].bornAt < kLifeFrames) {
            ++i;
            continue;
        }
        if (ball) pool.Return(ball);
        live[i] = live.back();
        live.pop_back();
    }
}

} // namespace

int main() {
    game::RegisterAllContentTypes();
    nudge::LoadResult ball = nudge::ContentLoader::LoadText(kBall, "ball.json");
    if (!ball.Ok()) {
        std::fprintf(stderr, "bench-mechanisms: the ball template did not load\n");
        return 1;
    }
    nudge::Engine engine;
    engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
    nudge::SceneObject* at = engine.CreateObject("Spawner");
    auto* spawner = at->AddComponent<game::ObjectSpawnerRepeating>();
    spawner->spawnAmount = kSpawns;
    spawner->spawnOverTime = float(kDt);
    spawner->objPrefab = nudge::TemplateRef(ball.content);

    std::vector<Live> live;
    live.reserve(kSpawns);
    int frame = 0;
    auto runOnce = [&](bool measure) -> double {
        spawner->SpawnObjectRepeating();
        long before = 0;
        for (int i = 0; i < kSpawns + kLifeFrames + 5; ++i) {
            // Measured from the frame after the first spawn to the frame of the last one.
            if (i == 1) before = nudge::bench::AllocationCount();
            engine.Frame(kDt);
            ReturnOld(engine, *at, ++frame, live);
            if (measure && i == kSpawns - 1)
                return double(nudge::bench::AllocationCount() - before) / double(kSpawns - 1);
        }
        return 0.0;
    };
    runOnce(false); // warm-up: the pool, the physics allocators and the lists reach their size
    double perSpawn = runOnce(true);
    nudge::bench::PrintFigure("pooled_spawner_allocations_per_spawn", perSpawn, "allocs", "0");
    return 0;
}
