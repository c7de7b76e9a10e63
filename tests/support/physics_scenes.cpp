/*
 * Lays out the benchmark scenes once and builds them through the engine's components and again
 * with direct Box2D calls. The layout helpers depend on their arguments alone and feed both sides,
 * so a position changed there changes in both. Each Step adds the drops that are due, advances the
 * world by kSceneDt and then counts the step. Poses flattens the dynamic bodies into floats, and
 * HashFloats folds such a list into one number. Creation order is part of the scene, because Box2D
 * solves contacts and joints in sequence and another order can change the poses.
 */
#include "tests/support/physics_scenes.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/spring_joint_2d.h"

namespace nudge::testsupport {

namespace {

constexpr float kFriction = 0.6f;
// Two drops every 6 steps make 50 pairs, so the last pair comes in step 294, counting from 0.
constexpr int kDrops = 100;
constexpr float kDropRadius = 0.12f;
constexpr float kDropSpeed = 3.0f;
constexpr int kRingSegments = 40;
constexpr float kRingRadius = 2.0f;
constexpr float kSegmentThickness = 0.1f;
constexpr float kSegmentMass = 0.1f;
constexpr int kRingBoxes = 5;
constexpr float kBoxSide = 0.4f;
// Rows of 28 down to 4 boxes are 25 rows, 25 * (28 + 4) / 2 = 400 boxes.
constexpr int kPileBottomRow = 28;
constexpr int kPileTopRow = 4;

struct StaticBox {
    Vec2 centre, size;
};
struct Segment {
    Vec2 centre;
    float degrees;
    Vec2 size;
};

bool IsPile(PhysicsScene s) { return s == PhysicsScene::Pile || s == PhysicsScene::PileAwake; }

// Positions are centres and sizes are full extents: walls at x = +-3.1 with width 0.2 have their
// inner faces at +-3.
std::vector<StaticBox> StaticBoxes(PhysicsScene s) {
    switch (s) {
        case PhysicsScene::Water:
            return {{{0.0f, -0.1f}, {6.4f, 0.2f}}, {{-3.1f, 4.0f}, {0.2f, 8.0f}}, {{3.1f, 4.0f}, {0.2f, 8.0f}}};
        case PhysicsScene::SoftRing: return {{{0.0f, -0.5f}, {20.0f, 1.0f}}};
        case PhysicsScene::Pile:
        case PhysicsScene::PileAwake: return {{{0.0f, -0.5f}, {40.0f, 1.0f}}};
    }
    return {};
}

// The index wraps, so vertex 40 is computed exactly as vertex 0 and the ring closes without a gap.
// Vertex 10 lies at 90 degrees, at (0, 6).
Vec2 RingVertex(int i) {
    float a = 2.0f * kPi * float(i % kRingSegments) / float(kRingSegments);
    return Vec2(0.0f, 4.0f) + Vec2(std::cos(a), std::sin(a)) * kRingRadius;
}

// Segment i runs from vertex i to i + 1 and is as long as the chord, 2 * 2 * sin(4.5 degrees) =
// 0.314. Its angle starts at 94.5 degrees for segment 0 and jumps from 175.5 at segment 9 to
// -175.5 at segment 10.
Segment RingSegment(int i) {
    Vec2 a = RingVertex(i), b = RingVertex(i + 1);
    Vec2 d = b - a;
    return {(a + b) * 0.5f, std::atan2(d.y, d.x) * kRad2Deg, {d.Length(), kSegmentThickness}};
}

Vec2 DropBoxPosition(int k) { return {0.35f * float(k - 2), 6.8f + 0.6f * float(k)}; }

// Each row is centred on x = 0, which shifts it half a spacing, 0.21, against the row below. Boxes
// of side 0.4 start with gaps of 0.02 sideways and 0.05 between rows.
std::vector<Vec2> PilePositions() {
    std::vector<Vec2> out;
    int row = 0;
    for (int count = kPileBottomRow; count >= kPileTopRow; --count, ++row)
        for (int i = 0; i < count; ++i)
            out.push_back({0.42f * (float(i) - 0.5f * float(count - 1)), 0.25f + 0.45f * float(row)});
    return out;
}

// Drops leave in pairs, one each side of the middle.
Vec2 DropPosition(int n) {
    // The remainder runs from 0 to 10, so the jitter stays within +-0.05 and repeats exactly in
    // every run: drop 0 gets -0.05 and starts at x = -0.25, drop 1 gets -0.01 and starts at 0.19.
    float jitter = 0.01f * float((n * 37) % 11 - 5);
    return {(n % 2 == 0 ? -0.2f : 0.2f) + jitter, 7.0f};
}

// Box2D derives mass from density times area, so a wanted mass is divided by the area, which must
// not be 0.
float DensityFor(float mass, float area) { return mass / area; }

} // namespace

const char* SceneCode(PhysicsScene scene) {
    switch (scene) {
        case PhysicsScene::Water: return "S1";
        case PhysicsScene::SoftRing: return "S2";
        case PhysicsScene::Pile: return "S3";
        case PhysicsScene::PileAwake: return "S3_awake";
    }
    return "?";
}

// Bytes are taken low end first by shifting, so the machine's byte order does not matter. Bit
// patterns count, not values: 0 and -0 are different input.
uint64_t HashFloats(const std::vector<float>& values) {
    uint64_t h = 1469598103934665603ull;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// --- ours ---------------------------------------------------------------------------------

namespace {

PhysicsMaterial2D Solid() {
    PhysicsMaterial2D m;
    m.friction = kFriction;
    m.bounciness = 0.0f;
    return m;
}

// A dynamic box of density 1.
RigidBody2D* OursBox(Engine& e, Vec2 at) {
    SceneObject* o = e.CreateObject("box");
    o->SetPosition(Vec3(at));
    auto* rb = o->AddComponent<RigidBody2D>();
    rb->SetMass(kBoxSide * kBoxSide);
    rb->SetAngularDrag(0.0f);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({kBoxSide, kBoxSide});
    box->SetMaterial(Solid());
    return rb;
}

} // namespace

OursScene::OursScene(PhysicsScene scene) : m_scene(scene), m_engine(std::make_unique<Engine>()) {
    // The engine takes ownership; m_world only borrows the pointer and is valid as long as
    // m_engine lives.
    m_world = m_engine->AddSystem(std::make_unique<PhysicsWorld>());
    if (scene == PhysicsScene::PileAwake) m_world->SetSleepingAllowed(false);
    Engine& e = *m_engine;
    e.BeginLifecycleBatch();
    for (const StaticBox& b : StaticBoxes(scene)) {
        SceneObject* o = e.CreateObject("ground");
        o->SetPosition(Vec3(b.centre));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(b.size);
        box->SetMaterial(Solid());
    }
    if (scene == PhysicsScene::SoftRing) {
        std::vector<SceneObject*> segs;
        for (int i = 0; i < kRingSegments; ++i) {
            Segment s = RingSegment(i);
            SceneObject* o = e.CreateObject("segment");
            o->SetPosition(Vec3(s.centre));
            o->SetRotation(s.degrees);
            auto* rb = o->AddComponent<RigidBody2D>();
            rb->SetMass(kSegmentMass);
            rb->SetAngularDrag(0.0f);
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize(s.size);
            box->SetMaterial(Solid());
            segs.push_back(o);
            m_bodies.push_back(rb);
        }
        for (int i = 0; i < kRingSegments; ++i) {
            // Segment i + 1 owns the hinge to segment i at their common vertex; the last pass
            // joins segment 0 to segment 39 and closes the ring.
            SceneObject* own = segs[size_t((i + 1) % kRingSegments)];
            auto* hinge = own->AddComponent<HingeJoint2D>();
            hinge->SetConnectedBody(segs[size_t(i)]->GetComponent<RigidBody2D>());
            // The anchor is in the segment's own space, so position and rotation must be set
            // before the vertex is converted.
            hinge->SetAnchor(own->InverseTransformPoint(Vec3(RingVertex(i + 1))).xy());
            hinge->SetUseLimits(true);
            hinge->SetLimits({-10.0f, 10.0f});
        }
        for (int i = 0; i < kRingSegments; i += 4) {
            // Anchors are left out of m_bodies, which holds dynamic bodies only: entries 0 to 39
            // are segments and 40 to 44 boxes, as in RawScene.
            SceneObject* anchor = e.CreateObject("anchor");
            anchor->SetPosition(Vec3(RingSegment(i).centre));
            anchor->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Static);
            auto* spring = segs[size_t(i)]->AddComponent<SpringJoint2D>();
            spring->SetConnectedBody(anchor->GetComponent<RigidBody2D>());
            spring->SetAutoConfigureDistance(false);
            spring->SetDistance(0.0f);
            spring->SetFrequency(1.0f);
            spring->SetDampingRatio(0.0f);
        }
        for (int k = 0; k < kRingBoxes; ++k) m_bodies.push_back(OursBox(e, DropBoxPosition(k)));
    } else if (IsPile(scene)) {
        for (Vec2 p : PilePositions()) m_bodies.push_back(OursBox(e, p));
    }
    e.EndLifecycleBatch();
}

OursScene::~OursScene() = default;

void OursScene::SpawnDrops() {
    // The first pair appears in step 0. By the next one, 6 steps later, it has fallen at least 0.3
    // if nothing holds it up, more than a drop's diameter of 0.24, so the pairs do not overlap.
    if (m_scene != PhysicsScene::Water || m_step % 6 != 0 || m_spawned >= kDrops) return;
    Engine& e = *m_engine;
    e.BeginLifecycleBatch();
    for (int k = 0; k < 2 && m_spawned < kDrops; ++k, ++m_spawned) {
        SceneObject* o = e.CreateObject("drop");
        o->SetPosition(Vec3(DropPosition(m_spawned)));
        auto* rb = o->AddComponent<RigidBody2D>();
        rb->SetMass(kPi * kDropRadius * kDropRadius);
        rb->SetAngularDrag(0.0f);
        rb->SetVelocity({0.0f, -kDropSpeed});
        m_bodies.push_back(rb);
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->SetRadius(kDropRadius);
        PhysicsMaterial2D water;
        water.friction = 0.0f;
        circle->SetMaterial(water);
    }
    e.EndLifecycleBatch();
}

void OursScene::Step() {
    SpawnDrops();
    m_world->Step(kSceneDt);
    ++m_step;
}

std::vector<float> OursScene::Poses() const {
    std::vector<float> out;
    // A handle whose body is gone adds nothing, and the bodies after it move up by three floats.
    for (const auto& h : m_bodies)
        if (RigidBody2D* rb = h.Get()) {
            Vec2 p = rb->Position();
            out.push_back(p.x);
            out.push_back(p.y);
            out.push_back(rb->Rotation());
        }
    return out;
}

// --- raw Box2D ----------------------------------------------------------------------------

namespace {

// SetAsBox wants half extents and the angle is in radians. CreateFixture copies the shape, so the
// local one may go out of scope; the world owns the returned body.
b2Body* RawDynamicBox(b2World& w, Vec2 centre, float degrees, Vec2 size, float mass) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(centre.x, centre.y);
    bd.angle = degrees * kDeg2Rad;
    b2Body* b = w.CreateBody(&bd);
    b2PolygonShape shape;
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = kFriction;
    fd.density = DensityFor(mass, size.x * size.y);
    b->CreateFixture(&fd);
    return b;
}

} // namespace

RawScene::RawScene(PhysicsScene scene) : m_scene(scene), m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    b2World& w = *m_world;
    if (scene == PhysicsScene::PileAwake) w.SetAllowSleeping(false);
    for (const StaticBox& s : StaticBoxes(scene)) {
        b2BodyDef bd;
        bd.position.Set(s.centre.x, s.centre.y);
        b2Body* b = w.CreateBody(&bd);
        b2PolygonShape shape;
        shape.SetAsBox(s.size.x * 0.5f, s.size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = kFriction;
        b->CreateFixture(&fd);
    }
    if (scene == PhysicsScene::SoftRing) {
        std::vector<b2Body*> segs;
        for (int i = 0; i < kRingSegments; ++i) {
            Segment s = RingSegment(i);
            segs.push_back(RawDynamicBox(w, s.centre, s.degrees, s.size, kSegmentMass));
            m_bodies.push_back(segs.back());
        }
        std::vector<b2Body*> anchors;
        for (int i = 0; i < kRingSegments; i += 4) {
            b2BodyDef bd;
            Vec2 c = RingSegment(i).centre;
            bd.position.Set(c.x, c.y);
            anchors.push_back(w.CreateBody(&bd));
        }
        // Joints in the order our components build them: per segment, its hinge to the
        // previous segment, then its spring.
        for (int i = 0; i < kRingSegments; ++i) {
            int prev = (i + kRingSegments - 1) % kRingSegments;
            b2RevoluteJointDef jd;
            Vec2 v = RingVertex(i);
            // Initialize takes the vertex in world coordinates and stores the present angle
            // between the bodies as reference, so the limits count from the built pose, even
            // across the jump between segments 9 and 10.
            jd.Initialize(segs[size_t(prev)], segs[size_t(i)], b2Vec2(v.x, v.y));
            jd.enableLimit = true;
            jd.lowerAngle = -10.0f * kDeg2Rad;
            jd.upperAngle = 10.0f * kDeg2Rad;
            jd.maxMotorTorque = 10000.0f;
            w.CreateJoint(&jd);
            if (i % 4 != 0) continue;
            b2Body* anchor = anchors[size_t(i / 4)];
            b2DistanceJointDef sd;
            sd.bodyA = anchor;
            sd.bodyB = segs[size_t(i)];
            sd.localAnchorA.SetZero();
            sd.localAnchorB.SetZero();
            // A component distance of 0 is 0.005 here, the linear slop that Box2D takes as the
            // shortest joint length.
            sd.length = 0.005f;
            sd.minLength = 0.0f;
            sd.maxLength = 1.0e6f;
            // Turns 1 Hz into a stiffness from the masses, so the fixtures must exist already. The
            // static anchor has mass 0, so the segment's 0.1 counts alone: 0.1 * (2 * pi)^2, about
            // 3.95.
            b2LinearStiffness(sd.stiffness, sd.damping, 1.0f, 0.0f, anchor, segs[size_t(i)]);
            w.CreateJoint(&sd);
        }
        for (int k = 0; k < kRingBoxes; ++k)
            m_bodies.push_back(RawDynamicBox(w, DropBoxPosition(k), 0.0f, {kBoxSide, kBoxSide}, kBoxSide * kBoxSide));
    } else if (IsPile(scene)) {
        for (Vec2 p : PilePositions())
            m_bodies.push_back(RawDynamicBox(w, p, 0.0f, {kBoxSide, kBoxSide}, kBoxSide * kBoxSide));
    }
}

// Defined here because the header only forward declares b2World, and the unique_ptr needs the full
// type to delete it.
RawScene::~RawScene() = default;

void RawScene::SpawnDrops() {
    if (m_scene != PhysicsScene::Water || m_step % 6 != 0 || m_spawned >= kDrops) return;
    for (int k = 0; k < 2 && m_spawned < kDrops; ++k, ++m_spawned) {
        Vec2 p = DropPosition(m_spawned);
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(p.x, p.y);
        bd.linearVelocity.Set(0.0f, -kDropSpeed);
        b2Body* b = m_world->CreateBody(&bd);
        b2CircleShape shape;
        shape.m_radius = kDropRadius;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.0f;
        // Mass and area are the same expression, so the density is 1.
        fd.density = DensityFor(kPi * kDropRadius * kDropRadius, kPi * kDropRadius * kDropRadius);
        b->CreateFixture(&fd);
        m_bodies.push_back(b);
    }
}

void RawScene::Step() {
    SpawnDrops();
    m_world->Step(kSceneDt, 8, 3);
    ++m_step;
}

// Angles are turned from radians into degrees so that the list compares with OursScene::Poses
// entry by entry.
std::vector<float> RawScene::Poses() const {
    std::vector<float> out;
    for (b2Body* b : m_bodies) {
        out.push_back(b->GetPosition().x);
        out.push_back(b->GetPosition().y);
        out.push_back(b->GetAngle() * kRad2Deg);
    }
    return out;
}

} // namespace nudge::testsupport
