/*
 * Gives each test its own engine with one physics world, and helpers that build named objects
 * carrying a collider and, for balls and boxes, a rigid body. A test places objects, calls Steps
 * to advance whole physics steps, and then inspects the objects or the log. Notifications reach a
 * log only once the behaviour's pointer is set to a vector such as the fixture's, and Count then
 * looks for whole lines in it.
 */
#pragma once
// A small engine with a physics world for the physics tests, and a behaviour that writes every
// physics notification it hears into a shared log.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

namespace nudge::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world = engine.AddSystem(std::make_unique<PhysicsWorld>()); }
    /// Frames of 0.02 s: one physics step each.
    void Steps(int n) { engine.RunFrames(n, 0.02); }

    // With the default arguments the top face lies at y = -0.5 + 1.0 / 2 = 0, so heights in a test
    // read as heights above the ground. No rigid body is added.
    SceneObject* Ground(Vec2 centre = {0.0f, -0.5f}, Vec2 size = {40.0f, 1.0f}) {
        SceneObject* o = engine.CreateObject("ground");
        o->SetPosition(Vec3(centre));
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    SceneObject* Ball(const std::string& name, Vec2 at, float radius = 0.5f, BodyType2D type = BodyType2D::Dynamic) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(Vec3(at));
        o->AddComponent<RigidBody2D>()->SetBodyType(type);
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    SceneObject* Box(const std::string& name, Vec2 at, Vec2 size = {1.0f, 1.0f},
                     BodyType2D type = BodyType2D::Dynamic) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(Vec3(at));
        o->AddComponent<RigidBody2D>()->SetBodyType(type);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    SceneObject* Area(const std::string& name, Vec2 at, Vec2 size) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(Vec3(at));
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(true);
        return o;
    }

    // Declared before the engine: behaviours may still write while the engine tears down.
    std::vector<std::string> log;
    Engine engine;
    // Borrowed: the engine takes ownership of the world in the constructor, so this pointer must
    // not be deleted or used after the engine is gone.
    PhysicsWorld* world = nullptr;
};

/// Writes "<object> <event> <other object>" for every notification.
class EventLog : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    // A ball entering an area writes "ball trigger-enter area". With a null log nothing is
    // written.
    void Write(const char* what, const Collider2D& other) {
        if (log) log->push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
    }
    void OnTriggerEnter(Collider2D& o) override { Write("trigger-enter", o); }
    void OnTriggerStay(Collider2D& o) override { Write("trigger-stay", o); }
    void OnTriggerExit(Collider2D& o) override { Write("trigger-exit", o); }
    void OnCollisionEnter(const Collision2D& c) override { Write("collision-enter", *c.collider); }
    void OnCollisionStay(const Collision2D& c) override { Write("collision-stay", *c.collider); }
    void OnCollisionExit(const Collision2D& c) override { Write("collision-exit", *c.collider); }
    void OnJointBreak(Joint2D& j) override {
        if (log) log->push_back(GetObject().Name() + " joint-break " + j.TypeName());
    }
};

// Lines must match exactly, so a repeated notification counts once per occurrence.
inline int Count(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log) n += l == line ? 1 : 0;
    return n;
}

} // namespace nudge::test
