#pragma once
// A small physics scene for the input and goal tests: an engine with pointer input seen through a
// fixed orthographic view (96 pixels per world unit, centre at the origin), a physics world
// without gravity, and builders for bodies, areas and the drag input.

#include <memory>
#include <string>

#include "engine/content/layer.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/screen_mapping.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/line_renderer.h"
#include "game/input/dragger.h"
#include "game/input/quadeo.h"

namespace game::testing {

/// Layer of the draggable bodies in these scenes.
constexpr int kDragLayer = 7;
/// One frame of the tests, in seconds (one physics step per frame).
constexpr double kFrame = 0.02;

struct PhysicsScene {
    nudge::Engine engine;
    nudge::OrthographicMapping view{{0.0f, 0.0f}, 5.0f};
    nudge::InputSystem* input = nullptr;
    nudge::PhysicsWorld* world = nullptr;

    PhysicsScene() {
        input = engine.AddSystem(std::make_unique<nudge::InputSystem>());
        input->SetMainCamera([this]() -> const nudge::ScreenMapping* { return &view; });
        world = engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
        world->SetGravity({0.0f, 0.0f});
    }

    /// A circle collider on obj (a trigger when asked).
    static nudge::CircleCollider2D* Circle(nudge::SceneObject& obj, float radius, bool trigger = false) {
        auto* c = obj.AddComponent<nudge::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }

    /// A body of the given type with a circle collider on its own object, tagged "Quadeo".
    nudge::SceneObject* Body(const std::string& name, nudge::Vec2 at, float radius = 0.5f,
                             nudge::BodyType2D type = nudge::BodyType2D::Dynamic,
                             nudge::SceneObject* parent = nullptr) {
        nudge::SceneObject* o = engine.CreateObject(name, parent);
        o->SetPosition({at.x, at.y, 0.0f});
        o->SetLayer(kDragLayer);
        o->SetTag("Quadeo");
        o->AddComponent<nudge::RigidBody2D>()->SetBodyType(type);
        Circle(*o, radius);
        return o;
    }

    /// A draggable body: root with a body and a QUADEO, collider on a child at offset.
    nudge::SceneObject* DraggableBody(const std::string& name, nudge::Vec2 at, nudge::Vec2 colliderOffset = {},
                                      float radius = 0.5f) {
        engine.BeginLifecycleBatch();
        nudge::SceneObject* root = engine.CreateObject(name);
        root->SetPosition({at.x, at.y, 0.0f});
        root->AddComponent<nudge::RigidBody2D>();
        nudge::SceneObject* part = engine.CreateObject("Collider", root);
        part->SetLocalPosition({colliderOffset.x, colliderOffset.y, 0.0f});
        part->SetLayer(kDragLayer);
        part->SetTag("Quadeo");
        Circle(*part, radius);
        root->AddComponent<QUADEO>();
        engine.EndLifecycleBatch();
        return root;
    }

    /// The drag input on its own object, with a line renderer there, searching kDragLayer.
    Dragger* MakeDragger() {
        engine.BeginLifecycleBatch();
        nudge::SceneObject* o = engine.CreateObject("Dragger");
        o->AddComponent<nudge::LineRenderer>();
        auto* d = o->AddComponent<Dragger>();
        d->dragLayerMask = nudge::LayerMask::Of(kDragLayer);
        engine.EndLifecycleBatch();
        return d;
    }

    static nudge::Vec2 XYOf(const nudge::SceneObject* o) { return {o->Position().x, o->Position().y}; }
    nudge::Vec2 Screen(nudge::Vec2 world) const { return view.WorldToScreen(world); }
    void Press(nudge::Vec2 worldPoint) {
        nudge::Vec2 s = Screen(worldPoint);
        input->PushPointerDown(s.x, s.y);
    }
    void MoveTo(nudge::Vec2 worldPoint) {
        nudge::Vec2 s = Screen(worldPoint);
        input->PushPointerMove(s.x, s.y);
    }
    void Release() { input->PushPointerUp(); }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
};

} // namespace game::testing
