// The interface wired to the pointer input: window-style logical pixels (y down) reach the
// canvas (y up), a tap through the input system clicks, and interface objects report their
// screen points for scripted taps.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_setup.h"

namespace nudge {
namespace {

TEST(UiSetupTest, TapThroughTheInputSystemClicksAndIsConsumed) {
    Time::Reset();
    auto engine = std::make_unique<Engine>();
    InputSystem* input = engine->AddSystem(std::make_unique<InputSystem>());
    UiSetup::Install(*engine, nullptr, input);
    UiEventSystem* events = UiSetup::Events(*engine);
    ASSERT_NE(events, nullptr);

    Canvas* canvas = UiFactory::CreateCanvas(*engine, "Canvas");
    int clicks = 0;
    Button* button = UiFactory::CreateButton(canvas->GetObject(), "Play", {200, 100}, "", [&] { ++clicks; });
    // Centre at canvas (270, 680): 280 px from the top of the screen.
    button->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 200});

    Vec2 p = input->ScreenPointOf(button->GetObject());
    EXPECT_FLOAT_EQ(p.x, 270.0f);
    EXPECT_FLOAT_EQ(p.y, 280.0f);

    input->PushPointerDown(270, 280);
    engine->Frame(1.0 / 60.0);
    EXPECT_TRUE(events->PointerConsumedThisFrame());
    EXPECT_TRUE(button->IsPressed());
    input->PushPointerUp(270, 280);
    engine->Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);

    // The same tap mirrored (680 px from the top) misses the button.
    input->PushPointerDown(270, 680);
    engine->Frame(1.0 / 60.0);
    EXPECT_FALSE(events->PointerConsumedThisFrame());
    input->PushPointerUp(270, 680);
    engine->Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);

    // Installing twice adds no second set of systems.
    UiSetup::Install(*engine, nullptr, input);
    input->PushPointerDown(270, 280);
    engine->Frame(1.0 / 60.0);
    input->PushPointerUp(270, 280);
    engine->Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 2);
    engine.reset();
    Time::Reset();
}

} // namespace
} // namespace nudge
