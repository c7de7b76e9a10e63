// Physics components built from content text: field names, enums by name, records, references.

#include "tests/engine/physics/physics_fixture.h"

#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/physics/hinge_joint_2d.h"

namespace nudge::test {
namespace {

// Physics objects are built from JSON text and then run, to show that loaded values reach working
// components. Text goes through ContentLoader, InstantiateScene turns the result into objects, and
// stepping the world proves that the joint is live; a copy of a running object is tried as well.
// Text with a bad value must fail with an error that says where it is.
class PhysicsContentTest : public PhysicsTest {
protected:
    // Runs before each test body, so the component names used in the text are registered by the
    // time it is loaded.
    PhysicsContentTest() { RegisterPhysicsTypes(); }
};

TEST_F(PhysicsContentTest, SceneTextBuildsWorkingBodiesCollidersAndJoints) {
    // Enums are given by name, vectors as arrays, and material and limits as nested records. The
    // hinge refers to the post by its object id.
    auto r = ContentLoader::LoadText(R"({"kind": "scene", "objects": [
        {"id": 1, "name": "post", "transform": {"position": [0, 3, 0]}, "components": [
            {"type": "RigidBody2D", "fields": {"bodyType": "Static", "constraints": "FreezeRotation"}}]},
        {"id": 2, "name": "bob", "transform": {"position": [1, 3, 0]}, "components": [
            {"type": "RigidBody2D", "fields": {"mass": 2.5, "gravityScale": 0.5, "angularDrag": 1}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.25, "offset": [0.1, 0],
                                                    "material": {"friction": 0.1, "bounciness": 0.5}}},
            {"type": "HingeJoint2D", "fields": {"connectedBody": {"ref": 1}, "anchor": [-1, 0], "useLimits": true,
                                                "limits": {"min": -20, "max": 20}, "breakForce": 500}}]}]})",
                                     "scene.json");
    // The content is dereferenced next, so a failed load has to end the test here.
    ASSERT_TRUE(r.Ok()) << r.errors.front();
    auto roots = InstantiateScene(*r.content);
    // Roots come in the order of the text: the post first, then the bob.
    ASSERT_EQ(roots.size(), 2u);
    SceneObject* bob = roots[1];
    auto* rb = bob->GetComponent<RigidBody2D>();
    auto* circle = bob->GetComponent<CircleCollider2D>();
    auto* hinge = bob->GetComponent<HingeJoint2D>();
    ASSERT_TRUE(rb && circle && hinge);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(rb->GravityScale(), 0.5f);
    EXPECT_EQ(roots[0]->GetComponent<RigidBody2D>()->Constraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(roots[0]->GetComponent<RigidBody2D>()->BodyType(), BodyType2D::Static);
    EXPECT_FLOAT_EQ(circle->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(circle->Material().bounciness, 0.5f);
    EXPECT_EQ(circle->Offset(), Vec2(0.1f, 0.0f));
    // The text names only object 1; the reference resolves to the RigidBody2D on it.
    EXPECT_EQ(hinge->ConnectedBody().Get(), roots[0]->GetComponent<RigidBody2D>());
    EXPECT_FLOAT_EQ(hinge->Limits().max, 20.0f);
    EXPECT_FLOAT_EQ(hinge->BreakForce(), 500.0f);
    Steps(50);
    EXPECT_TRUE(hinge->IsInWorld());
    // Anchor -1 puts the hinge at (0, 3), on the post, with the bob to its right. Gravity turns it
    // clockwise, towards negative angles, until the lower limit stops it about 0.34 below its
    // start.
    EXPECT_NEAR(hinge->JointAngle(), -20.0f, 2.5f) << "the bob swings down to its limit";
    EXPECT_LT(bob->Position().y, 3.0f);
    // A copy of the live object keeps the values and works on its own.
    SceneObject* copy = Instantiate(*bob);
    EXPECT_FLOAT_EQ(copy->GetComponent<RigidBody2D>()->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->Radius(), 0.25f);
    Steps(1);
    EXPECT_TRUE(copy->GetComponent<HingeJoint2D>()->IsInWorld());
}

TEST_F(PhysicsContentTest, BadValuesAreReportedWithTheirPlace) {
    auto r = ContentLoader::LoadText(R"({"kind": "template", "root": {"name": "x", "components": [
        {"type": "RigidBody2D", "fields": {"bodyType": "Floating"}}]}})",
                                     "templates/x.json");
    // The checks below read the first error, which need not exist if loading succeeded.
    ASSERT_FALSE(r.Ok());
    EXPECT_NE(r.errors.front().find("templates/x.json"), std::string::npos);
    EXPECT_NE(r.errors.front().find("bodyType"), std::string::npos);
}

} // namespace
} // namespace nudge::test
