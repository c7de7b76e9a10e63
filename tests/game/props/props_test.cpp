// Prop and display behaviours: the distance blend rule and its three users, the petal texts, the
// centre of several objects, the width tween, the scrolling line texture, turning toward a target
// or the pointer, and freeing a sprite from its mask.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/screen_mapping.h"
#include "engine/log/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "game/props/balloon.h"
#include "game/props/center_point.h"
#include "game/props/distance_blend.h"
#include "game/props/flower_text.h"
#include "game/props/progress_bar.h"
#include "game/props/scroll_tex.h"
#include "game/props/set_sprite_mask_interaction.h"
#include "game/props/shadow.h"
#include "game/props/smooth_look_at.h"
#include "game/props/watermelon_shadow.h"

using namespace game;
using nudge::SceneObject;
using nudge::Vec3;

namespace {

// One step at 60 Hz, which turns frame counts into time: 30 frames are half a second.
constexpr double kFrame = 1.0 / 60.0;

// The fixture adds no systems to the engine; the pointer test adds its own input system.
struct PropsTest : ::testing::Test {
    nudge::Engine engine;
    SceneObject* At(const std::string& name, Vec3 p) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(p);
        return o;
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
};

TEST(DistanceBlend, RuleTable) {
    struct Case {
        float d, near, far, t;
    };
    // Equal ends give 0 at any distance, which avoids dividing by zero. Otherwise the result is (d
    // - near) / (far - near) held between 0 and 1: 2 between 1 and 3 gives 0.5, and 9 gives 1.
    // Ends in reverse order work too, as (1 - 3) / (1 - 3) = 1.
    const Case cases[] = {{1, 1, 1, 0}, {7, 2, 2, 0}, {2, 1, 3, 0.5f}, {0, 1, 3, 0},
                          {9, 1, 3, 1}, {3, 1, 3, 1}, {1, 3, 1, 1},    {2, 3, 1, 0.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DistanceBlend(c.d, c.near, c.far), c.t) << c.d << " " << c.near << " " << c.far;
}

TEST_F(PropsTest, ShadowShrinksWithDistance) {
    struct Case {
        float y; // of the caster; the shadow sits at 0, the caster starts at 1
        float scale;
    };
    // Full size is 2. Half size at distance 3 fits a far end of 5, since (3 - 1) / (5 - 1) = 0.5.
    // Beyond that the scale stays at 0 instead of turning negative, and a caster closer than its
    // starting distance does not enlarge the shadow.
    const Case cases[] = {{1.0f, 2.0f}, {3.0f, 1.0f}, {6.0f, 0.0f}, {9.0f, 0.0f}, {0.5f, 2.0f}};
    SceneObject* caster = At("Ball", {0, 1, 0});
    SceneObject* o = At("Shadow", {0, 0, 0});
    o->SetLocalScale({2, 2, 2});
    auto* s = o->AddComponent<Shadow>();
    s->target = caster;
    // This frame must run before the caster moves: the shadow takes the distance it finds now, 1,
    // as its minDistance.
    Frames(1);
    EXPECT_FLOAT_EQ(s->minDistance, 1.0f);
    for (const Case& c : cases) {
        caster->SetPosition({0, c.y, 0});
        Frames(1);
        EXPECT_NEAR(o->LocalScale().x, c.scale, 1e-4f) << "caster at " << c.y;
    }
}

TEST_F(PropsTest, BalloonTargetAtMinDistanceIsFullAtOnceAndSlideShadowMoves) {
    SceneObject* pump = At("Pump", {1, 0, 0});
    SceneObject* b = At("Balloon", {0, 0, 0});
    b->SetLocalScale({0.5f, 0.5f, 1});
    auto* balloon = b->AddComponent<Balloon>();
    balloon->target = pump;
    balloon->maxScale = {2, 2, 1};
    Frames(1);
    // A blend of 0 is the near end, where the balloon has maxScale, so it goes from 0.5 to 2 in
    // the first frame.
    EXPECT_FLOAT_EQ(balloon->t, 0.0f);
    EXPECT_FLOAT_EQ(b->LocalScale().x, 2.0f);
    pump->SetPosition({5, 0, 0}); // near equals far: stays full
    Frames(1);
    EXPECT_FLOAT_EQ(b->LocalScale().x, 2.0f);

    SceneObject* melon = At("Melon", {0, 1, 0});
    SceneObject* slide = At("Slide", {0, 0, 0});
    auto* w = slide->AddComponent<WatermelonShadow>();
    w->target = melon;
    w->targetPos = {2, 0, 0};
    // Runs with the melon still at distance 1, before it moves to 3. The blend then becomes 0.5,
    // which puts the shadow halfway to targetPos, at x = 1.
    Frames(1);
    melon->SetPosition({0, 3, 0});
    Frames(1);
    EXPECT_NEAR(slide->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(w->t, 0.5f, 1e-4f);
}

TEST_F(PropsTest, FlowerTextShowsTheTextsInOrderUnderTheCanvas) {
    SceneObject* canvas = At("Petal Texts", {1, 2, 0});
    SceneObject* label = engine.CreateObject("Label");
    label->SetLocalPosition({0, 0.5f, 0});
    label->AddComponent<nudge::TextMesh>();
    // The label is an inactive template, so the text shown for a pluck has to be switched on
    // separately; the loop checks that it is active.
    label->SetActive(false);
    auto* f = engine.CreateObject("Flower")->AddComponent<FlowerText>();
    f->canvas = canvas;
    f->text = label;
    f->petalTexts = {"爱", "不爱"};
    std::vector<std::string> shown;
    // Three plucks for two texts. No frame runs in between, so OnPetalPluck must show its text
    // before it returns.
    for (int i = 0; i < 3; ++i) {
        f->OnPetalPluck();
        SceneObject* s = f->spawnedText.Get();
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->ActiveInHierarchy());
        EXPECT_EQ(s->Parent(), canvas);
        // The canvas at y = 2 plus the label's local offset of 0.5: the offset is kept under the
        // new parent.
        EXPECT_NEAR(s->Position().y, 2.5f, 1e-4f);
        shown.push_back(s->GetComponent<nudge::TextMesh>()->text);
    }
    // A third pluck has no text: nothing new is shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"爱", "不爱", "不爱"}));
    // The counter stops at the number of texts and does not run past the list.
    EXPECT_EQ(f->petalCounter, 2);
}

TEST_F(PropsTest, CenterPointAveragesAndWarnsWhenEmpty) {
    nudge::LogCapture log;
    auto* c = engine.CreateObject("Centre")->AddComponent<CenterPoint>();
    Frames(2);
    // One warning per frame while the list is empty. The count staying at 2 later shows that it
    // ends once points are assigned.
    EXPECT_EQ(log.Count(nudge::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("No target transforms assigned!"));
    c->points = {At("A", {0, 0, 0}), At("B", {2, 4, 0}), At("C", {4, 2, 0})};
    Frames(1);
    EXPECT_EQ(log.Count(nudge::LogLevel::Warning), 2);
    // The mean on each axis: x is (0 + 2 + 4) / 3 and y is (0 + 4 + 2) / 3, both 2.
    EXPECT_EQ(c->center, Vec3(2, 2, 0));
}

TEST_F(PropsTest, ProgressBarSecondCallStartsFromTheWidthReached) {
    SceneObject* o = engine.CreateObject("Bar");
    auto* rect = o->AddComponent<nudge::RectTransform>();
    rect->SetSizeDelta({0, 20});
    auto* bar = o->AddComponent<ProgressBar>();
    Frames(1);
    bar->SetWidth(100);
    Frames(30);
    float reached = rect->SizeDelta().x;
    EXPECT_GT(reached, 5.0f);
    EXPECT_LT(reached, 95.0f);
    // Copied before the second call, because the bar then holds a new tween. The old one must have
    // ended, or two tweens would write the same width.
    nudge::TweenHandle first = bar->tween;
    bar->SetWidth(200);
    EXPECT_FALSE(first.IsActive());
    Frames(1);
    // One frame into the second tween the width may only have grown a little from where it was.
    // Restarting from 0 would fall below reached, and jumping to the target would break the upper
    // bound.
    EXPECT_GE(rect->SizeDelta().x, reached);
    EXPECT_LT(rect->SizeDelta().x, reached + 20.0f);
    // Long enough for the second tween to finish, so the width is exact, the height is untouched
    // and the handle is no longer active.
    Frames(61);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 200.0f);
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 20.0f);
    EXPECT_FALSE(bar->tween.IsActive());
}

TEST_F(PropsTest, ScrollTexOffsetFollowsGameTime) {
    // Created before the component, so that its missing-texture error is caught whenever it is
    // logged.
    nudge::LogCapture log;
    SceneObject* o = engine.CreateObject("Belt");
    auto* line = o->AddComponent<nudge::LineRenderer>();
    o->AddComponent<ScrollTex>();
    engine.RunFrames(40, 0.1); // 4 s of game time: two repeats at 0.5 a second
    EXPECT_NEAR(line->material.textureOffset.x, -0.5 * nudge::Time::GameTime(), 1e-3);
    // The offset keeps growing and is not wrapped to one repeat: after 4 s it is about -2, not 0.
    // It also scrolls although no texture is assigned.
    EXPECT_LE(line->material.textureOffset.x, -2.0f + 1e-3f);
    EXPECT_FLOAT_EQ(line->material.textureOffset.y, 0.0f);
    EXPECT_EQ(log.Count(nudge::LogLevel::Error), 1) << "a line without a texture is reported once";
    EXPECT_TRUE(log.Contains("Line Renderer material should have a texture assigned for animation."));
}

TEST_F(PropsTest, SmoothLookAtTakesTheShorterArc) {
    struct Case {
        float from, to, diff;
    };
    // The difference is brought into the range above -180 up to 180: 10 - 350 = -340 becomes 20.
    // An exact half turn comes out positive, so 90 to -90 gives 180, not -180.
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {90, -90, 180}, {-170, 170, -20}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SmoothLookAt::ShorterArc(c.from, c.to), c.diff) << c.from << "->" << c.to;

    SceneObject* target = At("Target", {0, 1, 0});
    SceneObject* arrow = At("Arrow", {0, 0, 0});
    auto* look = arrow->AddComponent<SmoothLookAt>();
    look->target = target;
    // A target straight above lies at 90 degrees, and 90 - 90 leaves the arrow unrotated. Once the
    // target moves to the left, at 180 degrees, the wanted angle is 90.
    look->initialRotationOffset = -90.0f; // the arrow's +y points at the target
    Frames(1);
    EXPECT_NEAR(arrow->Rotation(), 0.0f, 1e-3f);
    target->SetPosition({-1, 0, 0}); // desired 90
    Frames(1);
    // The first step covers the 90 degree arc times a rate of 5 times one sixtieth of a second,
    // which is 7.5 degrees.
    EXPECT_NEAR(look->currentOffset, 90.0f * 5.0f / 60.0f, 1e-3f);
    Frames(200);
    EXPECT_NEAR(look->currentOffset, 90.0f, 0.01f);
}

TEST_F(PropsTest, SmoothLookAtFollowsThePointerWithoutAPress) {
    auto* input = engine.AddSystem(std::make_unique<nudge::InputSystem>());
    nudge::OrthographicMapping view{{0.0f, 0.0f}, 5.0f};
    input->SetMainCamera([&view]() -> const nudge::ScreenMapping* { return &view; });
    SceneObject* eye = At("Eye", {0, 0, 0});
    auto* look = eye->AddComponent<SmoothLookAt>();
    look->shouldLookAtMouse = true;
    // At this speed a step would be 1000 / 60, or nearly 17 times the arc. The eye must still land
    // on -90, so the step may not overshoot its target.
    look->rotationSpeed = 1000.0f;
    // Uses the same mapping that the input system is given, so the screen point converts back to
    // the world point directly below the eye, at -90 degrees.
    nudge::Vec2 s = view.WorldToScreen({0.0f, -2.0f});
    input->PushPointerMove(s.x, s.y);
    Frames(2);
    EXPECT_NEAR(look->currentOffset, -90.0f, 0.01f);
}

TEST_F(PropsTest, MaskInteractionTurnsOff) {
    SceneObject* o = engine.CreateObject("Fish");
    auto* sprite = o->AddComponent<nudge::SpriteRenderer>();
    // Starts out masked, so None at the end can only come from the call under test.
    sprite->maskInteraction = nudge::MaskInteraction::VisibleInsideMask;
    auto* m = o->AddComponent<SetSpriteMaskInteraction>();
    Frames(1);
    m->TurnOffMaskInteraction();
    EXPECT_EQ(sprite->maskInteraction, nudge::MaskInteraction::None);
}

} // namespace
