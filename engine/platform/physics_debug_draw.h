#pragma once
// The physics debug view drawn by the render device: outlines of every collider and joint in world
// space, over the world and under the interface, while the physics world's debug switch is on.

#include "engine/physics/physics_types.h"

namespace nudge {

class Engine;
class RenderDevice;
class RenderSystem;

class PhysicsDebugDraw final : public PhysicsDebugSink {
public:
    /// Overlay order of the debug view (the interface draws at 100).
    static constexpr int kOverlayOrder = 50;

    /// Draws into the device, which is in world space (see Install).
    explicit PhysicsDebugDraw(RenderDevice& device) : m_device(device) {}

    void DrawPolygon(const Vec2* points, int count, Color color) override;
    void DrawCircle(Vec2 centre, float radius, Color color) override;
    void DrawSegment(Vec2 a, Vec2 b, Color color) override;

    /// Adds the overlay that draws the engine's physics world through its main camera (nothing
    /// while the world's SetDebugDrawEnabled is off). Returns the overlay id.
    static int Install(Engine& engine, RenderSystem& render);

private:
    float LineWidth() const;
    RenderDevice& m_device;
};

} // namespace nudge
