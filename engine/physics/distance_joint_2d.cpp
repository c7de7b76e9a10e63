/*
 * Turns the distance settings into a Box2D distance joint with the connected body as A and the own
 * body as B. Each setter stores its value and calls Rebuild, since the lengths are fixed in
 * CreateJoint.
 */
#include "engine/physics/distance_joint_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"

#include <algorithm>

#include "engine/physics/internal/joint_frame.h"

namespace nudge {

b2Joint* DistanceJoint2D::CreateJoint(const internal::JointFrame& f) {
    // Overwrites the stored distance at each build, so a SetDistance value holds only while this
    // switch is off. Anchors 3 apart give 3; coinciding ones give 0.005.
    if (m_autoDistance) m_distance = std::max(b2Distance(f.ownAnchor, f.connectedAnchor), 0.005f);
    b2DistanceJointDef d;
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.localAnchorA = f.connected->GetLocalPoint(f.connectedAnchor);
    d.localAnchorB = f.own->GetLocalPoint(f.ownAnchor);
    d.length = m_distance;
    // With a distance of 2, a rope may range from 0 to 2, while a rod has 2 as both limits.
    d.minLength = m_maxDistanceOnly ? 0.0f : m_distance;
    d.maxLength = m_distance;
    // No spring: the length limits alone hold the bodies.
    d.stiffness = 0.0f;
    d.damping = 0.0f;
    d.collideConnected = f.collideConnected;
    d.userData.pointer = f.userData;
    return f.world->CreateJoint(&d);
}

void DistanceJoint2D::SetDistance(float distance) {
    m_distance = std::max(distance, 0.005f);
    Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    m_autoDistance = on;
    Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    m_maxDistanceOnly = on;
    Rebuild();
}

void DistanceJoint2D::Describe(TypeBuilder<DistanceJoint2D>& t) {
    t.Inherit<Joint2D>();
    t.Property("distance", &DistanceJoint2D::SetDistance, &DistanceJoint2D::Distance);
    t.Property("autoConfigureDistance", &DistanceJoint2D::SetAutoConfigureDistance,
               &DistanceJoint2D::AutoConfigureDistance);
    t.Property("maxDistanceOnly", &DistanceJoint2D::SetMaxDistanceOnly, &DistanceJoint2D::MaxDistanceOnly);
    t.Operation("SetDistance", &DistanceJoint2D::SetDistance);
}

NUDGE_REGISTER_COMPONENT(DistanceJoint2D)

} // namespace nudge
