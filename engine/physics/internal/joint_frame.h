#pragma once
// What a joint component needs to create its Box2D joint: the two bodies and the world anchors.

#include <box2d/box2d.h>

namespace nudge::internal {

struct JointFrame {
    b2World* world = nullptr;
    b2Body* connected = nullptr; ///< Box2D body A: the connected body or the world's ground body
    b2Body* own = nullptr;       ///< Box2D body B: the joint object's body
    b2Vec2 connectedAnchor;      ///< world point on body A
    b2Vec2 ownAnchor;            ///< world point on body B
    bool collideConnected = false;
    uintptr_t userData = 0;
};

} // namespace nudge::internal
