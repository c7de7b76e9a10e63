/*
 * Renders one static box offscreen and reads single pixels to see whether the collider overlay was
 * drawn. The same engine runs a frame with debug drawing off and another with it on, so the switch
 * on the physics world is the only change between the two readings.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/platform/physics_debug_draw.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"

namespace nudge {
namespace {

// Takes the first of four bytes per pixel as red. The pitch is in bytes, so the row offset is not
// multiplied by 4.
int Red(SDL_Surface* s, int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4]; }

TEST(PhysicsDebugDraw, OutlinesCollidersOnlyWhileSwitchedOn) {
    auto device = RenderDevice::CreateOffscreen(540, 960);
    Engine engine;
    PhysicsWorld* world = engine.AddSystem(std::make_unique<PhysicsWorld>());
    RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>(engine, *device));
    PhysicsDebugDraw::Install(engine, *render);
    SceneObject* cam = engine.CreateObject("Main Camera");
    // On black, any red above 0 must come from something drawn.
    cam->AddComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
    SceneObject* box = engine.CreateObject("Box");
    // A static body does not fall, so the edge stays at the same pixel in both frames.
    box->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Static);
    box->AddComponent<BoxCollider2D>()->SetSize({2.0f, 2.0f});
    engine.Frame(0.02);
    // The box spans 192 px around the centre: its edge runs along x = 270 - 96.
    EXPECT_EQ(Red(device->Surface(), 174, 480), 0);
    world->SetDebugDrawEnabled(true);
    engine.Frame(0.02);
    EXPECT_GT(Red(device->Surface(), 174, 480), 100); // outline
    // The box covers y from 384 to 576, so y = 400 lies 16 px inside the top edge, clear of the
    // outline.
    int inside = Red(device->Surface(), 270, 400);
    EXPECT_GT(inside, 10); // tinted interior
    EXPECT_LT(inside, 100);
    EXPECT_EQ(Red(device->Surface(), 100, 480), 0); // outside stays clear
}

} // namespace
} // namespace nudge
