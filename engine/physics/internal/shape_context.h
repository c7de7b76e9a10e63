#pragma once
// Turns a collider's local shapes into fixtures on its body: points are mapped from the
// collider object's local space (scale included) into the body's frame.

#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace nudge {
class SceneObject;
}

namespace nudge::internal {

class ShapeContext {
public:
    /// fixtures receives every fixture made, each carrying owner's id; def carries material,
    /// trigger and filter.
    ShapeContext(const SceneObject& colliderObject, ObjectId owner, Vec2 bodyPosition, float bodyDegrees, b2Body* body,
                 const b2FixtureDef& def, std::vector<b2Fixture*>& fixtures);

    /// Local point to the body frame.
    Vec2 ToBody(Vec2 local) const;
    /// Local length to world length (the larger axis of the object's scale).
    float ScaleLength(float length) const { return length * m_radiusScale; }

    void AddCircle(Vec2 localCentre, float radius);
    /// A convex outline of 3..8 corners; skipped when degenerate.
    void AddConvex(const Vec2* local, int count);
    void AddBox(Vec2 localCentre, Vec2 size);
    /// Any simple outline: split into convex pieces.
    void AddPolygon(const std::vector<Vec2>& local);
    /// An open chain of at least two points.
    void AddChain(const std::vector<Vec2>& local);

private:
    void AddConvexBody(const b2Vec2* points, int count);
    void CreateFixture(const b2Shape& shape);

    const SceneObject& m_object;
    ObjectId m_owner;
    b2Vec2 m_bodyPos;
    b2Rot m_bodyRot;
    float m_bodyRadians = 0.0f;
    float m_radiusScale = 1.0f;
    b2Body* m_body;
    const b2FixtureDef& m_def;
    std::vector<b2Fixture*>& m_fixtures;
};

} // namespace nudge::internal
