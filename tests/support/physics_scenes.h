#pragma once
// The physics scenarios shared by tests and the benchmark, each built twice: through our
// components (an engine with a PhysicsWorld) and with plain Box2D calls, with the same bodies,
// shapes and joints in the same order. They are the scenes other engines were measured on
// (friction 0.6 on solids and 0 on drops, no damping, restitution 0, 8 velocity and 3 position
// iterations, sleeping allowed), so the time per step compares with theirs:
//   Water:     a static U container (floor 6.4 x 0.2 with its top at y = 0, walls 0.2 x 8 at
//              x = +-3.1); 100 circles of radius 0.12, density 1, two spawned every 6 steps at
//              x = +-0.2 (with a small jitter), y = 7, moving down at 3 units per second.
//   SoftRing:  40 segments (0.314 x 0.1, mass 0.1) in a ring of radius 2 around (0, 4), joined at
//              their shared corners by hinges limited to +-10 degrees, every 4th tied at its
//              centre by a zero-length spring (1 Hz, no damping) to a static anchor; 5 boxes
//              0.4 x 0.4 dropped on it; a ground 20 x 1 below.
//   Pile:      400 boxes 0.4 x 0.4 in a pyramid of rows 28, 27, ... 4 (0.42 apart, rows 0.45
//              apart, the lowest 0.05 above the ground 40 x 1).
//   PileAwake: the pile with sleeping switched off: the cost of every box every step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

class b2World;
class b2Body;

namespace nudge::testsupport {

enum class PhysicsScene { Water, SoftRing, Pile, PileAwake };

/// Step length and count of the benchmark runs.
constexpr float kSceneDt = 1.0f / 60.0f;
constexpr int kSceneSteps = 1200;

/// "S1" / "S2" / "S3" / "S3_awake".
const char* SceneCode(PhysicsScene scene);

/// A scenario built through our components. Step() spawns what is due, then steps the world.
class OursScene {
public:
    explicit OursScene(PhysicsScene scene);
    ~OursScene();
    void Step();
    int StepIndex() const { return m_step; }
    Engine& GetEngine() { return *m_engine; }
    PhysicsWorld& World() { return *m_world; }
    /// Dynamic bodies in creation order.
    const std::vector<Handle<RigidBody2D>>& Bodies() const { return m_bodies; }
    /// Positions and angles of every dynamic body (x, y, degrees per body).
    std::vector<float> Poses() const;

private:
    void SpawnDrops();
    PhysicsScene m_scene;
    std::unique_ptr<Engine> m_engine;
    PhysicsWorld* m_world = nullptr;
    std::vector<Handle<RigidBody2D>> m_bodies;
    int m_step = 0;
    int m_spawned = 0;
};

/// The same scenario with raw Box2D.
class RawScene {
public:
    explicit RawScene(PhysicsScene scene);
    ~RawScene();
    void Step();
    std::vector<float> Poses() const;

private:
    void SpawnDrops();
    PhysicsScene m_scene;
    std::unique_ptr<b2World> m_world;
    std::vector<b2Body*> m_bodies;
    int m_step = 0;
    int m_spawned = 0;
};

/// FNV-1a over the bit patterns of the values.
uint64_t HashFloats(const std::vector<float>& values);

} // namespace nudge::testsupport
