/*
 * Drives the pointer, key and camera side of input through a real engine, one frame at a time.
 * Events are pushed into an InputSystem, wait there until the next Engine::Frame, and are then
 * read back, mostly through the static Input facade. That facade answers from whichever
 * InputSystem is current, so the tests share this process-wide link as well as the static Screen
 * extent. Screen and world conversions are checked against hand-worked pixel positions on the
 * default 540 x 960 screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

using namespace nudge;

namespace {

// The three pointer flags as one value, so a frame's whole state is compared in a single check and
// a stray edge can't go unnoticed.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges& o) const { return down == o.down && held == o.held && up == o.up; }
};

// Reads through the static facade and not through the fixture's pointer, so it reports whichever
// system is current at the time of the call.
Edges Now() { return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()}; }

class InputSystemTest : public ::testing::Test {
protected:
    // The engine takes ownership of the system; the raw pointer kept here is valid as long as the
    // engine member lives.
    void SetUp() override { input = engine.AddSystem(std::make_unique<InputSystem>()); }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(InputSystemTest, PressHoldReleaseEdgesLastOneFrameEach) {
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, false, false}));

    input->PushPointerDown(100, 200);
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{true, true, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 200));

    // Two moves before one frame don't take a frame each: both are consumed together and the last
    // position stands.
    input->PushPointerMove(110, 220);
    input->PushPointerMove(120, 240);
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, true, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(120, 240));

    input->PushPointerUp(130, 250);
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, false, true}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(130, 250));

    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, false, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(130, 250)) << "position is kept after release";
}

// Each pushed point is clamped per axis to the extent in force. For example (-20, 1300) on 540 x
// 1170 becomes (0, 1170).
TEST_F(InputSystemTest, PointsStayInsideTheRunningScreenWhateverItsShape) {
    struct Case {
        ScreenExtent screen;
        Vec2 pushed, kept;
    };
    // A tall phone's lower part and a tablet's right part take touches; past an edge, the edge.
    const Case cases[] = {{{540, 960}, {300, 1100}, {300, 960}},
                          {{540, 1170}, {440, 1100}, {440, 1100}},
                          {{540, 1170}, {-20, 1300}, {0, 1170}},
                          {{720, 960}, {700, 500}, {700, 500}},
                          {{720, 960}, {900, -5}, {720, 0}}};
    for (const Case& c : cases) {
        Screen::SetExtent(c.screen);
        input->PushPointerDown(c.pushed.x, c.pushed.y);
        engine.Frame(0.02);
        EXPECT_EQ(Input::PointerPosition(), c.kept) << c.screen.width << " x " << c.screen.height;
        // Releases before the next row, so that each row begins with a new press and not with a
        // move of a held pointer.
        input->PushPointerUp();
        engine.Frame(0.02);
    }
    // The extent is static and would otherwise carry over into the checks below and into later
    // tests in the same process.
    Screen::Reset();
    // A size set by the platform wins over the screen's.
    input->SetScreenSize({100, 100});
    // (300, 300) lies inside the default screen, so ending at (100, 100) can come only from the
    // size set on the system.
    input->PushPointerDown(300, 300);
    engine.Frame(0.02);
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 100));
}

TEST_F(InputSystemTest, TapWithinOneFrameIsSeenOverTwoFramesAndNothingIsLost) {
    // Down, up, down, up all before one frame: each edge gets its own frame, in order.
    input->PushPointerDown(10, 10);
    // The queue stops for a frame after each edge, so four events need four frames. A fast tap
    // would otherwise press and release within one frame, and code that polls the held flag would
    // miss it.
    input->PushPointerUp(20, 20);
    input->PushPointerDown(30, 30);
    input->PushPointerUp();
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{true, true, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 10));
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, false, true}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(20, 20));
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{true, true, false}));
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, false, true}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 30)) << "an up without a point stays where it is";
    EXPECT_EQ(input->PendingEventCount(), 0u);
}

TEST_F(InputSystemTest, RepeatedPressOrStrayReleaseMakesNoEdge) {
    input->PushPointerUp(5, 5); // not pressed: only the position changes
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, false, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(5, 5));

    input->PushPointerDown(1, 1);
    engine.Frame(0.02);
    input->PushPointerDown(2, 2); // second down while held acts as a move
    engine.Frame(0.02);
    EXPECT_EQ(Now(), (Edges{false, true, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(2, 2));
}

// Merely constructing a system makes it current, without adding it to an engine. Destroying it
// hands the role back to the earlier one, whose held state is untouched.
TEST_F(InputSystemTest, FacadeWithoutSystemIsIdleAndNewestSystemIsCurrent) {
    input->PushPointerDown(1, 1);
    engine.Frame(0.02);
    {
        InputSystem other;
        EXPECT_EQ(InputSystem::Current(), &other);
        // The engine's own system is still held down here, so false shows that the facade asks the
        // new one.
        EXPECT_FALSE(Input::GetPointer());
    }
    EXPECT_EQ(InputSystem::Current(), input);
    EXPECT_TRUE(Input::GetPointer());
}

// Uses no fixture, as there must be no live system. It also relies on earlier tests' engines
// having destroyed theirs, hence the assert first.
TEST(InputFacadeTest, NoSystemMeansNoPointer) {
    ASSERT_EQ(InputSystem::Current(), nullptr);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2());
}

TEST_F(InputSystemTest, CameraConversionsUseTheMainCameraOrTheDefaultView) {
    // Default: centre (0,0), half height 5 units over 960 px -> 96 px per unit, y flipped.
    EXPECT_EQ(Input::ScreenToWorld({270, 480}), Vec2(0, 0));
    // The corner is 270 px left of and 480 px above the centre: -270 / 96 = -2.8125 and 480 / 96 =
    // 5. Going the other way, (1, 1) is 270 + 96 = 366 and 480 - 96 = 384.
    Vec2 topLeft = Input::ScreenToWorld({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, -2.8125f);
    EXPECT_FLOAT_EQ(topLeft.y, 5.0f);
    EXPECT_EQ(Input::WorldToScreen({1, 1}), Vec2(366, 384));

    auto camera = std::make_unique<OrthographicMapping>(Vec2{10, -2}, 10.0f);
    const ScreenMapping* live = camera.get();
    // The resolver captures the local pointer by reference, so changing that pointer later changes
    // the camera in use without another call here.
    input->SetMainCamera([&live] { return live; });
    EXPECT_EQ(Input::ScreenToWorld({270, 480}), Vec2(10, -2));
    // 48 px right of and 48 px above the centre is one unit each way from the camera at (10, -2),
    // which gives (11, -1).
    Vec2 p = Input::ScreenToWorld({318, 432}); // 48 px per unit
    EXPECT_FLOAT_EQ(p.x, 11.0f);
    EXPECT_FLOAT_EQ(p.y, -1.0f);
    Vec2 back = Input::WorldToScreen(p);
    EXPECT_FLOAT_EQ(back.x, 318.0f);
    EXPECT_FLOAT_EQ(back.y, 432.0f);

    input->PushPointerDown(318, 432);
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(Input::PointerWorldPosition().x, 11.0f);

    live = nullptr; // the camera went away: back to the default view
    EXPECT_EQ(Input::ScreenToWorld({270, 480}), Vec2(0, 0));
}

// Here the camera is found from the scene, with no SetMainCamera call. (4, 5) is one unit right
// and up from it: 270 + 192 = 462 and 480 - 192 = 288.
TEST_F(InputSystemTest, TheRenderMainCameraIsUsedWhenNoResolverIsSet) {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->SetPosition({3, 4, -10});
    o->AddComponent<Camera>()->orthographicSize = 2.5f; // 192 px per unit
    EXPECT_EQ(Input::ScreenToWorld({270, 480}), Vec2(3, 4));
    EXPECT_EQ(Input::WorldToScreen({4, 5}), Vec2(462, 288));
    // No frame runs between this and the next check, so the lookup has to notice the change at
    // once.
    o->SetActive(false);
    EXPECT_EQ(Input::ScreenToWorld({270, 480}), Vec2(0, 0)) << "no active camera: default view";
}

// The hook is asked first, and an empty answer falls back to the object's world position seen
// through the camera. "Other" stands at the origin, hence the centre of the screen.
TEST_F(InputSystemTest, ScreenPointOfObjectPrefersTheInterfaceHook) {
    SceneObject* o = engine.CreateObject("Thing");
    o->SetPosition({1, 1, 0});
    EXPECT_EQ(input->ScreenPointOf(*o), Vec2(366, 384));
    input->SetScreenPointOfObject([](const SceneObject& obj) -> std::optional<Vec2> {
        if (obj.Name() == "Thing") return Vec2{7, 8};
        return std::nullopt;
    });
    EXPECT_EQ(input->ScreenPointOf(*o), Vec2(7, 8));
    SceneObject* other = engine.CreateObject("Other");
    EXPECT_EQ(input->ScreenPointOf(*other), Vec2(270, 480));
}

// F1 and D switch the same flag, so F1 turns debug drawing on, D turns it off again, and the
// callback has run twice. Keys pushed before one frame are handled together in that frame.
TEST_F(InputSystemTest, DebugShortcutsToggleOnTheirKeysAndReportKeyDown) {
    int drawCalls = 0;
    bool lastSlow = false;
    input->Shortcuts().onDebugDrawChanged = [&](bool) { ++drawCalls; };
    input->Shortcuts().onSlowMotionChanged = [&](bool on) { lastSlow = on; };

    input->PushKey(keys::kF1);
    input->PushKey(keys::kS);
    engine.Frame(0.02);
    EXPECT_TRUE(input->Shortcuts().PhysicsDebugDraw());
    EXPECT_TRUE(input->Shortcuts().SlowMotion());
    EXPECT_TRUE(lastSlow);
    EXPECT_TRUE(Input::GetKeyDown(keys::kF1));
    EXPECT_FALSE(Input::GetKeyDown(keys::kF2));

    input->PushKey(keys::kD);
    input->PushKey('x'); // not a shortcut
    engine.Frame(0.02);
    EXPECT_FALSE(input->Shortcuts().PhysicsDebugDraw());
    EXPECT_EQ(drawCalls, 2);
    EXPECT_TRUE(input->Shortcuts().SlowMotion());
    EXPECT_FALSE(Input::GetKeyDown(keys::kF1)) << "key presses last one frame";
    EXPECT_TRUE(Input::GetKeyDown('x'));

    // Once disabled, a shortcut key leaves the flags as they were, so slow motion stays on.
    input->Shortcuts().enabled = false;
    input->PushKey(keys::kF2);
    engine.Frame(0.02);
    EXPECT_TRUE(input->Shortcuts().SlowMotion());
}

} // namespace
