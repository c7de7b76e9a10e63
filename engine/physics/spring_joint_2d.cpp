#include "engine/physics/spring_joint_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"

#include <algorithm>
#include <cfloat>

#include "engine/physics/internal/joint_frame.h"

namespace nudge {

b2Joint* SpringJoint2D::CreateJoint(const internal::JointFrame& f) {
    if (m_autoDistance) m_distance = std::max(b2Distance(f.ownAnchor, f.connectedAnchor), 0.005f);
    b2DistanceJointDef d;
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.localAnchorA = f.connected->GetLocalPoint(f.connectedAnchor);
    d.localAnchorB = f.own->GetLocalPoint(f.ownAnchor);
    d.length = m_distance;
    d.collideConnected = f.collideConnected;
    d.userData.pointer = f.userData;
    if (m_frequency > 0.0f) {
        // Spring in both directions around the rest length; the hard limits are out of reach.
        // The upper limit stays finite: Box2D turns it into a bias of limit / dt, and an infinite
        // bias times the zero mass of coincident anchors (a grab at the body's pivot) is NaN.
        d.minLength = 0.0f;
        d.maxLength = 1.0e6f;
        b2LinearStiffness(d.stiffness, d.damping, m_frequency, m_dampingRatio, f.connected, f.own);
    } else {
        d.minLength = d.maxLength = m_distance;
        d.stiffness = 0.0f;
        d.damping = 0.0f;
    }
    return f.world->CreateJoint(&d);
}

void SpringJoint2D::SetDistance(float distance) {
    m_distance = std::max(distance, 0.005f);
    Rebuild();
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    m_autoDistance = on;
    Rebuild();
}

void SpringJoint2D::SetFrequency(float hz) {
    m_frequency = std::max(hz, 0.0f);
    Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    m_dampingRatio = std::max(ratio, 0.0f);
    Rebuild();
}

void SpringJoint2D::Describe(TypeBuilder<SpringJoint2D>& t) {
    t.Inherit<Joint2D>();
    t.Property("distance", &SpringJoint2D::SetDistance, &SpringJoint2D::Distance);
    t.Property("autoConfigureDistance", &SpringJoint2D::SetAutoConfigureDistance,
               &SpringJoint2D::AutoConfigureDistance);
    t.Property("frequency", &SpringJoint2D::SetFrequency, &SpringJoint2D::Frequency);
    t.Property("dampingRatio", &SpringJoint2D::SetDampingRatio, &SpringJoint2D::DampingRatio);
    t.Operation("SetDistance", &SpringJoint2D::SetDistance);
    t.Operation("SetFrequency", &SpringJoint2D::SetFrequency);
}

NUDGE_REGISTER_COMPONENT(SpringJoint2D)

} // namespace nudge
