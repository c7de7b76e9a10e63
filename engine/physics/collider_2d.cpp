/*
 * Keeps a collider's Box2D fixtures in step with its settings and with the body it belongs to.
 * Changes of shape, offset or trigger state end in Rebuild, which drops the old fixtures, picks
 * the body, and has the derived class add new ones through BuildShapes. The fixtures sit either on
 * the rigid body's Box2D body or on a static body owned by the collider. Rebuild does nothing
 * outside the span between OnEnable and OnDisable, so setters used then only store their value.
 */
#include "engine/physics/collider_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"
#include "engine/physics/shape_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/internal/box2d_glue.h"
#include "engine/physics/internal/shape_context.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

namespace nudge {

namespace {
uint64_t g_nextSerial = 1;
}

Collider2D::Collider2D() : m_serial(g_nextSerial++) {}

Collider2D::~Collider2D() {
    if (m_world) m_world->RemoveCollider(this);
}

void Collider2D::OnEnable() {
    m_world = GetEngine().GetSystem<PhysicsWorld>();
    if (!m_world) {
        if (!m_warned)
            Log::Warning(std::string(TypeName()) + " on '" + GetObject().Name() +
                         "': the engine has no PhysicsWorld; the collider stays inert");
        m_warned = true;
        return;
    }
    // Set before AddCollider, because Rebuild turns back while this is false.
    m_wantWorld = true;
    m_world->AddCollider(this);
}

void Collider2D::OnDisable() {
    // Cleared first, so a setter called on a disabled collider cannot bring its fixtures back.
    m_wantWorld = false;
    if (m_world) m_world->RemoveCollider(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == m_offset) return;
    m_offset = offset;
    Rebuild();
}

// Updates the live fixtures in place instead of rebuilding. Box2D does not apply the new values to
// contacts that already exist; they keep their mixed friction and restitution.
void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    m_material = material;
    for (b2Fixture* f : m_fixtures) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
}

void Collider2D::ShapeChanged() { Rebuild(); }

RigidBody2D* Collider2D::AttachedRigidbody() const { return m_body; }

// Walks from the own object up through its parents and stops at the first match. A body that is
// not simulated, or is in another world, is passed over, so a collider can attach to one further
// up.
RigidBody2D* Collider2D::FindBody() const {
    RigidBody2D* found = nullptr;
    for (const SceneObject* o = &GetObject(); o && !found; o = o->Parent())
        o->ForEachComponent<RigidBody2D>([&](RigidBody2D* rb) {
            if (rb->IsSimulated() && rb->m_world == m_world) found = rb;
            return found != nullptr;
        });
    return found;
}

// Taking off the body's version hides changes that raise both counts equally: 7 - 4 and 9 - 6 both
// give 3, so moving with the body does not look like moving relative to it.
uint64_t Collider2D::PoseVersion() const {
    uint64_t v = GetObject().HierarchyTransformVersion();
    return m_body ? v - m_body->GetObject().HierarchyTransformVersion() : v;
}

void Collider2D::DestroyFixtures() {
    if (m_fixtures.empty()) return;
    // Taken from a fixture rather than m_body, since the fixtures may sit on the static body.
    b2Body* body = m_fixtures.front()->GetBody();
    for (b2Fixture* f : m_fixtures) {
        // The id key lives in the fixture's user data, so it has to be released before Box2D frees
        // the fixture.
        internal::ForgetId(f);
        body->DestroyFixture(f);
    }
    m_fixtures.clear();
    if (m_body) m_body->ApplyMassData();
}

void Collider2D::DetachFromBody() {
    if (!m_body) return;
    auto& list = m_body->m_colliders;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_body = nullptr;
}

void Collider2D::Rebuild() {
    if (!m_world || !m_wantWorld) return;
    RigidBody2D* body = FindBody();
    // Must come before m_body changes: DestroyFixtures refreshes the mass of the body that is
    // losing the shapes.
    DestroyFixtures();
    if (body != m_body) {
        DetachFromBody();
        m_body = body;
        if (body) body->m_colliders.push_back(this);
    }
    SceneObject& o = GetObject();
    b2World& w = m_world->Box2D();
    b2Body* target;
    Vec2 framePos;
    float frameDeg;
    if (body) {
        // A static body left from a time without a rigid body is no longer needed. Its fixtures
        // are already gone, so m_fixtures holds no pointers into it.
        if (m_staticBody) {
            w.DestroyBody(m_staticBody);
            m_staticBody = nullptr;
        }
        target = body->m_body;
        // The frame is the pose of the object whose body carries the fixtures, which for a
        // collider on a child object is not the child's own pose.
        framePos = body->GetObject().Position().xy();
        frameDeg = body->GetObject().Rotation();
    } else {
        framePos = o.Position().xy();
        frameDeg = o.Rotation();
        if (!m_staticBody) {
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = internal::ToB2(framePos);
            d.angle = frameDeg * kDeg2Rad;
            m_staticBody = w.CreateBody(&d);
        } else {
            m_staticBody->SetTransform(internal::ToB2(framePos), frameDeg * kDeg2Rad);
        }
        target = m_staticBody;
    }
    b2FixtureDef def;
    def.friction = m_material.friction;
    def.restitution = m_material.bounciness;
    // Fixtures add no mass of their own; mass is left to ApplyMassData.
    def.density = 0.0f;
    def.isSensor = m_isTrigger;
    // Holds the layer index itself, not a bit: layer 5 is stored as 5, and LayerOf reads it back.
    def.filter.categoryBits = uint16_t(o.Layer());
    def.filter.maskBits = 0xffff;
    internal::ShapeContext ctx(o, Id(), framePos, frameDeg, target, def, m_fixtures);
    BuildShapes(ctx);
    // Repairs are told once per change of what was repaired, not on every rebuild.
    std::string warning;
    for (const std::string& w : ctx.Warnings()) warning += (warning.empty() ? "" : "; ") + w;
    if (warning != m_shapeWarning && !warning.empty())
        Log::Warning(std::string(TypeName()) + " on '" + o.Name() + "': " + warning);
    // Stored even when empty, so a problem that goes away and later returns is reported again.
    m_shapeWarning = warning;

    // Only a collider on the body's own object goes unwatched. The list is touched just when this
    // answer flips, which avoids duplicate entries.
    bool watch = !body || &body->GetObject() != &o;
    if (watch != m_watched) {
        m_watched = watch;
        auto& list = m_world->m_watchedColliders;
        if (watch)
            list.push_back(this);
        else
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // Taken after m_body is settled, because PoseVersion depends on it.
    m_poseVersion = PoseVersion();
    m_builtScale = o.LossyScale();
    if (body) body->ApplyMassData();
}

// Changes the layer without a rebuild. SetFilterData, rather than an edit of the copy alone, makes
// Box2D filter existing contacts again.
void Collider2D::ApplyFilter() {
    for (b2Fixture* f : m_fixtures) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = uint16_t(GetObject().Layer());
        f->SetFilterData(filter);
    }
}

// Box2D's edge and chain shapes contain no points, so for those this is false even on the line.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* f : m_fixtures)
        if (f->TestPoint(internal::ToB2(worldPoint))) return true;
    return false;
}

// Infinity when the collider has no fixtures.
float Collider2D::DistanceTo(Vec2 worldPoint) const {
    float best = std::numeric_limits<float>::infinity();
    for (b2Fixture* f : m_fixtures) best = std::min(best, internal::DistanceToFixture(f, internal::ToB2(worldPoint)));
    return best;
}

// Rescans for a Behaviour only when the component count or last component id of either object has
// changed. A missing body counts as 0 and 0.
bool Collider2D::HasListeners() {
    const SceneObject* objs[2] = {&GetObject(), m_body ? &m_body->GetObject() : nullptr};
    bool same = true;
    // Runs through both slots even after a mismatch, so that both cache entries are refreshed.
    for (int i = 0; i < 2; ++i) {
        size_t n = objs[i] ? objs[i]->ComponentCount() : 0;
        uint64_t last = n ? objs[i]->ComponentAt(n - 1)->Id().Pack() : 0;
        if (n != m_listenCounts[i] || last != m_listenIds[i]) same = false;
        m_listenCounts[i] = n;
        m_listenIds[i] = last;
    }
    if (same) return m_listens;
    m_listens = false;
    for (const SceneObject* o : objs) {
        if (!o) continue;
        for (size_t i = 0; i < o->ComponentCount() && !m_listens; ++i)
            if (dynamic_cast<Behaviour*>(o->ComponentAt(i))) m_listens = true;
    }
    return m_listens;
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Property("isTrigger", &Collider2D::SetIsTrigger, &Collider2D::IsTrigger);
    t.Property("offset", &Collider2D::SetOffset, &Collider2D::Offset);
    t.Check("offset", &ShapeRules::CheckOffset);
    t.Property("material", &Collider2D::SetMaterial, &Collider2D::Material);
    t.Operation("SetIsTrigger", &Collider2D::SetIsTrigger);
}

} // namespace nudge
