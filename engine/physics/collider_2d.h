#pragma once
// Base of the 2D colliders: the shape's offset, trigger switch, material and enable switch, and
// the body it belongs to (the nearest active RigidBody2D on its object or above it; a collider
// without one is static). Derived colliders only describe their shapes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Fixture;

namespace nudge {

template <typename T>
class TypeBuilder;

class PhysicsWorld;
class RigidBody2D;

namespace internal {
class ShapeContext;
class ContactTracker;
class WorldCallbacks;
}

class Collider2D : public Component {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<Collider2D>& t);
    Collider2D();
    ~Collider2D() override;

    /// A trigger reports overlaps (OnTrigger...) and does not collide.
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Shift of the shape in the object's local space.
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    /// Friction and bounciness of the surface.
    const PhysicsMaterial2D& Material() const { return m_material; }
    void SetMaterial(const PhysicsMaterial2D& material);

    /// The body this collider moves with, or nullptr (static collider).
    RigidBody2D* AttachedRigidbody() const;
    /// True while the collider's shapes are in the world.
    bool IsInWorld() const { return !m_fixtures.empty(); }
    /// True when the world point is inside the collider.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Closest distance from a world point to the outline (0 inside).
    float DistanceTo(Vec2 worldPoint) const;
    /// Creation order of colliders (queries break ties with it: older first).
    uint64_t CreationSerial() const { return m_serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Derived colliders call this from their setters: the shapes are rebuilt at once.
    void ShapeChanged();
    /// Adds this collider's shapes, in the object's local space (before its scale).
    virtual void BuildShapes(internal::ShapeContext& ctx) const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody2D;
    friend class internal::ShapeContext;
    friend class internal::ContactTracker;
    friend class internal::WorldCallbacks;

    /// Finds the body, then (re)creates the fixtures; silent for contacts that persist.
    void Rebuild();
    void DestroyFixtures();
    void DetachFromBody();
    void ApplyFilter();
    RigidBody2D* FindBody() const;
    uint64_t PoseVersion() const;
    /// True when a behaviour on this object or on the body's object can hear contacts.
    bool HasListeners();

    uint64_t m_serial;
    bool m_isTrigger = false;
    Vec2 m_offset;
    PhysicsMaterial2D m_material;

    PhysicsWorld* m_world = nullptr;
    RigidBody2D* m_body = nullptr;  // attached body (valid while both are in the world)
    b2Body* m_staticBody = nullptr; // own static body when there is no rigid body
    std::vector<b2Fixture*> m_fixtures;
    bool m_watched = false;
    uint64_t m_poseVersion = 0;
    Vec3 m_builtScale;
    // Listener cache: component count and last component id of the own and the body's object.
    uint64_t m_listenIds[2] = {0, 0};
    size_t m_listenCounts[2] = {0, 0};
    bool m_listens = false;
    bool m_warned = false;
    bool m_wantWorld = false;   // between OnEnable and OnDisable
    std::string m_shapeWarning; // what the shape rules last repaired ("" when nothing)
};

} // namespace nudge
