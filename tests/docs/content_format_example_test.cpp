// The worked example of docs/content-format.md (docs/examples/): the level template and its
// nested ball load with the content loader, build the tree the page describes in a real engine
// with a physics world, start on a tap target, and complete when the ball lands in the basket.
// The page shows the files as they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_types.h"
#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_types.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "game/goals/area_trigger.h"
#include "game/goals/task_complete.h"
#include "game/input/quadeo.h"
#include "game/levels/level_data.h"
#include "game/screens/level_starter.h"
#include "monetization/ads/ads_types.h"

namespace {

using nudge::SceneObject;

const std::string kExamples = std::string(NUDGE_SOURCE_DIR) + "/docs/examples";
const char* kLevel = "levels/basket_level.json";
const char* kBall = "templates/basketball.json";
/// The layer the game scene's tap input searches for start targets.
constexpr int kTapLayer = 8;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// The JSON block that follows "<!-- example-file: NAME -->" on the docs page ("" when none).
std::string PageBlock(const std::string& name) {
    std::string page = ReadText(std::string(NUDGE_SOURCE_DIR) + "/docs/content-format.md");
    size_t at = page.find("<!-- example-file: " + name + " -->");
    if (at == std::string::npos) return {};
    size_t start = page.find("```json\n", at);
    if (start == std::string::npos) return {};
    start += 8;
    size_t end = page.find("```", start);
    return end == std::string::npos ? std::string() : page.substr(start, end - start);
}

struct ContentFormatExampleTest : ::testing::Test {
    nudge::Engine engine;
    nudge::PhysicsWorld* world = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        game::RegisterAllContentTypes();
        // The example folder is laid out like content/: its paths resolve against it.
        nudge::ContentAssets::SetRoot(kExamples);
        nudge::ContentLibrary::Clear();
        world = engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
        game::EventManager::SetObserver([this](std::string_view e, const nlohmann::json&) { events.emplace_back(e); });
    }
    void TearDown() override {
        game::EventManager::SetObserver(nullptr);
        nudge::ContentLibrary::Clear();
        nudge::ContentAssets::SetRoot("");
    }

    SceneObject* LoadLevel() {
        nudge::LoadResult r = nudge::ContentLoader::LoadFile(kLevel);
        for (const auto& e : r.errors) ADD_FAILURE() << e;
        if (!r.Ok()) return nullptr;
        SceneObject* level = nudge::Instantiate(*r.content);
        engine.RunFrames(1, 0.02);
        return level;
    }
    bool Saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

TEST_F(ContentFormatExampleTest, ThePageShowsTheExampleFilesAsTheyAre) {
    for (const char* name : {kLevel, kBall}) {
        SCOPED_TRACE(name);
        std::string block = PageBlock(name);
        ASSERT_FALSE(block.empty()) << "no <!-- example-file: " << name << " --> block on the page";
        nlohmann::json shown = nlohmann::json::parse(block, nullptr, false);
        nlohmann::json file = nlohmann::json::parse(ReadText(kExamples + "/" + name), nullptr, false);
        ASSERT_FALSE(shown.is_discarded());
        ASSERT_FALSE(file.is_discarded());
        EXPECT_EQ(shown, file);
    }
}

TEST_F(ContentFormatExampleTest, TheNestedBallLoadsOnItsOwn) {
    nudge::LoadResult r = nudge::ContentLoader::LoadFile(kBall);
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.Ok());
    SceneObject* ball = nudge::Instantiate(*r.content);
    engine.RunFrames(1, 0.02);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Tag(), "Quadeo");
    EXPECT_EQ(ball->Layer(), 7);
    auto* quadeo = ball->GetComponent<game::QUADEO>();
    ASSERT_NE(quadeo, nullptr);
    EXPECT_EQ(quadeo->ellipse.Get(), ball->FindChild("Hint Ring"));
    ASSERT_EQ(quadeo->colliders.size(), 1u);
    EXPECT_EQ(quadeo->colliders[0].Get(), ball->GetComponent<nudge::CircleCollider2D>());
    EXPECT_FLOAT_EQ(ball->GetComponent<nudge::CircleCollider2D>()->Material().bounciness, 0.3f);
    EXPECT_TRUE(ball->GetComponent<nudge::RigidBody2D>()->IsSimulated());
}

TEST_F(ContentFormatExampleTest, TheLevelTreeIsWiredAsThePageSays) {
    SceneObject* level = LoadLevel();
    ASSERT_NE(level, nullptr);
    auto* data = level->GetComponent<game::LevelData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->levelTitle, "把球放进篮子");
    EXPECT_EQ(data->startScene.Get(), level->FindChild("Start Stage"));
    EXPECT_EQ(data->playScene.Get(), level->FindChild("Play Stage"));
    EXPECT_EQ(data->endScene.Get(), level->FindChild("End Stage"));
    EXPECT_EQ(data->tutorial.Get(), level->FindChild("Tutorial"));
    SceneObject* target = level->FindChild("Start Stage/Start Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(data->sprZoomPoint.Get(), target->GetComponent<nudge::SpriteRenderer>());
    EXPECT_FALSE(data->playScene.Get()->ActiveSelf());
    EXPECT_FALSE(data->endScene.Get()->ActiveSelf());
    EXPECT_FALSE(data->tutorial.Get()->ActiveSelf()); // tutOnDefault is false

    SceneObject* camera = level->FindChild("Level Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<nudge::VirtualCamera>(), nullptr);
    EXPECT_EQ(nudge::VirtualCamera::Active(engine), camera->GetComponent<nudge::VirtualCamera>());

    // The goal's callback list: the layer change on the area itself, then the TaskComplete.
    SceneObject* goal = level->FindChild("Basket/Basket Goal");
    ASSERT_NE(goal, nullptr);
    auto* area = goal->GetComponent<game::AreaTrigger>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(goal->GetComponent<nudge::BoxCollider2D>()->IsTrigger());
    const auto& calls = area->onCollectDone.PersistentCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target.Get(), goal);
    EXPECT_EQ(calls[0].operation, "ChangeQDLayer");
    EXPECT_EQ(calls[0].arg.i, 2);
    SceneObject* task = calls[1].target.Get();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task, level->FindChild("Task"));
    EXPECT_NE(task->GetComponent<game::TaskComplete>(), nullptr);
    EXPECT_EQ(calls[1].component, "TaskComplete");
    EXPECT_EQ(calls[1].operation, "TasksCompleted");
    ASSERT_NE(calls[1].op, nullptr);

    // The nested ball: its own reference stays inside the instance, the overrides apply.
    SceneObject* ball = level->FindChild("Play Stage/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Tag(), "Quadeo");
    EXPECT_EQ(ball->Layer(), 7);
    auto* quadeo = ball->GetComponent<game::QUADEO>();
    ASSERT_NE(quadeo, nullptr);
    EXPECT_EQ(quadeo->ellipse.Get(), ball->FindChild("Hint Ring"));
    EXPECT_FLOAT_EQ(ball->GetComponent<nudge::CircleCollider2D>()->Material().bounciness, 0.45f);
    EXPECT_FLOAT_EQ(ball->FindChild("Hint Ring")->GetComponent<nudge::SpriteRenderer>()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(ball->Position().x, -1.6f);
    // Inactive with its play stage: no body in the world yet.
    EXPECT_FALSE(ball->GetComponent<nudge::RigidBody2D>()->IsSimulated());
}

TEST_F(ContentFormatExampleTest, ATapStartsItAndTheBallInTheBasketCompletesIt) {
    SceneObject* level = LoadLevel();
    ASSERT_NE(level, nullptr);
    SceneObject* target = level->FindChild("Start Stage/Start Target");
    ASSERT_NE(target, nullptr);

    // What the tap input does: a zero-length ray at the touch point on the tap layer.
    nudge::Vec3 at = target->Position();
    nudge::RaycastHit2D hit = nudge::Physics2D::RayCast({at.x, at.y}, {0.0f, 0.0f}, 100.0f, 1u << kTapLayer);
    ASSERT_NE(hit.collider.Get(), nullptr);
    EXPECT_EQ(&hit.collider.Get()->GetObject(), target);
    ASSERT_NE(target->GetComponent<game::LevelStarter>(), nullptr);

    // At full cover the starter fires OnLevelStart; the level swaps its stages.
    game::EventManager::DoFireLevelStart();
    engine.RunFrames(1, 0.02);
    EXPECT_FALSE(level->FindChild("Start Stage")->ActiveSelf());
    ASSERT_TRUE(level->FindChild("Play Stage")->ActiveSelf());
    SceneObject* ball = level->FindChild("Play Stage/Ball");
    auto* body = ball->GetComponent<nudge::RigidBody2D>();
    ASSERT_TRUE(body->IsSimulated());

    // Resting on the ground it is outside the goal.
    engine.RunFrames(50, 0.02);
    EXPECT_FALSE(Saw("OnTaskComplete"));
    EXPECT_LT(body->Position().y, -2.5f);

    // Dropped over the basket it falls in: the area moves it out of the drag input's reach and
    // the task completes.
    nudge::Vec3 basket = level->FindChild("Basket")->Position();
    ball->SetPosition({basket.x, basket.y + 1.5f, 0.0f});
    engine.RunFrames(100, 0.02);
    auto* area = level->FindChild("Basket/Basket Goal")->GetComponent<game::AreaTrigger>();
    EXPECT_EQ(area->countCollect, 1);
    EXPECT_EQ(area->qd.Get(), ball->GetComponent<game::QUADEO>());
    EXPECT_EQ(ball->Layer(), 2);
    EXPECT_TRUE(level->FindChild("Task")->GetComponent<game::TaskComplete>()->_isCompleted);
    EXPECT_TRUE(Saw("OnTaskComplete"));
    EXPECT_NEAR(body->Position().x, basket.x, 0.7f);
}

} // namespace
