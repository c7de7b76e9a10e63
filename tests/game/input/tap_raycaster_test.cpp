// Tap selection: a press selects the selectable object under it, never through the interface,
// only on the searched layers, and only objects that implement the selection interface.
#include <gtest/gtest.h>

#include "engine/physics/spring_joint_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_setup.h"
#include "game/core/event_manager.h"
#include "game/input/i_ray_selection.h"
#include "game/input/tap_raycaster.h"
#include "game/input/ui_utils.h"
#include "game/screens/level_starter.h"
#include "tests/game/input/physics_scene.h"

using namespace game;
using namespace game::testing;
using nudge::SceneObject;
using nudge::Vec2;

namespace {

// Presses the pointer over small physics scenes and counts which objects TapRaycaster selects. A
// press goes through the input system, the interface gets the first say, and only then does the
// collider under the pointer on a searched layer receive Selected. Selectable is the counting
// target, and the fixture installs the interface beside the physics world so that both see the
// same pointer. One test adds a Dragger to show that it follows a different rule for the
// interface, and the last one taps a real LevelStarter.
class Selectable : public nudge::Behaviour, public IRaySelection {
public:
    int selected = 0;
    void Selected() override { ++selected; }
};

struct TapTest : ::testing::Test, PhysicsScene {
    TapRaycaster* tap = nullptr;

    void SetUp() override {
        // Uses the scene's own engine and input system, so one pushed pointer event serves both
        // the interface and the world.
        nudge::UiSetup::Install(engine, nullptr, input);
        tap = engine.CreateObject("Tap")->AddComponent<TapRaycaster>();
        tap->layerMask = nudge::LayerMask::Of(kDragLayer);
    }
    // The target has a collider but no rigid body, which is enough to be tapped. A test that also
    // drags it has to add the body itself.
    Selectable* Target(const std::string& name, Vec2 at, int layer = kDragLayer) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition({at.x, at.y, 0.0f});
        o->SetLayer(layer);
        PhysicsScene::Circle(*o, 0.5f);
        return o->AddComponent<Selectable>();
    }
    void Tap(Vec2 at) {
        Press(at);
        Frames(1);
        Release();
        Frames(1);
    }
};

TEST_F(TapTest, TapSelectsOnceAndOnlyOnSearchedLayers) {
    Selectable* target = Target("Start", {1.0f, 1.0f});
    Selectable* hidden = Target("Other", {-1.0f, -1.0f}, 3);
    SceneObject* plain = engine.CreateObject("Plain");
    plain->SetLayer(kDragLayer);
    plain->SetPosition({-2.0f, 2.0f, 0.0f});
    PhysicsScene::Circle(*plain, 0.5f);
    Frames(1);
    // The press is 0.2 from the centre of a circle with radius 0.5, so it hits without being
    // exact.
    Press({1.2f, 1.0f});
    Frames(5); // held: no more selections
    Release();
    Frames(1);
    EXPECT_EQ(target->selected, 1);
    // The last hit is still stored after the release.
    EXPECT_TRUE(tap->hit);
    Tap({-1.0f, -1.0f});
    // This object does implement the interface and lies under the tap. Its layer, 3, is the sole
    // reason it is skipped.
    EXPECT_EQ(hidden->selected, 0);
    Tap({-2.0f, 2.0f}); // a collider without the interface: nothing happens
    Tap({3.0f, -3.0f});
    EXPECT_EQ(target->selected, 1);
    Tap({1.0f, 1.0f});
    EXPECT_EQ(target->selected, 2);
}

TEST_F(TapTest, TapOverInterfaceSelectsNothingButTheDragStillGrabs) {
    Selectable* target = Target("Start", {0.0f, 0.0f});
    // A button-sized image over the middle of the screen, where the target lies.
    nudge::Canvas* canvas = nudge::UiFactory::CreateCanvas(engine, "Canvas");
    nudge::UiFactory::CreateImage(canvas->GetObject(), "Button", {120.0f, 120.0f}, nudge::Color{1, 1, 1, 1});
    Dragger* dragger = MakeDragger();
    // The dragger needs a rigid body to connect to, while the tap needs only the collider.
    target->GetObject().AddComponent<nudge::RigidBody2D>();
    Frames(1);
    Press({0.0f, 0.0f});
    Frames(1);
    // Confirms the premise first: without the image under the pointer, a count of zero would prove
    // nothing about the interface blocking the tap.
    EXPECT_TRUE(UIUtils::IsPointerOverUIElement());
    EXPECT_EQ(target->selected, 0);
    // The same press that the tap ignored still makes a joint, so the dragger does not ask whether
    // the interface is in the way.
    ASSERT_TRUE(dragger->m_SpringJoint);
    EXPECT_EQ(dragger->m_SpringJoint->ConnectedBody().Get(), target->GetObject().GetComponent<nudge::RigidBody2D>());
    Release();
    Frames(1);
    // Off the image the same tap selects.
    Tap({2.0f, 3.0f});
    EXPECT_FALSE(UIUtils::IsPointerOverUIElement());
    // With the canvas off, the point that was blocked before now selects, which shows that the
    // image alone was stopping it.
    canvas->GetObject().SetActive(false);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(target->selected, 1);
}

TEST_F(TapTest, InterfaceTestCountsOnlyTheUiLayer) {
    nudge::Canvas* canvas = nudge::UiFactory::CreateCanvas(engine, "Canvas");
    nudge::Image* image =
        nudge::UiFactory::CreateImage(canvas->GetObject(), "Panel", {120.0f, 120.0f}, nudge::Color{1, 1, 1, 1});
    // A move without a press is enough, since the test asks what lies under the pointer and not
    // what was tapped.
    input->PushPointerMove(270.0f, 480.0f);
    Frames(1);
    EXPECT_FALSE(UIUtils::GetEventSystemRaycastResults().empty());
    EXPECT_TRUE(UIUtils::IsPointerOverUIElement());
    image->GetObject().SetLayer(0);
    // The raycast still finds the image on layer 0, and only the answer about the interface
    // changes. The filter is therefore on the layer of the results, not on whether there are any.
    EXPECT_FALSE(UIUtils::GetEventSystemRaycastResults().empty());
    EXPECT_FALSE(UIUtils::IsPointerOverUIElement());
}

TEST_F(TapTest, TapOnTheLevelsStartTargetStartsItsFadeOnce) {
    int fades = 0;
    int key = 0;
    // The handler takes the callback but never runs it, so whatever should follow the fade does
    // not happen in this test.
    EventManager::OnPlayLevelStartFadeIn.Add(HandlerKey{&key},
                                             [&](nudge::VirtualCamera*, SceneObject* target, Callback) {
                                                 ++fades;
                                                 EXPECT_EQ(target->Name(), "StartTarget");
                                             });
    SceneObject* start = engine.CreateObject("StartTarget");
    start->SetLayer(kDragLayer);
    start->SetPosition({0.0f, -2.0f, 0.0f});
    PhysicsScene::Circle(*start, 0.6f);
    start->AddComponent<LevelStarter>();
    Frames(1);
    Tap({0.3f, -2.0f});
    // The second tap hits the same target again and must not ask for another fade.
    Tap({0.0f, -2.0f});
    // The handler refers to local variables and the event is static, so it has to be removed
    // before this function returns.
    EventManager::OnPlayLevelStartFadeIn.Remove(HandlerKey{&key});
    EXPECT_EQ(fades, 1);
}

} // namespace
