#pragma once
// Box2D callbacks of a physics world that only read or null pointers: the layer-matrix contact
// filter and the destruction listener for fixtures and joints Box2D frees along with a body.

#include <box2d/box2d.h>

namespace nudge {
class PhysicsWorld;
}

namespace nudge::internal {

class WorldCallbacks final : public b2ContactFilter, public b2DestructionListener {
public:
    explicit WorldCallbacks(PhysicsWorld& world) : m_world(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    PhysicsWorld& m_world;
};

} // namespace nudge::internal
