// The behaviour gallery of docs/examples/templates/behaviour_gallery.json: the level behaviours
// that no shipped level uses, each wired as a level would wire it, load and play in a real
// engine with a physics world; each leaves the trace the page promises.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_types.h"
#include "game/props/center_point.h"
#include "game/props/watermelon_shadow.h"

namespace {

using nudge::SceneObject;

TEST(BehaviourGallery, EveryBehaviourLeavesItsTrace) {
    game::RegisterAllContentTypes();
    nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/docs/examples");
    nudge::ContentLibrary::Clear();
    nudge::Engine engine;
    engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
    nudge::LoadResult r = nudge::ContentLoader::LoadFile("templates/behaviour_gallery.json");
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.Ok());
    SceneObject* root = nudge::Instantiate(*r.content);
    ASSERT_NE(root, nullptr);
    auto find = [&](const char* name) {
        SceneObject* o = root->FindChild(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    };
    SceneObject* popup = find("Popup");
    SceneObject* nail = find("Nail");
    const float nailStart = nail->Position().x;
    engine.RunFrames(150, 0.02); // 3 s

    // Joint setters from the start-up list.
    auto* lid = find("Lid")->GetComponent<nudge::HingeJoint2D>();
    EXPECT_TRUE(lid->UseLimits());
    EXPECT_FLOAT_EQ(lid->Limits().min, -20.0f);
    EXPECT_FLOAT_EQ(lid->Limits().max, 30.0f);
    EXPECT_FLOAT_EQ(find("Link")->GetComponent<nudge::HingeJoint2D>()->BreakForce(), 250.0f);
    EXPECT_EQ(int(find("Crate")->GetComponent<nudge::RigidBody2D>()->Constraints()),
              int(nudge::RigidbodyConstraints2D::FreezeAll));
    EXPECT_NEAR(find("Crate")->Position().y, 3.0f, 0.05f) << "frozen crates do not fall";
    // Body drivers.
    EXPECT_NEAR(find("Windmill")->GetComponent<nudge::RigidBody2D>()->Rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(find("Pump")->Position().x, 0.5f, 0.01f);
    EXPECT_GT(nail->Position().x, nailStart + 0.5f) << "pulled toward the magnet";
    // Distance props: the pump came within a unit of the balloon, the melon rose 5 units.
    EXPECT_NEAR(find("Balloon")->LocalScale().x, 2.0f, 1e-3f);
    auto* shadow = find("Melon Shadow")->GetComponent<game::WatermelonShadow>();
    EXPECT_NEAR(shadow->t, 1.0f, 0.01f);
    EXPECT_NEAR(find("Melon Shadow")->LocalPosition().x, -1.0f, 0.01f);
    // The eye turned toward where the pump stopped.
    nudge::Vec3 toPump = find("Pump")->Position() - find("Eye")->Position();
    EXPECT_NEAR(find("Eye")->Rotation(), std::atan2(toPump.y, toPump.x) * 57.2957795f, 1.0f);
    auto* centre = find("Centre")->GetComponent<game::CenterPoint>();
    nudge::Vec3 expect =
        (find("Lid")->Position() + find("Link")->Position() + find("Crate")->Position()) * (1.0f / 3.0f);
    EXPECT_NEAR(centre->center.x, expect.x, 1e-4f);
    EXPECT_NEAR(centre->center.y, expect.y, 1e-4f);
    // Activation callbacks: the popup went away after a second and its list widened the bar.
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FLOAT_EQ(find("Bar")->GetComponent<nudge::RectTransform>()->SizeDelta().x, 200.0f);

    root->DestroyImmediate();
    nudge::ContentLibrary::Clear();
    nudge::ContentAssets::SetRoot("");
}

} // namespace
