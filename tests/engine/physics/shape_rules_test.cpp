// The shape and mass rules: content that breaks them is refused with its place, and whatever
// reaches the physics layer anyway is repaired before Box2D (built with assertions) sees it.

#include "tests/engine/physics/physics_fixture.h"

#include <box2d/box2d.h>

#include <cmath>
#include <random>

#include "engine/content/content_loader.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/shape_rules.h"

namespace nudge::test {
namespace {

// The property test below only proves something when Box2D stops on its own checks.
void BuildDegeneratePolygon() {
    // Three coincident points enclose no area, which Box2D rejects with an assertion. If
    // assertions were compiled out, the call would not abort and the death test would fail,
    // showing that the random test proves little.
    b2PolygonShape shape;
    b2Vec2 p[3] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    shape.Set(p, 3);
}

TEST(Box2DBuildTest, TheLinkedBox2DAssertsOnADegeneratePolygon) {
    // This style runs the test program again for the child process instead of only forking, so the
    // child doesn't depend on the state of threads in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(BuildDegeneratePolygon(), "");
}

class ShapeRulesWorldTest : public PhysicsTest {
protected:
    /// Every dynamic body in the world has a finite, positive mass and inertia.
    void ExpectSaneBodies(const std::vector<SceneObject*>& objects) {
        for (SceneObject* o : objects) {
            auto* rb = o->GetComponent<RigidBody2D>();
            // Only simulated dynamic bodies are held to the mass rule; static and kinematic ones
            // are not moved by forces, and Box2D gives them no mass.
            if (!rb || !rb->IsSimulated() || rb->BodyType() != BodyType2D::Dynamic) continue;
            EXPECT_TRUE(std::isfinite(rb->Mass()) && rb->Mass() > 0.0f) << o->Name();
            // Box2D keeps the inertia of a body with fixed rotation at 0, so a positive value can
            // only be asked of bodies that may turn.
            bool turns = !HasConstraint(rb->Constraints(), RigidbodyConstraints2D::FreezeRotation);
            if (turns) {
                EXPECT_TRUE(std::isfinite(rb->Inertia()) && rb->Inertia() > 0.0f) << o->Name();
            }
            Vec2 p = rb->Position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << o->Name();
        }
    }
};

TEST_F(ShapeRulesWorldTest, ShapesThatUsedToAbortBox2DAreRepairedWithAWarning) {
    // Capturing starts before any shape is made, so a warning is caught whether it is logged when
    // a component is set up or during a step.
    LogCapture log;
    Ground();
    std::vector<SceneObject*> made;
    // Appends every object to the list checked later and returns it, so the calls below can add a
    // collider in the same expression. The order of these calls fixes the indices into that list.
    auto body = [&](const std::string& name, Vec2 at) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(Vec3(at));
        o->AddComponent<RigidBody2D>();
        made.push_back(o);
        return o;
    };
    // The area needs the squared radius: 2e19 squared is 4e38, above the largest float of about
    // 3.4e38, so the mass data would become infinite.
    body("huge circle", {0, 2})->AddComponent<CircleCollider2D>()->SetRadius(2e19f);
    SceneObject* heavy = body("heavy", {2, 2});
    heavy->GetComponent<RigidBody2D>()->SetMass(1e38f);
    heavy->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    SceneObject* scaled = body("scaled", {-2, 2});
    // A default box scaled this far has sides near 1e30, and their product overflows a float as
    // well.
    scaled->SetLocalScale({1e30f, 1e30f, 1});
    scaled->AddComponent<BoxCollider2D>();
    // Per unit of mass, the box's own inertia is (0.02² + 0.02²) / 12, about 0.00007, but the
    // offset adds 40² = 1600. Floats near 1600 are about 0.00012 apart, so taking the offset term
    // away again can leave nothing, or a value below zero.
    auto* far = body("far box", {4, 2})->AddComponent<BoxCollider2D>();
    far->SetSize({0.02f, 0.02f});
    far->SetOffset({40.0f, 0.0f});
    // The second and last points are only about 0.00014 apart, so merging close points changes the
    // outline, and what remains is hardly thicker than Box2D's tolerances.
    std::vector<Vec2> scribble = {{0, 0}, {0.01f, 0.002f}, {0.02f, 0}, {0.03f, 0.01f}, {0.0101f, 0.0021f}};
    body("scribble", {-4, 2})->AddComponent<PolygonCollider2D>()->SetPoints(scribble);
    // A tiny polygon far out on a static body.
    SceneObject* post = engine.CreateObject("post");
    post->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Static);
    SceneObject* speck = engine.CreateObject("speck", post);
    // Near 1e6 neighbouring floats are 0.0625 apart, so a triangle 0.02 wide, expressed in the
    // space of the body at the origin, collapses into coincident points.
    speck->SetPosition({1e6f, 1e6f, 0});
    speck->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0.02f, 0}, {0.01f, 0.015f}});
    body("zero scale", {0, 4})->SetLocalScale({0, 0, 1});
    // The helper has just appended this object, so back() is "zero scale", and its collider is
    // added with the scale already at 0.
    made.back()->AddComponent<CircleCollider2D>();
    body("two points", {1, 4})->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}});
    // The messages are read only after stepping, when every shape has had to reach Box2D. Sixty
    // steps also let bad mass data show up as positions that are not finite.
    Steps(60);
    ExpectSaneBodies(made);
    EXPECT_TRUE(log.Contains("CircleCollider2D on 'huge circle': circle radius 2e+19 is out of range; using 1000"));
    EXPECT_TRUE(log.Contains("BoxCollider2D on 'scaled': box size"));
    EXPECT_TRUE(log.Contains("RigidBody2D on 'far box': inertia"));
    EXPECT_TRUE(log.Contains("PolygonCollider2D on 'scribble': the polygon"));
    EXPECT_TRUE(log.Contains("PolygonCollider2D on 'speck'"));
    EXPECT_TRUE(log.Contains("CircleCollider2D on 'zero scale': circle radius 0 is out of range"));
    EXPECT_TRUE(log.Contains("PolygonCollider2D on 'two points': the polygon can't be built"));
    // An excessive mass is clamped to the limit itself, not replaced by a default.
    EXPECT_FLOAT_EQ(heavy->GetComponent<RigidBody2D>()->Mass(), ShapeRules::kMaxMass);
    // A manual inertia of 0 about a shifted centre cancels to 0 in Box2D: raised instead.
    auto* rb = made[3]->GetComponent<RigidBody2D>();
    rb->SetCenterOfMass({3, 3});
    rb->SetInertia(0.0f);
    Steps(2);
    ExpectSaneBodies(made);
}

// Draws evenly in the exponent, so each power of ten is equally likely: from 0.01 to 10, a third
// of the values fall below 0.1. A plain uniform draw would almost never give small ones. Both
// bounds must be above 0.
float LogUniform(std::mt19937& rng, float lo, float hi) {
    std::uniform_real_distribution<float> u(std::log(lo), std::log(hi));
    return std::exp(u(rng));
}

// Passing means two things: no Box2D assertion ended the process, and every dynamic body kept
// usable mass data. The fixed seed repeats the same sequence on each run, so a failure can be
// reproduced; adding or removing a draw changes every shape after it.
TEST_F(ShapeRulesWorldTest, RandomShapesNeverReachBox2DInAFormItRefuses) {
    LogCapture quiet; // repairs are expected here; keep them out of the test output
    std::mt19937 rng(20261225);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 99);
    // Of the 100 equally likely picks, 60 give ordinary sizes, 20 tiny ones and 20 huge ones, so
    // most shapes stay plausible while both extremes turn up often.
    auto magnitude = [&]() {
        int k = pick(rng);
        return k < 60   ? LogUniform(rng, 0.01f, 10.0f)
               : k < 80 ? LogUniform(rng, 1e-6f, 0.01f)
                        : LogUniform(rng, 10.0f, 1e8f);
    };
    Ground();
    std::vector<SceneObject*> made;
    for (int i = 0; i < 240; ++i) {
        SceneObject* parent = engine.CreateObject("body " + std::to_string(i));
        parent->SetPosition({unit(rng) * magnitude(), unit(rng) * magnitude(), 0});
        parent->SetRotation(unit(rng) * 360.0f);
        auto* rb = parent->AddComponent<RigidBody2D>();
        // One draw decides the type: 0 to 9 is static, 10 to 14 kinematic, and the remaining 85
        // percent keep the component's default.
        int kind = pick(rng);
        if (kind < 10) rb->SetBodyType(BodyType2D::Static);
        if (kind >= 10 && kind < 15) rb->SetBodyType(BodyType2D::Kinematic);
        rb->SetMass(LogUniform(rng, 1e-9f, 1e38f));
        if (pick(rng) < 10) rb->SetCenterOfMass({unit(rng) * magnitude(), unit(rng) * magnitude()});
        // Half of these manual inertias are exactly 0, which together with a shifted centre of
        // mass is the case that cancels out.
        if (pick(rng) < 10) rb->SetInertia(pick(rng) < 50 ? 0.0f : magnitude());
        if (pick(rng) < 5) rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        // The collider sits on the body or on a child with its own pose and scale.
        SceneObject* holder = parent;
        // For a child, the pose and scale below are combined with the body's own transform, so the
        // shape's points pass through both.
        if (pick(rng) < 40) {
            holder = engine.CreateObject("part", parent);
            holder->SetLocalPosition({unit(rng) * magnitude(), unit(rng) * magnitude(), 0});
            holder->SetLocalRotation(unit(rng) * 180.0f);
        }
        // One in ten gets a zero scale in x. The sign flip mirrors the shape, which reverses the
        // winding of its outline, and in three of ten cases y is drawn separately, giving
        // stretched shapes.
        float s = pick(rng) < 10 ? 0.0f : magnitude();
        holder->SetLocalScale({s * (pick(rng) < 20 ? -1.0f : 1.0f), pick(rng) < 70 ? s : magnitude(), 1});
        Collider2D* collider = nullptr;
        int shape = pick(rng) % 5;
        float size = magnitude();
        if (shape == 0) {
            auto* c = holder->AddComponent<CircleCollider2D>();
            c->SetRadius(size);
            collider = c;
        } else if (shape == 1) {
            auto* c = holder->AddComponent<BoxCollider2D>();
            c->SetSize({size, magnitude()});
            collider = c;
        } else if (shape == 2) {
            auto* c = holder->AddComponent<CapsuleCollider2D>();
            c->SetSize({size, magnitude()});
            collider = c;
        } else {
            std::vector<Vec2> points;
            // Between 1 and 24 points: too few for a polygon at the low end, and more than the 8
            // vertices one Box2D polygon holds by default at the high end.
            int n = 1 + pick(rng) % 24;
            for (int k = 0; k < n; ++k) {
                // The points go round a circle. A jitter of 0.1 keeps them in order even with 24
                // points, which are 0.26 radians apart; a jitter of 3 shuffles them into outlines
                // that cross themselves.
                float angle = float(k) / float(n) * 6.2831853f + unit(rng) * (pick(rng) < 50 ? 0.1f : 3.0f);
                // About three in ten points are pulled towards the centre, which makes dents and
                // near duplicates.
                float r = size * (pick(rng) < 70 ? 1.0f : std::fabs(unit(rng)));
                points.push_back({std::cos(angle) * r, std::sin(angle) * r});
            }
            if (shape == 3) {
                auto* c = holder->AddComponent<PolygonCollider2D>();
                c->SetPoints(points);
                collider = c;
            } else {
                auto* c = holder->AddComponent<EdgeCollider2D>();
                c->SetPoints(points);
                collider = c;
            }
        }
        if (pick(rng) < 20) collider->SetOffset({unit(rng) * magnitude(), unit(rng) * magnitude()});
        made.push_back(parent);
        // Steps after every 40 bodies, six times in all, so new shapes also join a world that is
        // already moving.
        if (i % 40 == 39) Steps(2);
    }
    Steps(10);
    ExpectSaneBodies(made);
}

// The component's fields are raw JSON, spliced into a template when the case runs.
struct BadValue {
    const char* component;
    const char* fields;
    const char* expected; // after "shapes.json: "
};

TEST(ShapeRulesContentTest, ValuesBox2DWouldRefuseOrDropAreErrorsAtTheirPlace) {
    // The loader has to know the physics component names before it can check their fields.
    RegisterPhysicsTypes();
    const BadValue cases[] = {
        {"CircleCollider2D", R"({"radius": 0})", "root.components[0].fields.radius: the radius must be greater than 0"},
        {"CircleCollider2D", R"({"radius": -1})",
         "root.components[0].fields.radius: the radius must be greater than 0"},
        {"CircleCollider2D", R"({"radius": 2e19})", "fields.radius: the radius must be at most 1000 units"},
        {"BoxCollider2D", R"({"size": [1, 0]})", "fields.size: both sides must be greater than 0"},
        {"BoxCollider2D", R"({"size": [-1, 1]})", "fields.size: both sides must be greater than 0"},
        {"CapsuleCollider2D", R"({"size": [0.0001, 1]})", "fields.size: both sides must be at least 0.001 units"},
        {"BoxCollider2D", R"({"offset": [40000, 0]})", "fields.offset: the offset must be finite and within 10000"},
        {"PolygonCollider2D", R"({"points": [[0, 0], [1, 0]]})",
         "fields.points: the polygon can't be built: it needs at least 3"},
        {"PolygonCollider2D", R"({"points": [[0, 0], [1, 0], [2, 0]]})",
         "fields.points: the polygon can't be built: it encloses no area"},
        {"PolygonCollider2D", R"({"points": [[0, 0], [0.01, 0.002], [0.02, 0], [0.03, 0.01], [0.0101, 0.0021]]})",
         "fields.points: the polygon can't be built"},
        {"PolygonCollider2D", R"({"points": [[0, 0], [1, 1], [1, 0], [0, 1]]})",
         "fields.points: the polygon can't be built"},
        {"EdgeCollider2D", R"({"points": [[0, 0], [0.001, 0]]})",
         "fields.points: an edge chain needs at least 2 distinct"},
        {"RigidBody2D", R"({"mass": 1e38})", "fields.mass: the mass must be between 0.0001 and 1e+06 kg"},
        {"RigidBody2D", R"({"mass": 0})", "fields.mass: the mass must be between"},
        {"RigidBody2D", R"({"inertia": -1})", "fields.inertia: the inertia must be a finite number of 0 or more"},
        {"RigidBody2D", R"({"centerOfMass": [1e6, 0]})", "fields.centerOfMass: the centre must be finite"},
    };
    for (const BadValue& c : cases) {
        std::string text = std::string(R"({"kind": "template", "root": {"name": "x", "components": [{"type": ")") +
                           c.component + "\", \"fields\": " + c.fields + "}]}}";
        LoadResult r = ContentLoader::LoadText(text, "shapes.json");
        // Stops here if the text loaded, because the failure message below reads the first error,
        // which must exist.
        ASSERT_FALSE(r.Ok()) << text;
        // The expected text may be a full path from the root or just its tail, and it may be in
        // any of the errors, since one bad value can cause several.
        bool found = false;
        for (const std::string& e : r.errors)
            found = found || e.find(std::string("shapes.json: ") + c.expected) == 0 ||
                    e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << text << "\nfirst error: " << r.errors.front();
    }
    // The object's own transform: a collider must not be flattened or thrown out of the world.
    const std::pair<const char*, const char*> transforms[] = {
        {R"({"scale": [0, 1]})", "root.transform.scale: a scale of 0 flattens the colliders of \"x\""},
        {R"({"scale": [1e30, 1e30]})", "root.transform.scale: the scale must be within 1000 on every axis"},
        {R"({"position": [1e6, 0, 0]})", "root.transform.position: the position must be within 10000 units"},
    };
    // Stricter than the loop above: the first error must begin with the expected text. The
    // collider has no fields of its own, so the transform is the only bad value.
    for (const auto& [transform, expected] : transforms) {
        std::string text = std::string(R"({"kind": "template", "root": {"name": "x", "transform": )") + transform +
                           R"(, "components": [{"type": "CircleCollider2D"}]}})";
        LoadResult r = ContentLoader::LoadText(text, "shapes.json");
        ASSERT_FALSE(r.Ok()) << text;
        EXPECT_EQ(r.errors.front().rfind(std::string("shapes.json: ") + expected, 0), 0u) << r.errors.front();
    }
    // A zero scale without colliders below it is fine (things that pop in from nothing).
    LoadResult pop = ContentLoader::LoadText(
        R"({"kind": "template", "root": {"name": "x", "transform": {"scale": [0, 0]}, "children": [{"name": "c"}]}})",
        "pop.json");
    // The message after << is evaluated only when the check fails, so the empty error list of a
    // successful load is not touched.
    EXPECT_TRUE(pop.Ok()) << pop.errors.front();

    // Usable values load: a concave outline, a thin but real box, a big light body.
    LoadResult ok = ContentLoader::LoadText(R"({"kind": "template", "root": {"name": "x", "components": [
        {"type": "RigidBody2D", "fields": {"mass": 500000}},
        {"type": "BoxCollider2D", "fields": {"size": [0.002, 3]}},
        {"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [2, 0], [2, 2], [1, 0.5], [0, 2]]}}]}})",
                                            "ok.json");
    // These values sit just inside the limits: a side of 0.002 against a minimum of 0.001, and a
    // mass of 500000 against a maximum of 1000000.
    EXPECT_TRUE(ok.Ok()) << ok.errors.front();
}

} // namespace
} // namespace nudge::test
