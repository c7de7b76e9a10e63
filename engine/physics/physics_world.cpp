/*
 * Owns the Box2D world and keeps it in step with the scene's bodies, colliders and joints. Before
 * a step or a query, SyncPending pushes transforms changed by code into Box2D and builds waiting
 * joints. Step then simulates, writes the resulting poses back to the scene objects, takes out
 * overloaded joints, and only then runs the joint and contact handlers. Version numbers stored on
 * bodies and colliders tell changes made by others from the world's own writes. Components are
 * held as plain pointers, so each must be removed before it goes away.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/box2d_glue.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/world_callbacks.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace nudge {

using internal::FromB2;
using internal::ToB2;

namespace {
// Removes every occurrence, keeps the order of the rest, and does nothing when the value is
// absent.
template <typename T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
} // namespace

PhysicsWorld::PhysicsWorld()
    : m_callbacks(std::make_unique<internal::WorldCallbacks>(*this)),
      m_contacts(std::make_unique<internal::ContactTracker>()) {
    // Bit b of row a is set when layers a and b collide, so at first everything collides.
    for (uint32_t& row : m_matrix) row = 0xffffffffu;
    NewBox2DWorld(Vec2(0.0f, -9.81f), true);
}

// Destroys the previous world with all its bodies, fixtures and joints, so pointers into it must
// be cleared beforehand. Gravity and the sleep flag arrive by value and stay valid even when they
// were read from that world.
void PhysicsWorld::NewBox2DWorld(Vec2 gravity, bool allowSleeping) {
    if (m_world) {
        m_world->SetContactListener(nullptr);
        m_world->SetDestructionListener(nullptr);
    }
    m_world.reset();
    m_world = std::make_unique<b2World>(ToB2(gravity));
    m_world->SetAllowSleeping(allowSleeping);
    m_world->SetContactFilter(m_callbacks.get());
    m_world->SetDestructionListener(m_callbacks.get());
    m_world->SetContactListener(m_contacts.get());
    // This body belongs to no component, which is why Box2DBodyCount subtracts one.
    b2BodyDef ground;
    ground.type = b2_staticBody;
    m_ground = m_world->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first (the engine frees objects before systems); any left
    // behind forget their Box2D objects, which go with the world.
    for (RigidBody2D* b : m_bodies) {
        // Clearing both the Box2D pointers and the link to this world leaves a surviving component
        // with nothing that points into freed memory.
        b->m_body = nullptr;
        b->m_constraintJoint = nullptr;
        b->m_world = nullptr;
        b->m_colliders.clear();
    }
    for (Collider2D* c : m_colliders) {
        c->m_fixtures.clear();
        c->m_staticBody = nullptr;
        c->m_body = nullptr;
        c->m_world = nullptr;
    }
    for (Joint2D* j : m_joints) {
        j->m_joint = nullptr;
        j->m_world = nullptr;
    }
    // The world frees what is left without telling the listener: give their id keys back first.
    for (b2Joint* j = m_world->GetJointList(); j; j = j->GetNext()) internal::ForgetId(j);
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) internal::ForgetId(f);
    m_world->SetContactListener(nullptr);
    m_world->SetDestructionListener(nullptr);
    m_world.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(m_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_world->SetGravity(ToB2(gravity));
    // A sleeping body is not integrated, so it would hang under the new gravity until something
    // touched it.
    for (RigidBody2D* b : m_bodies)
        if (b->m_body && b->m_bodyType == BodyType2D::Dynamic) b->m_body->SetAwake(true);
}

bool PhysicsWorld::SleepingAllowed() const { return m_world->GetAllowSleeping(); }

void PhysicsWorld::SetSleepingAllowed(bool allowed) { m_world->SetAllowSleeping(allowed); }

// --- layers -------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // The matrix is kept symmetric: ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
    // Comparing row a before and after is therefore enough to detect a change, and a call that
    // changes nothing skips the costly refiltering.
    uint32_t before = m_matrix[a];
    if (ignore) {
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    } else {
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    }
    if (before == m_matrix[a]) return;
    // Existing contacts are filtered again in the next step; new pairs are found at once.
    RefilterLayer(a);
    if (b != a) RefilterLayer(b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // An invalid layer reads as not ignored, while GetLayerCollisionMask gives an empty mask for
    // one.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !LayersCollide(a, b);
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? m_matrix[layer] : 0u;
}

void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (layer < 0 || layer > 31) return;
    // Goes pair by pair so that the other layers' rows change too. Mask 5 on layer 3 leaves it
    // colliding with layers 0 and 2 only, and bit 3 is set in rows 0 and 2 and cleared in the
    // others.
    for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, ((mask >> other) & 1u) == 0);
}

// Walks every fixture in the world, so its cost grows with the world and not with the layer.
void PhysicsWorld::RefilterLayer(int layer) {
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (internal::LayerOf(f) == layer) f->Refilter();
}

// --- registration -------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody2D* body) {
    // The Box2D body must exist before colliders are reattached, since their rebuild puts them on
    // it.
    body->CreateBody();
    m_bodies.push_back(body);
    ReattachColliders(body->GetObject());
}

void PhysicsWorld::RemoveBody(RigidBody2D* body) {
    // The list is copied because removal edits body->m_colliders; the copy reuses a kept buffer so
    // pooled objects switching on and off allocate nothing here.
    std::vector<Collider2D*> attached;
    // The swap leaves the member empty, so a removal reached from an exit handler works on a list
    // of its own.
    attached.swap(m_removeScratch);
    attached.assign(body->m_colliders.begin(), body->m_colliders.end());
    for (Collider2D* c : attached) {
        // A collider on an object being switched off leaves with the body (its exits are heard now).
        if (!c->m_wantWorld || !c->GetObject().ActiveInHierarchy()) {
            RemoveCollider(c);
        } else {
            // The collider stays in m_colliders and only loses its shapes for now; it is rebuilt
            // below, once the body is gone from the world.
            c->DestroyFixtures();
            c->DetachFromBody();
        }
    }
    // Otherwise the next step would apply a move to a body that no longer exists in Box2D.
    EraseValue(m_movers, body);
    body->DestroyBody();
    EraseValue(m_bodies, body);
    // Colliders that stay in the world move to the next body above them, or become static.
    for (Collider2D* c : attached)
        if (c->m_wantWorld && c->m_world && c->GetObject().ActiveInHierarchy()) c->Rebuild();
    attached.clear();
    // Keeps whichever buffer is larger for the next removal.
    if (attached.capacity() > m_removeScratch.capacity()) attached.swap(m_removeScratch);
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
    m_colliders.push_back(collider);
    collider->Rebuild();
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    // Makes a second removal harmless, including one that follows the first through a handler.
    if (std::find(m_colliders.begin(), m_colliders.end(), collider) == m_colliders.end()) return;
    collider->DestroyFixtures();
    // Exits are heard while the collider still exists (and still knows its body); its shapes are gone.
    m_contacts->RemoveCollider(*collider);
    collider->DetachFromBody();
    if (collider->m_staticBody) {
        // This body was held for the one collider, so it goes with it.
        m_world->DestroyBody(collider->m_staticBody);
        collider->m_staticBody = nullptr;
    }
    EraseValue(m_colliders, collider);
    EraseValue(m_watchedColliders, collider);
    collider->m_watched = false;
}

void PhysicsWorld::AddJoint(Joint2D* joint) {
    m_joints.push_back(joint);
    // Joints are never built here: the bodies they need may not be in the world yet, so they wait
    // for the next sync.
    QueueJoint(joint);
}

void PhysicsWorld::RemoveJoint(Joint2D* joint) {
    joint->DestroyJoint();
    EraseValue(m_joints, joint);
    EraseValue(m_pendingJoints, joint);
    EraseValue(m_pendingScratch, joint);
    joint->m_queued = false;
}

void PhysicsWorld::QueueJoint(Joint2D* joint) {
    // The flag keeps a joint from entering the list twice without searching it.
    if (joint->m_queued) return;
    joint->m_queued = true;
    m_pendingJoints.push_back(joint);
}

void PhysicsWorld::ReattachColliders(SceneObject& root) {
    root.ForEachComponentInChildren<Collider2D>(
        [this](Collider2D* c) {
            // Only colliders whose owning body has changed are rebuilt; the others keep their
            // fixtures.
            if (c->m_world == this && c->m_wantWorld && c->FindBody() != c->m_body) c->Rebuild();
        },
        true);
}

// --- stepping -----------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld::SyncPending() {
    // Box2D is locked while it steps and accepts no changes to bodies or joints, so a query made
    // from inside a step skips the sync.
    if (m_stepping) return;
    // Teleports go first so that new joints are built on bodies already in their current pose.
    ApplyTeleports();
    BuildPendingJoints();
}

void PhysicsWorld::ApplyTeleports() {
    for (RigidBody2D* body : m_bodies) {
        const SceneObject& o = body->GetObject();
        uint64_t v = o.HierarchyTransformVersion();
        // WritePose stores the version after its own write, so a difference means that other code
        // moved the object or one of its parents.
        if (v == body->m_syncedVersion) continue;
        body->m_syncedVersion = v;
        Vec3 p = o.Position();
        // Scene rotation is in degrees and Box2D takes radians: 90 becomes about 1.571.
        body->m_body->SetTransform(b2Vec2(p.x, p.y), o.Rotation() * kDeg2Rad);
        if (body->m_bodyType == BodyType2D::Dynamic) body->m_body->SetAwake(true);
        Vec3 s = o.LossyScale();
        // Scale is built into the shapes, so a change means new fixtures, while a plain move keeps
        // them.
        if (s != body->m_syncedScale) {
            body->m_syncedScale = s;
            // A copy is walked because rebuilding a collider can edit the body's own list.
            std::vector<Collider2D*> attached = body->m_colliders;
            for (Collider2D* c : attached) c->Rebuild();
        }
        // The constraint joint was made for the earlier pose, so it is built again for the new
        // one.
        if (body->m_constraintJoint) body->RebuildConstraintJoint();
    }
    for (size_t i = 0; i < m_watchedColliders.size(); ++i) {
        Collider2D* c = m_watchedColliders[i];
        uint64_t v = c->PoseVersion();
        if (v == c->m_poseVersion) continue;
        // With the scale unchanged, moving the collider's static body is enough and its fixtures
        // survive. Any other case takes the full rebuild.
        if (c->m_staticBody && c->GetObject().LossyScale() == c->m_builtScale) {
            c->m_poseVersion = v;
            Vec3 p = c->GetObject().Position();
            c->m_staticBody->SetTransform(b2Vec2(p.x, p.y), c->GetObject().Rotation() * kDeg2Rad);
        } else {
            c->Rebuild();
        }
    }
}

void PhysicsWorld::BuildPendingJoints() {
    if (m_pendingJoints.empty()) return;
    // Joints that cannot be built yet (a body is out of the world) wait in the list.
    m_pendingScratch.clear();
    // Joints that fail go back into m_pendingJoints while this separate list is walked. Walking
    // the same list would meet them again in the same pass.
    m_pendingScratch.swap(m_pendingJoints);
    for (Joint2D* j : m_pendingScratch) {
        // Cleared before the attempt, because QueueJoint ignores a joint that is still marked as
        // queued.
        j->m_queued = false;
        if (!j->TryBuild()) QueueJoint(j);
    }
    m_pendingScratch.clear();
}

void PhysicsWorld::Step(float dt) {
    // Refuses a step started from inside another one, and a length that is zero, negative or NaN.
    if (m_stepping || !(dt > 0.0f)) return;
    SyncPending();
    for (RigidBody2D* b : m_movers) b->ApplyMove(dt);
    m_stepping = true;
    m_world->Step(dt, m_velocityIterations, m_positionIterations);
    m_stepping = false;
    ++m_stepCount;
    m_lastDt = dt;
    if (!m_movers.empty()) {
        std::vector<RigidBody2D*> movers;
        // The list is emptied before EndMove runs, so a move requested from there is kept for the
        // next step. If none was, the old buffer is handed back below for reuse.
        movers.swap(m_movers);
        for (RigidBody2D* b : movers) b->EndMove();
        movers.clear();
        if (m_movers.empty()) m_movers.swap(movers);
    }
    // Poses are written before any handler runs, so handlers see the objects where this step left
    // them.
    SyncTransforms();
    CheckJointBreaks(dt);
    // Joint breaks first, then contacts; handlers run with the world unlocked.
    if (!m_broken.empty()) {
        // Handles replace plain pointers because a handler may destroy any of these joints.
        // Clearing the member first keeps the list free for steps to come.
        std::vector<Handle<Joint2D>> broken(m_broken.begin(), m_broken.end());
        m_broken.clear();
        for (auto& h : broken) {
            Joint2D* j = h.Get();
            if (!j) continue;
            // The receivers are gathered before the first call, since a handler may add or remove
            // components on the object.
            std::vector<Handle<Behaviour>> targets;
            SceneObject& o = j->GetObject();
            for (size_t i = 0; i < o.ComponentCount(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(o.ComponentAt(i)); b && b->IsActiveAndEnabled())
                    targets.push_back(b);
            for (auto& t : targets) {
                Joint2D* jj = h.Get();
                // Both ends are looked up again for each call: an earlier handler may have
                // destroyed the joint, or destroyed or disabled this receiver.
                if (Behaviour* b = t.Get(); b && jj && b->IsActiveAndEnabled()) b->OnJointBreak(*jj);
            }
            if (Joint2D* jj = h.Get()) jj->Destroy();
        }
    }
    m_contacts->Process(*this);
}

void PhysicsWorld::SyncTransforms() {
    bool nested = false;
    for (RigidBody2D* body : m_bodies) {
        SceneObject& o = body->GetObject();
        // Noted before the skip below, because a sleeping body can also be carried along by a
        // moving parent.
        nested = nested || o.Parent() != nullptr;
        b2Body* b = body->m_body;
        // Sleeping and static bodies did not move in the step, so their objects are left
        // untouched.
        if (!b->IsAwake() || b->GetType() == b2_staticBody) continue;
        WritePose(body);
    }
    if (!nested) return;
    // A body below another moved body was carried along by the parent's transform write; put it
    // back where its own simulation has it (a few rounds for deeper nesting).
    for (int round = 0; round < 4; ++round) {
        // Take a child listed before its parent, both awake. The first pass writes the child, then
        // the parent, which drags the child along. Round 0 finds the child's version changed and
        // writes it again; round 1 finds nothing and ends the loop.
        bool again = false;
        for (RigidBody2D* body : m_bodies) {
            const SceneObject& o = body->GetObject();
            if (!o.Parent() || o.HierarchyTransformVersion() == body->m_syncedVersion) continue;
            WritePose(body);
            again = true;
        }
        if (!again) break;
    }
}

void PhysicsWorld::WritePose(RigidBody2D* body) {
    SceneObject& o = body->GetObject();
    const b2Body* b = body->m_body;
    const b2Vec2& p = b->GetPosition();
    // Box2D has no depth, so the object's z is read and put back. Without a parent the local z is
    // already the world z.
    float z = o.Parent() ? o.Position().z : o.LocalPosition().z;
    o.SetPosition(Vec3(p.x, p.y, z));
    o.SetRotation(b->GetAngle() * kRad2Deg);
    // Must come after both writes. A version taken earlier would make ApplyTeleports treat this
    // write as a move by other code.
    body->m_syncedVersion = o.HierarchyTransformVersion();
}

void PhysicsWorld::CheckJointBreaks(float dt) {
    // Box2D turns the impulses of the last step into forces with this factor: at dt 0.02 it is 50,
    // so an impulse of 3 reads as a force of 150.
    float inv = 1.0f / dt;
    for (Joint2D* j : m_joints) {
        if (!j->m_joint) continue;
        // An infinite limit means unbreakable, and a joint with neither limit set skips the
        // reaction queries.
        bool forceLimit = j->m_breakForce < std::numeric_limits<float>::infinity();
        bool torqueLimit = j->m_breakTorque < std::numeric_limits<float>::infinity();
        if (!forceLimit && !torqueLimit) continue;
        bool over = (forceLimit && j->m_joint->GetReactionForce(inv).Length() > j->m_breakForce) ||
                    (torqueLimit && std::fabs(j->m_joint->GetReactionTorque(inv)) > j->m_breakTorque);
        if (over) m_broken.push_back(j);
    }
    // Removal waits for a second loop because RemoveJoint erases from m_joints, which the first
    // one is walking. The Box2D joint is thus gone before OnJointBreak runs, while the component
    // lives on until its handlers have finished.
    for (Joint2D* j : m_broken) {
        j->m_broken = true;
        RemoveJoint(j);
    }
}

// --- engine hooks -------------------------------------------------------------------------

void PhysicsWorld::OnObjectLayerChanged(SceneObject& object) {
    for (Collider2D* c : object.GetComponents<Collider2D>())
        if (c->m_world == this) c->ApplyFilter();
}

void PhysicsWorld::OnObjectParentChanged(SceneObject& object) {
    for (Collider2D* c : object.GetComponentsInChildren<Collider2D>(true))
        if (c->m_world == this && c->m_wantWorld) c->Rebuild();
}

// Quiet mode lasts until the next frame begin or frame end, as both switch it off.
void PhysicsWorld::OnSceneUnloading() { m_contacts->SetQuiet(true); }

void PhysicsWorld::OnPlayRestart() {
    // Box2D keeps traces of what it held: the broad-phase tree's free proxy ids decide which shape
    // of a new pair comes first (and so the order the solver meets contacts in), and the last
    // step's length weighs the first warm start. A level played after others would step
    // differently from the same level in a fresh game. Static colliders never touch each other,
    // so building them again loses no contact.
    if (m_stepping || !m_bodies.empty() || !m_joints.empty() || !m_pendingJoints.empty() ||
        m_world->GetJointCount() != 0 || m_contacts->PairCount() != 0)
        return;
    // All checks come before the first change, so an early return leaves the world as it was.
    for (Collider2D* c : m_colliders) {
        if (c->m_body) return;
    }
    for (Collider2D* c : m_colliders) {
        // Fixtures and static bodies are released while the old world still exists, since the next
        // call frees it. The layer matrix is held outside Box2D and carries over.
        c->DestroyFixtures();
        if (c->m_staticBody) m_world->DestroyBody(c->m_staticBody);
        c->m_staticBody = nullptr;
    }
    NewBox2DWorld(FromB2(m_world->GetGravity()), m_world->GetAllowSleeping());
    for (Collider2D* c : m_colliders) c->Rebuild();
}

void PhysicsWorld::OnFrameEnd() { m_contacts->SetQuiet(false); }

void PhysicsWorld::OnFrameBegin() { m_contacts->SetQuiet(false); }

// --- counts and debug view ----------------------------------------------------------------

int PhysicsWorld::Box2DBodyCount() const { return m_world->GetBodyCount() - 1; }

int PhysicsWorld::Box2DJointCount() const { return m_world->GetJointCount(); }

// Lists the id keys held by joints, then those held by fixtures. Bodies are walked only to reach
// their fixtures.
std::vector<uintptr_t> PhysicsWorld::Box2DUserData() const {
    std::vector<uintptr_t> values;
    for (b2Joint* j = m_world->GetJointList(); j; j = j->GetNext()) values.push_back(j->GetUserData().pointer);
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) values.push_back(f->GetUserData().pointer);
    return values;
}

// Box2D keeps no fixture total, so they are counted by hand; a chain counts once, whatever its
// number of segments.
int PhysicsWorld::Box2DFixtureCount() const {
    int n = 0;
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

int PhysicsWorld::TouchingPairCount() const { return m_contacts->PairCount(); }

void PhysicsWorld::DrawDebug(PhysicsDebugSink& sink) const {
    if (!m_debugDraw) return;
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext()) {
        const b2Transform& xf = b->GetTransform();
        // Colour shows the state: green for static, blue for kinematic, reddish for awake and grey
        // for asleep. Sensors are yellow whatever their body does.
        Color body = b->GetType() == b2_staticBody      ? Color(0.5f, 0.9f, 0.5f)
                     : b->GetType() == b2_kinematicBody ? Color(0.5f, 0.5f, 0.9f)
                     : b->IsAwake()                     ? Color(0.9f, 0.7f, 0.7f)
                                                        : Color(0.6f, 0.6f, 0.6f);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Color c = f->IsSensor() ? Color(0.9f, 0.9f, 0.3f) : body;
            switch (f->GetType()) {
                case b2Shape::e_circle: {
                    auto* s = static_cast<b2CircleShape*>(f->GetShape());
                    b2Vec2 centre = b2Mul(xf, s->m_p);
                    sink.DrawCircle(FromB2(centre), s->m_radius, c);
                    // A radius along the body's x axis makes the rotation of a circle visible.
                    sink.DrawSegment(FromB2(centre), FromB2(centre + s->m_radius * xf.q.GetXAxis()), c);
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* s = static_cast<b2PolygonShape*>(f->GetShape());
                    // Box2D limits a polygon to b2_maxPolygonVertices, so the fixed array is large
                    // enough.
                    Vec2 pts[b2_maxPolygonVertices];
                    for (int i = 0; i < s->m_count; ++i) pts[i] = FromB2(b2Mul(xf, s->m_vertices[i]));
                    sink.DrawPolygon(pts, s->m_count, c);
                    break;
                }
                case b2Shape::e_edge: {
                    auto* s = static_cast<b2EdgeShape*>(f->GetShape());
                    sink.DrawSegment(FromB2(b2Mul(xf, s->m_vertex1)), FromB2(b2Mul(xf, s->m_vertex2)), c);
                    break;
                }
                case b2Shape::e_chain: {
                    auto* s = static_cast<b2ChainShape*>(f->GetShape());
                    // Joins neighbouring vertices, so 4 vertices give 3 segments. A closed loop
                    // stores its first vertex again at the end and needs no extra segment.
                    for (int i = 0; i + 1 < s->m_count; ++i)
                        sink.DrawSegment(FromB2(b2Mul(xf, s->m_vertices[i])), FromB2(b2Mul(xf, s->m_vertices[i + 1])),
                                         c);
                    break;
                }
                default: break;
            }
        }
    }
    for (b2Joint* j = m_world->GetJointList(); j; j = j->GetNext()) {
        // Joints without an id belong to no joint component and are not drawn.
        if (j->GetUserData().pointer == 0) continue;
        if (dynamic_cast<Joint2D*>(ObjectRegistry::Resolve(internal::IdOf(j))) == nullptr) continue;
        Vec2 a = FromB2(j->GetAnchorA()), b = FromB2(j->GetAnchorB());
        // Three segments run from body A to its anchor, between the anchors, and from body B to
        // its anchor. The middle one shows how far apart the anchors are and shrinks to a point
        // when they meet.
        sink.DrawSegment(FromB2(j->GetBodyA()->GetPosition()), a, Color(0.5f, 0.8f, 0.8f));
        sink.DrawSegment(a, b, Color(0.5f, 0.8f, 0.8f));
        sink.DrawSegment(FromB2(j->GetBodyB()->GetPosition()), b, Color(0.5f, 0.8f, 0.8f));
    }
}

} // namespace nudge
