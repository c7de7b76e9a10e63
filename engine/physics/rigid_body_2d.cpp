/*
 * Wraps one Box2D body for a scene object. Settings live in members and are passed on to the body
 * while there is one, so they outlast it and shape the next. Mass is computed here rather than by
 * Box2D, so a call that makes Box2D reset it needs ApplyMassData afterwards. Frozen axes of a
 * dynamic body are held by a private joint to the world's ground body. Moves are queued in the
 * world, turned into velocities by ApplyMove for one step, and EndMove then restores the old
 * velocities. Angles are degrees here and radians inside Box2D.
 */
#include "engine/physics/rigid_body_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/box2d_glue.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_rules.h"

namespace nudge {

using internal::FromB2;

namespace {

b2BodyType BodyTypeToB2(BodyType2D t) {
    return t == BodyType2D::Static ? b2_staticBody : t == BodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

// Zeroes the components on frozen axes: (3, -2) with FreezePositionX gives (0, -2).
Vec2 Masked(Vec2 v, RigidbodyConstraints2D c) {
    if (HasConstraint(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
    return v;
}
} // namespace

RigidBody2D::~RigidBody2D() {
    // DestroyBody clears m_body, so nothing is removed twice when the body is already gone.
    if (m_world && m_body) m_world->RemoveBody(this);
}

void RigidBody2D::OnEnable() {
    m_world = GetEngine().GetSystem<PhysicsWorld>();
    if (!m_world) {
        // m_warned keeps this to one warning per component, however often it is enabled.
        if (!m_warned)
            Log::Warning("RigidBody2D on '" + GetObject().Name() +
                         "': the engine has no PhysicsWorld; the body stays inert");
        m_warned = true;
        return;
    }
    m_wantWorld = true;
    m_world->AddBody(this);
}

void RigidBody2D::OnDisable() {
    m_wantWorld = false;
    if (m_world && m_body) m_world->RemoveBody(this);
}

// Needs m_world to be set. Builds the Box2D body from the object's pose and the stored settings.
// The mass data comes before the constraint joint because that joint is anchored at the centre of
// mass.
void RigidBody2D::CreateBody() {
    SceneObject& o = GetObject();
    b2BodyDef d;
    d.type = BodyTypeToB2(m_bodyType);
    Vec3 p = o.Position();
    // Box2D refuses a body at a non-finite pose or with non-finite motion.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(o.Rotation())) {
        Log::Warning("RigidBody2D on '" + o.Name() +
                     "': the object's position or rotation is not finite; the body "
                     "starts at the origin");
        // One bad value drops the whole position, while a finite rotation is kept: position (NaN,
        // 2) at 90 degrees starts at (0, 0) and 90 degrees.
        p = Vec3();
    }
    if (!std::isfinite(m_velocity.x) || !std::isfinite(m_velocity.y)) m_velocity = Vec2();
    if (!std::isfinite(m_angularVelocity)) m_angularVelocity = 0.0f;
    d.position.Set(p.x, p.y);
    d.angle = std::isfinite(o.Rotation()) ? o.Rotation() * kDeg2Rad : 0.0f;
    d.linearDamping = m_drag;
    d.angularDamping = m_angularDrag;
    d.gravityScale = m_gravityScale;
    // Set in the definition already, so the SetFixedRotation call in RebuildConstraintJoint finds
    // no change and leaves the mass data alone.
    d.fixedRotation = HasConstraint(m_constraints, RigidbodyConstraints2D::FreezeRotation);
    if (m_bodyType != BodyType2D::Static) {
        d.linearVelocity = internal::ToB2(Masked(m_velocity, m_constraints));
        d.angularVelocity = d.fixedRotation ? 0.0f : m_angularVelocity * kDeg2Rad;
    }
    m_body = m_world->Box2D().CreateBody(&d);
    // Records which transform and scale the new body was built from.
    m_syncedVersion = o.HierarchyTransformVersion();
    m_syncedScale = o.LossyScale();
    ApplyMassData();
    RebuildConstraintJoint();
}

void RigidBody2D::DestroyBody() {
    if (!m_body) return;
    // Saved in this class's units so that the next CreateBody resumes the motion. The pose is not
    // saved, as CreateBody reads it from the object.
    m_velocity = FromB2(m_body->GetLinearVelocity());
    m_angularVelocity = m_body->GetAngularVelocity() * kRad2Deg;
    b2World& w = m_world->Box2D();
    if (m_constraintJoint) {
        // The id must be forgotten while the joint still exists, since DestroyJoint frees it.
        // Destroying it explicitly also means Box2D does not report it to the destruction
        // listener, as it would for a joint freed with its body.
        internal::ForgetId(m_constraintJoint);
        w.DestroyJoint(m_constraintJoint);
        m_constraintJoint = nullptr;
    }
    // Joints still on the body are freed with it; the destruction listener tells their components.
    w.DestroyBody(m_body);
    m_body = nullptr;
    // A move still waiting for its step is dropped with the body.
    m_moving = m_movePos = m_moveRot = false;
}

void RigidBody2D::ApplyMassData() {
    if (!m_body || m_bodyType != BodyType2D::Dynamic) return;
    // Uniform density over the shapes so that they weigh m_mass in total, summed the way Box2D
    // sums a body's fixtures. Fixtures carry no density themselves, so Box2D never derives a mass
    // of its own; the shape rules repair what its checks would refuse.
    float area = 0.0f;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        // With density 1 the computed mass equals the shape's area.
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
    }
    // Example: areas 2 and 1 with m_mass 6 give density 2, so the shapes weigh 4 and 2. With
    // centres at x = 0 and x = 3, the common centre is (4 * 0 + 2 * 3) / 6 = 1.
    float density = area > 0.0f ? m_mass / area : 0.0f;
    BodyMass bm;
    bm.mass = 0.0f;
    b2Vec2 centre(0.0f, 0.0f);
    if (area > 0.0f) {
        for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
            b2MassData md;
            f->GetShape()->ComputeMass(&md, density);
            bm.mass += md.mass;
            centre += md.mass * md.center;
            // Box2D gives each shape's inertia about the body origin, so the values can simply be
            // added.
            bm.originInertia += md.I;
        }
        if (bm.mass > 0.0f) centre *= 1.0f / bm.mass;
    }
    // Reached when no shape has area, as in CreateBody before fixtures exist; the negated test
    // also catches NaN. The inertia is that of a solid unit square: m * (1 + 1) / 12 = m / 6.
    if (!(bm.mass > 0.0f)) {
        bm.mass = m_mass;
        bm.originInertia = m_mass / 6.0f;
    }
    bm.centre = FromB2(centre);
    if (!m_autoCenter || !m_autoInertia) {
        // Taken before bm.centre is replaced, so that a computed inertia still refers to the
        // shapes' own centre.
        float inertia = m_autoInertia ? bm.CentreInertia() : m_inertia;
        if (!m_autoCenter) bm.centre = m_centerOfMass;
        // SetMassData expects inertia about the body origin, hence the parallel axis term. Mass 2,
        // inertia 0.5 and centre (1, 0) give 0.5 + 2 * 1 = 2.5.
        bm.originInertia = inertia + bm.mass * (bm.centre.x * bm.centre.x + bm.centre.y * bm.centre.y);
    }
    std::string repaired = ShapeRules::Repair(bm);
    // Logs a message only when it differs from the last one, as this runs on many setter calls. An
    // empty result clears the memory, so the same problem is reported again if it returns.
    if (repaired != m_massWarning && !repaired.empty())
        Log::Warning("RigidBody2D on '" + GetObject().Name() + "': " + repaired);
    m_massWarning = repaired;
    b2MassData md;
    md.mass = bm.mass;
    md.center = internal::ToB2(bm.centre);
    md.I = bm.originInertia;
    m_body->SetMassData(&md);
}

// Drops the old joint and builds the one the current constraints need. Rotation is frozen by
// Box2D's own flag and position by the joint, so any combination works.
void RigidBody2D::RebuildConstraintJoint() {
    if (!m_body) return;
    b2World& w = m_world->Box2D();
    if (m_constraintJoint) {
        internal::ForgetId(m_constraintJoint);
        w.DestroyJoint(m_constraintJoint);
        m_constraintJoint = nullptr;
    }
    m_body->SetFixedRotation(HasConstraint(m_constraints, RigidbodyConstraints2D::FreezeRotation));
    // Forces and contacts push only dynamic bodies; the others need no joint to stay on their
    // axis.
    if (m_bodyType != BodyType2D::Dynamic) return;
    bool fx = HasConstraint(m_constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasConstraint(m_constraints, RigidbodyConstraints2D::FreezePositionY);
    if (!fx && !fy) return;
    b2Vec2 anchor = m_body->GetWorldCenter();
    // A revolute joint pins one point and leaves turning to the fixed-rotation flag.
    if (fx && fy) {
        b2RevoluteJointDef d;
        d.Initialize(m_world->Ground(), m_body, anchor);
        // Without this, Box2D would suppress contacts between this body and any fixture on the
        // ground body.
        d.collideConnected = true;
        d.userData.pointer = internal::UserDataIds::Store(Id());
        m_constraintJoint = w.CreateJoint(&d);
    } else {
        // A wheel joint keeps the body on a line through its centre and leaves rotation free.
        b2WheelJointDef d;
        // The axis is the direction that stays free: freezing X lets the body slide along (0, 1).
        d.Initialize(m_world->Ground(), m_body, anchor, fx ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        // Zero stiffness and damping mean no spring acts along the free axis.
        d.stiffness = 0.0f;
        d.damping = 0.0f;
        d.collideConnected = true;
        d.userData.pointer = internal::UserDataIds::Store(Id());
        m_constraintJoint = w.CreateJoint(&d);
    }
    // Removes speed the body already had along an axis that is now frozen.
    m_body->SetLinearVelocity(internal::ToB2(Masked(FromB2(m_body->GetLinearVelocity()), m_constraints)));
}

// --- settings -----------------------------------------------------------------------------

void RigidBody2D::SetBodyType(BodyType2D type) {
    if (type == m_bodyType) return;
    m_bodyType = type;
    if (!m_body) return;
    // SetType makes Box2D recompute the mass from fixtures that carry no density, so ApplyMassData
    // has to follow, and the joint comes last to be anchored at the restored centre.
    m_body->SetType(BodyTypeToB2(type));
    ApplyMassData();
    RebuildConstraintJoint();
}

void RigidBody2D::SetMass(float kg) {
    // Checked for finiteness first because std::clamp would let NaN through. NaN and infinity both
    // become 1, not the nearest limit.
    m_mass = std::isfinite(kg) ? std::clamp(kg, ShapeRules::kMinMass, ShapeRules::kMaxMass) : 1.0f;
    ApplyMassData();
}

void RigidBody2D::SetDrag(float drag) {
    // A negative or non-finite drag becomes 0, so infinity means no drag rather than a lot.
    m_drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (m_body) m_body->SetLinearDamping(m_drag);
}

void RigidBody2D::SetAngularDrag(float drag) {
    m_angularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (m_body) m_body->SetAngularDamping(m_angularDrag);
}

void RigidBody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        // Box2D applies no gravity to sleeping bodies: one that fell asleep at scale 0 would
        // otherwise keep hanging there after a change to 1.
        if (m_bodyType == BodyType2D::Dynamic) m_body->SetAwake(true);
    }
}

void RigidBody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    // Drops bits outside the known constraints.
    m_constraints = constraints & RigidbodyConstraints2D::FreezeAll;
    if (m_body) {
        RebuildConstraintJoint();
        // Changing the fixed-rotation flag makes Box2D reset the mass data, so it is applied again
        // after the rebuild.
        ApplyMassData();
    }
}

// --- motion -------------------------------------------------------------------------------

Vec2 RigidBody2D::Velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity; }

void RigidBody2D::SetVelocity(Vec2 v) {
    v = Masked(v, m_constraints);
    // Kept even without a body, for CreateBody to use later. A static body takes no velocity.
    m_velocity = v;
    if (m_body && m_bodyType != BodyType2D::Static) m_body->SetLinearVelocity(internal::ToB2(v));
}

float RigidBody2D::AngularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRad2Deg : m_angularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (HasConstraint(m_constraints, RigidbodyConstraints2D::FreezeRotation)) degreesPerSecond = 0.0f;
    // The member stays in degrees; only the value given to Box2D is in radians.
    m_angularVelocity = degreesPerSecond;
    if (m_body && m_bodyType != BodyType2D::Static) m_body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 RigidBody2D::Position() const {
    // While a body exists its pose is the answer, so a change made on the object shows here only
    // once it has reached the body.
    if (m_body) return FromB2(m_body->GetPosition());
    return GetObject().Position().xy();
}

float RigidBody2D::Rotation() const {
    if (m_body) return m_body->GetAngle() * kRad2Deg;
    return GetObject().Rotation();
}

// With a body this only records a target for the next step, and a later call replaces it. Without
// one the object moves at once and keeps its z.
void RigidBody2D::MovePosition(Vec2 position) {
    if (!m_body) {
        GetObject().SetPosition(Vec3(position, GetObject().Position().z));
        return;
    }
    m_movePos = true;
    m_moveTarget = position;
    // MovePosition and MoveRotation share this flag, so a body asked for both is queued once.
    if (!m_moving) {
        m_moving = true;
        m_world->m_movers.push_back(this);
    }
}

void RigidBody2D::MoveRotation(float degrees) {
    if (!m_body) {
        GetObject().SetRotation(degrees);
        return;
    }
    m_moveRot = true;
    m_moveAngle = degrees;
    if (!m_moving) {
        m_moving = true;
        m_world->m_movers.push_back(this);
    }
}

// Sets the velocity that brings the body to its target in one step of dt seconds, which must be
// above zero. Contacts can still stop a dynamic body short of it.
void RigidBody2D::ApplyMove(float dt) {
    if (!m_body || m_bodyType == BodyType2D::Static) {
        // m_moving stays set until EndMove, so the body is not queued again in between.
        m_movePos = m_moveRot = false;
        return;
    }
    // EndMove puts these back, so the velocity used for the move does not stay on the body.
    m_savedVelocity = FromB2(m_body->GetLinearVelocity());
    m_savedAngular = m_body->GetAngularVelocity();
    bool dynamic = m_bodyType == BodyType2D::Dynamic;
    if (m_movePos) {
        b2Vec2 delta = internal::ToB2(m_moveTarget) - m_body->GetPosition();
        // Box2D caps a step's travel at 2 units: farther targets are reached by a teleport.
        if (delta.Length() > b2_maxTranslation * 0.99f) {
            m_body->SetTransform(internal::ToB2(m_moveTarget), m_body->GetAngle());
            delta.SetZero();
        }
        // After a teleport delta is zero, which leaves only the correction below.
        b2Vec2 v = (1.0f / dt) * delta;
        // Undo what the step's integration adds (gravity, then damping) so the body lands on target.
        if (dynamic) v = (1.0f + dt * m_drag) * v - (dt * m_gravityScale) * m_world->Box2D().GetGravity();
        // Example for a dynamic body: 0.1 units up in dt 0.02 needs 5 units/s. With drag 0.5,
        // scale 1 and gravity -9.81, 1.01 * 5 + 0.1962 = 5.2462 is set; the step makes it (5.2462
        // - 0.1962) / 1.01 = 5.
        m_body->SetLinearVelocity(v);
    }
    if (m_moveRot && !m_body->IsFixedRotation()) {
        // The difference is not wrapped: from 10 to 350 degrees it is +340, not -20. Box2D caps a
        // step's turn at 90 degrees, so that case is a teleport.
        float delta = m_moveAngle * kDeg2Rad - m_body->GetAngle();
        if (std::fabs(delta) > b2_maxRotation * 0.99f) {
            m_body->SetTransform(m_body->GetPosition(), m_moveAngle * kDeg2Rad);
            delta = 0.0f;
        }
        float w = delta / dt;
        if (dynamic) w *= 1.0f + dt * m_angularDrag;
        m_body->SetAngularVelocity(w);
    }
    // Setting a zero velocity does not wake a body, and a sleeping one would not be stepped.
    m_body->SetAwake(true);
}

void RigidBody2D::EndMove() {
    if (m_body && m_bodyType != BodyType2D::Static) {
        // Only what the move replaced is restored, so changes the step made to that velocity, by
        // contacts for instance, are lost.
        if (m_movePos) m_body->SetLinearVelocity(internal::ToB2(m_savedVelocity));
        if (m_moveRot) m_body->SetAngularVelocity(m_savedAngular);
    }
    // Clearing m_moving lets the next move queue the body again.
    m_moving = m_movePos = m_moveRot = false;
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // A force on a missing or non-dynamic body is dropped, not kept for later.
    if (!m_body || m_bodyType != BodyType2D::Dynamic) return;
    // An impulse changes the velocity at once, while a force is summed up and acts during the next
    // step. Both wake the body.
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulseToCenter(internal::ToB2(force), true);
    else
        m_body->ApplyForceToCenter(internal::ToB2(force), true);
}

// Off-centre pushes also turn the body: (0, 10) applied 2 units right of the centre of mass adds a
// torque of 20.
void RigidBody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!m_body || m_bodyType != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulse(internal::ToB2(force), internal::ToB2(worldPoint), true);
    else
        m_body->ApplyForce(internal::ToB2(force), internal::ToB2(worldPoint), true);
}

// The value goes to Box2D unconverted, so it works in radians: an impulse of 1 on inertia 0.5 adds
// 2 radians per second.
void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_body || m_bodyType != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyAngularImpulse(torque, true);
    else
        m_body->ApplyTorque(torque, true);
}

Vec2 RigidBody2D::GetPointVelocity(Vec2 worldPoint) const {
    if (!m_body) return {};
    // Includes the part due to spin, so points away from the centre of mass can differ from
    // Velocity().
    return FromB2(m_body->GetLinearVelocityFromWorldPoint(internal::ToB2(worldPoint)));
}

// --- mass properties ----------------------------------------------------------------------

Vec2 RigidBody2D::CenterOfMass() const {
    // Box2D holds mass data for dynamic bodies only; the others report the stored setting.
    if (m_body && m_bodyType == BodyType2D::Dynamic) return FromB2(m_body->GetLocalCenter());
    return m_autoCenter ? Vec2{} : m_centerOfMass;
}

void RigidBody2D::SetCenterOfMass(Vec2 local) {
    // The fixed centre holds through later shape changes until ResetCenterOfMass.
    m_autoCenter = false;
    m_centerOfMass = local;
    ApplyMassData();
}

Vec2 RigidBody2D::WorldCenterOfMass() const {
    if (m_body) return FromB2(m_body->GetWorldCenter());
    return GetObject().TransformPoint(Vec3(CenterOfMass())).xy();
}

float RigidBody2D::Inertia() const {
    if (m_body && m_bodyType == BodyType2D::Dynamic) {
        b2Vec2 c = m_body->GetLocalCenter();
        // Box2D reports inertia about the body origin; this moves it back to the centre of mass,
        // the reverse of the step in ApplyMassData: 2.5 - 2 * 1 = 0.5.
        return m_body->GetInertia() - m_body->GetMass() * b2Dot(c, c);
    }
    // Without a dynamic body there is nothing to compute from, so automatic inertia reads as 0.
    return m_autoInertia ? 0.0f : m_inertia;
}

void RigidBody2D::SetInertia(float inertia) {
    m_autoInertia = false;
    m_inertia = std::max(inertia, 0.0f);
    ApplyMassData();
}

void RigidBody2D::ResetCenterOfMass() {
    m_autoCenter = true;
    ApplyMassData();
}

void RigidBody2D::ResetInertia() {
    m_autoInertia = true;
    ApplyMassData();
}

// --- sleep --------------------------------------------------------------------------------

bool RigidBody2D::IsAwake() const { return m_body && m_body->IsAwake(); }

void RigidBody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

void RigidBody2D::Sleep() {
    // Box2D also clears velocities and pending forces when it puts a body to sleep.
    if (m_body) m_body->SetAwake(false);
}

// --- content ------------------------------------------------------------------------------

void RigidBody2D::Describe(TypeBuilder<RigidBody2D>& t) {
    // Properties go through the setters, so content values are limited in the same way and reach a
    // live body.
    t.Property("bodyType", &RigidBody2D::SetBodyType, &RigidBody2D::BodyType);
    t.Property("mass", &RigidBody2D::SetMass, &RigidBody2D::Mass);
    t.Check("mass", &ShapeRules::CheckMass);
    t.Property("drag", &RigidBody2D::SetDrag, &RigidBody2D::Drag);
    t.Property("angularDrag", &RigidBody2D::SetAngularDrag, &RigidBody2D::AngularDrag);
    t.Property("gravityScale", &RigidBody2D::SetGravityScale, &RigidBody2D::GravityScale);
    t.Property("constraints", &RigidBody2D::SetConstraints, &RigidBody2D::Constraints);
    t.Property("velocity", &RigidBody2D::SetVelocity, &RigidBody2D::Velocity);
    t.Property("angularVelocity", &RigidBody2D::SetAngularVelocity, &RigidBody2D::AngularVelocity);
    // Plain members: a copied body keeps "computed from the shapes" rather than a fixed value.
    t.Field("autoCenterOfMass", &RigidBody2D::m_autoCenter);
    // Written directly, this does not switch autoCenterOfMass off the way SetCenterOfMass does,
    // and it takes effect at the next ApplyMassData.
    t.Field("centerOfMass", &RigidBody2D::m_centerOfMass);
    t.Field("autoInertia", &RigidBody2D::m_autoInertia);
    t.Field("inertia", &RigidBody2D::m_inertia);
    t.Check("centerOfMass", &ShapeRules::CheckCentre);
    t.Check("inertia", &ShapeRules::CheckInertia);
    t.Operation("WakeUp", &RigidBody2D::WakeUp);
    t.Operation("Sleep", &RigidBody2D::Sleep);
    t.Operation("SetMass", &RigidBody2D::SetMass);
    t.Operation("SetGravityScale", &RigidBody2D::SetGravityScale);
    t.Operation("SetDrag", &RigidBody2D::SetDrag);
    t.Operation("SetAngularDrag", &RigidBody2D::SetAngularDrag);
    t.Operation("SetBodyType", &RigidBody2D::SetBodyType);
    t.Operation("SetConstraints", &RigidBody2D::SetConstraints);
    t.Operation("SetAngularVelocity", &RigidBody2D::SetAngularVelocity);
    t.Operation("MoveRotation", &RigidBody2D::MoveRotation);
    t.Operation("ResetCenterOfMass", &RigidBody2D::ResetCenterOfMass);
    t.Operation("ResetInertia", &RigidBody2D::ResetInertia);
}

NUDGE_REGISTER_COMPONENT(RigidBody2D)

} // namespace nudge
