#pragma once
// Turns a collider's local shapes into fixtures on its body: points are mapped from the
// collider object's local space (scale included) into the body's frame, where the shape rules
// (shape_rules.h) are applied. What they repair or leave out is kept as warnings.

#include <string>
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
    /// A convex outline of 3..8 corners; left out (with a warning) when Box2D would refuse it.
    void AddConvex(const Vec2* local, int count);
    void AddBox(Vec2 localCentre, Vec2 size);
    /// Any simple outline: split into convex pieces.
    void AddPolygon(const std::vector<Vec2>& local);
    /// An open chain of at least two points.
    void AddChain(const std::vector<Vec2>& local);
    /// What was repaired or left out, one line each.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    void AddPiece(const Vec2* body, int count);
    void AddFixture(const b2Shape& shape);
    void Warn(std::string text) { m_warnings.push_back(std::move(text)); }

    const SceneObject& m_object;
    ObjectId m_owner;
    b2Vec2 m_bodyPos;
    b2Rot m_bodyRot;
    float m_bodyRadians = 0.0f;
    float m_radiusScale = 1.0f;
    b2Body* m_body;
    const b2FixtureDef& m_def;
    std::vector<b2Fixture*>& m_fixtures;
    std::vector<std::string> m_warnings;
};

} // namespace nudge::internal
