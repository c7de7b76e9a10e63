#pragma once
// The 2D physics world of an engine: owns the Box2D world, steps it in the fixed step, keeps
// bodies and transforms in sync, applies the 32-layer collision matrix and delivers contact
// and joint-break notifications to behaviours after each step (never from inside it).
//
// Notification rules: enter comes after the step in which a pair of colliders starts touching,
// stay after every later step while it touches (also while both bodies sleep), exit after the
// step in which it stops. A collider that leaves the world (disabled, deactivated, destroyed)
// ends its pairs at once: both sides hear exit right then, while it still exists; a scene unload
// ends them silently. Each side is told through the behaviours on the collider's object, then on
// its body's object; the two sides of a pair, and pairs among each other, go in handle order.
// Box2D's rule holds: contacts need at least one dynamic body (kinematic and static colliders
// never touch each other, triggers included).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class b2World;
class b2Body;

namespace nudge {

class Engine;
class RigidBody2D;
class Collider2D;
class Joint2D;
class Physics2D;

namespace internal {
class ContactTracker;
class WorldCallbacks;
}

class PhysicsWorld final : public EngineSystem {
public:
    /// An empty world with gravity (0, -9.81); add it to the engine before physics components.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current engine, or nullptr when there is no engine or it has no world.
    static PhysicsWorld* Current();

    // --- settings -------------------------------------------------------------------------
    /// Gravity in units per second squared; default (0, -9.81).
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    /// Solver iterations per step (defaults 8 and 3; more is stiffer and slower).
    int VelocityIterations() const { return m_velocityIterations; }
    int PositionIterations() const { return m_positionIterations; }
    void SetVelocityIterations(int n) { m_velocityIterations = n < 1 ? 1 : n; }
    void SetPositionIterations(int n) { m_positionIterations = n < 1 ? 1 : n; }
    /// Whether bodies at rest fall asleep (default true). Off, every body is solved every step
    /// (benchmarks measure the full cost that way).
    bool SleepingAllowed() const;
    void SetSleepingAllowed(bool allowed);

    // --- layer collision matrix (32 x 32, symmetric; all pairs collide by default) ---------
    /// Switches collisions between layers a and b off (ignore) or back on. Takes effect at once.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Bit n set = layer collides with layer n.
    uint32_t GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, uint32_t mask);
    /// Pure lookup used by the contact filter.
    bool LayersCollide(int a, int b) const { return (m_matrix[a & 31] >> (b & 31)) & 1u; }

    // --- stepping -------------------------------------------------------------------------
    /// One step of dt seconds: pending changes, the Box2D step, transform sync, joint breaks,
    /// then contact and break notifications. The engine calls it from the fixed step.
    void Step(float dt);
    /// Steps run so far.
    uint64_t StepCount() const { return m_stepCount; }
    /// Applies pending joint builds and transform teleports now (queries do this themselves).
    void SyncPending();

    // --- debug view -----------------------------------------------------------------------
    bool DebugDrawEnabled() const { return m_debugDraw; }
    void SetDebugDrawEnabled(bool on) { m_debugDraw = on; }
    /// Draws every shape (by body state colour) and joint into the sink; nothing while switched off.
    void DrawDebug(PhysicsDebugSink& sink) const;

    // --- counts (tests, leak checks) --------------------------------------------------------
    int Box2DBodyCount() const;
    int Box2DJointCount() const;
    int Box2DFixtureCount() const;
    /// The raw user data of every fixture and joint (keys that fit 32 bits on every target).
    std::vector<uintptr_t> Box2DUserData() const;
    /// Touching collider pairs the contact tracker knows of.
    int TouchingPairCount() const;

    // --- engine hooks ---------------------------------------------------------------------
    /// Steps the world (see Step).
    void OnFixedStep(float dt) override;
    /// Refilters the object's colliders with its new layer at once.
    void OnObjectLayerChanged(SceneObject& object) override;
    /// Colliders below the object find their body again.
    void OnObjectParentChanged(SceneObject& object) override;
    /// Pairs ended by the unload end without exits (until the next frame).
    void OnSceneUnloading() override;
    /// When nothing in the world can move (no bodies, no joints: static colliders at most), it
    /// starts again on a new Box2D world with those colliders, as a fresh game would.
    void OnPlayRestart() override;
    void OnFrameBegin() override;
    void OnFrameEnd() override;

private:
    friend class RigidBody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class Physics2D;
    friend class internal::ContactTracker;
    friend class internal::WorldCallbacks;

    b2World& Box2D() const { return *m_world; }
    b2Body* Ground() const { return m_ground; }
    void AddBody(RigidBody2D* body);
    void RemoveBody(RigidBody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void AddJoint(Joint2D* joint);
    void RemoveJoint(Joint2D* joint);
    void QueueJoint(Joint2D* joint);
    /// Colliders in object's subtree may belong to another body now.
    void ReattachColliders(SceneObject& root);
    void ApplyTeleports();
    void BuildPendingJoints();
    void SyncTransforms();
    void WritePose(RigidBody2D* body);
    void CheckJointBreaks(float dt);
    void RefilterLayer(int layer);
    /// Replaces the Box2D world (empty but for the ground body) with the same settings.
    void NewBox2DWorld(Vec2 gravity, bool allowSleeping);

    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;
    std::unique_ptr<internal::WorldCallbacks> m_callbacks;
    std::unique_ptr<internal::ContactTracker> m_contacts;
    uint32_t m_matrix[32];
    int m_velocityIterations = 8;
    int m_positionIterations = 3;
    bool m_debugDraw = false;
    bool m_stepping = false;
    uint64_t m_stepCount = 0;
    float m_lastDt = 1.0f / 50.0f;

    // Components in the world. Each removes itself while it still lives (OnDisable).
    std::vector<RigidBody2D*> m_bodies;
    std::vector<Collider2D*> m_removeScratch; ///< RemoveBody's copy of a body's colliders, kept for reuse
    std::vector<Collider2D*> m_colliders;
    std::vector<Collider2D*> m_watchedColliders; // static or on a child object: poses polled each step
    std::vector<Joint2D*> m_joints;
    std::vector<Joint2D*> m_pendingJoints;
    std::vector<Joint2D*> m_pendingScratch; // the list being built (a build may remove joints)
    std::vector<RigidBody2D*> m_movers;     // bodies with a MovePosition / MoveRotation for the next step
    std::vector<Joint2D*> m_broken;         // scratch: joints over their limits this step
};

} // namespace nudge
