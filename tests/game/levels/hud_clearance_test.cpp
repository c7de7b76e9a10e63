// Every level of the game scene keeps what the player needs (the goal areas, the start target and
// the bodies to drag) clear of the in-game controls and of a banner: on the 540 x 960 reference,
// the tightest portrait screen, and on a tall phone with a notch, with a 320 x 50 banner under the
// controls and without. The level is mapped to the screen through the world camera, as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/scoped_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_types.h"
#include "game/goals/area_trigger.h"
#include "game/goals/trigger_object_counter.h"
#include "game/input/quadeo.h"
#include "game/levels/level_controller.h"
#include "game/screens/level_starter.h"

namespace {

using nudge::SceneObject;
using nudge::UiRect;
using nudge::Vec2;

struct Control {
    std::string name;
    UiRect rect;
};

// An interface element of the scene by name, shown or not.
nudge::RectTransform* Element(nudge::Engine& engine, const std::string& name) {
    for (nudge::RectTransform* rt : engine.FindAll<nudge::RectTransform>(true))
        if (rt->GetObject().Name() == name) return rt;
    return nullptr;
}

// The in-game controls as laid out now (canvas pixels, y up).
std::vector<Control> Controls(nudge::Engine& engine) {
    std::vector<Control> out;
    nudge::RectTransform* hud = Element(engine, "InGame");
    if (!hud) return out;
    for (nudge::Button* b : hud->GetObject().GetComponentsInChildren<nudge::Button>(true))
        out.push_back({b->GetObject().Name(), b->GetObject().GetComponent<nudge::RectTransform>()->CanvasRect()});
    // The level header's two lines of text (the header lets touches through around them).
    for (const char* name : {"Level Badge", "Level Number", "Level Title"})
        if (nudge::RectTransform* rt = Element(engine, name)) out.push_back({name, rt->CanvasRect()});
    return out;
}

// Screen bounds (canvas pixels, y up) of an object's collider, its corners turned with the object
// and drawn through the world camera.
bool ScreenBounds(const SceneObject& o, const nudge::Camera& cam, UiRect& out) {
    Vec2 half, centre;
    if (auto* box = o.GetComponent<nudge::BoxCollider2D>()) {
        half = box->Size() * 0.5f;
        centre = box->Offset();
    } else if (auto* circle = o.GetComponent<nudge::CircleCollider2D>()) {
        half = {circle->Radius(), circle->Radius()};
        centre = circle->Offset();
    } else {
        return false;
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            nudge::Vec3 w = o.TransformPoint({centre.x + sx * half.x, centre.y + sy * half.y, 0.0f});
            Vec2 p = cam.WorldToScreenPoint(w.xy());
            p.y = float(nudge::Screen::Height()) - p.y;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct HudClearance : ::testing::Test {
    nudge::ScopedPrefs prefs;
    void SetUp() override {
        game::RegisterAllContentTypes();
        nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
        nudge::Screen::Reset();
    }
    void TearDown() override {
        nudge::Screen::Reset();
        nudge::ContentAssets::SetRoot("");
    }
};

struct Phone {
    const char* what;
    nudge::ScreenExtent extent;
    nudge::ScreenInsets safe;
};

TEST_F(HudClearance, NothingAPlayerNeedsInAnyLevelLiesUnderAnInGameControlOrTheBanner) {
    nudge::Engine engine;
    engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
    nudge::LoadResult scene = nudge::ContentLoader::LoadFile("scenes/game.json");
    ASSERT_TRUE(scene.Ok()) << (scene.errors.empty() ? "" : scene.errors.front());
    nudge::InstantiateScene(*scene.content);
    game::LevelController* controller = engine.FindFirst<game::LevelController>(true);
    ASSERT_NE(controller, nullptr);
    std::vector<std::string> files;
    for (const auto& ref : controller->levels) files.push_back(ref.Path());
    ASSERT_GE(files.size(), 20u);
    // The world camera as the level's virtual camera drives it.
    nudge::Camera* cam = engine.CreateObject("Probe Camera")->AddComponent<nudge::Camera>();

    const Phone phones[] = {{"540 x 960", {540, 960}, {}}, {"1080 x 2340 with a notch", {540, 1170}, {44, 34, 0, 0}}};
    for (const Phone& phone : phones) {
        nudge::Screen::SetExtent(phone.extent);
        nudge::Screen::SetSafeInsets(phone.safe);
        cam->pixelWidth = phone.extent.width;
        cam->pixelHeight = phone.extent.height;
        // A 320 x 50 banner at the bottom of the safe area, and none (the world's frame settles on
        // either: at a level's start, or once the finger is up when a banner comes mid-level).
        for (float banner : {50.0f, 0.0f}) {
            nudge::ScreenInsets reserved;
            reserved.bottom = banner;
            nudge::Screen::SetReservedInsets(reserved);
            nudge::Screen::SettleViewRoom();
            std::vector<Control> controls = Controls(engine);
            ASSERT_GE(controls.size(), 5u) << "pause, restart, hint, skip, badge";
            if (banner > 0)
                controls.push_back(
                    {"the banner", {(float(phone.extent.width) - 320.0f) * 0.5f, phone.safe.bottom, 320.0f, banner}});
            const std::string where = std::string(" on ") + phone.what + (banner > 0 ? " with a banner" : "");
            for (const std::string& file : files) {
                nudge::LoadResult level = nudge::ContentLoader::LoadFile(file);
                ASSERT_TRUE(level.Ok()) << file;
                SceneObject* root = nudge::Instantiate(*level.content);
                ASSERT_NE(root, nullptr) << file;
                auto cams = root->GetComponentsInChildren<nudge::VirtualCamera>(true);
                ASSERT_FALSE(cams.empty()) << file << ": no level camera";
                cam->GetObject().SetPosition(cams.front()->GetObject().Position());
                cam->orthographicSize = cams.front()->orthographicSize;
                std::vector<SceneObject*> needed;
                for (auto* c : root->GetComponentsInChildren<game::AreaTrigger>(true))
                    needed.push_back(&c->GetObject());
                for (auto* c : root->GetComponentsInChildren<game::TriggerObjectCounter>(true))
                    needed.push_back(&c->GetObject());
                for (auto* c : root->GetComponentsInChildren<game::LevelStarter>(true))
                    needed.push_back(&c->GetObject());
                for (auto* c : root->GetComponentsInChildren<game::QUADEO>(true)) needed.push_back(&c->GetObject());
                EXPECT_FALSE(needed.empty()) << file << ": no goal area or start target";
                for (SceneObject* o : needed) {
                    UiRect r;
                    if (!ScreenBounds(*o, *cam, r)) continue;
                    for (const Control& c : controls)
                        EXPECT_FALSE(Overlap(r, c.rect))
                            << file << ": \"" << o->Name() << "\" (" << r.x << ", " << r.y << ", " << r.width << " x "
                            << r.height << ") lies under " << c.name << " (" << c.rect.x << ", " << c.rect.y << ", "
                            << c.rect.width << " x " << c.rect.height << ")" << where;
                }
                root->DestroyImmediate();
            }
        }
    }
}

} // namespace
