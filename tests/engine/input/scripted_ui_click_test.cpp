// A scripted click on a named interface button, replayed headless, presses that button.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_setup.h"

using namespace nudge;

namespace {

// Follows a click from the script through the object's screen point to the button's callback,
// without a window. One action names the button by its path under the canvas and the other by its
// bare name, and both must reach it.
TEST(ScriptedUiClickTest, ClickOnANamedButtonPressesIt) {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    UiSetup::Install(engine, nullptr, input);
    Canvas* canvas = UiFactory::CreateCanvas(engine, "Canvas");
    int play = 0, other = 0;
    Button* button = UiFactory::CreateButton(canvas->GetObject(), "PlayButton", {200, 100}, "", [&] { ++play; });
    button->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 200});
    // This button is as large as the whole screen and would overlap the target, but it is
    // inactive, so its counter must stay at zero.
    UiFactory::CreateButton(canvas->GetObject(), "Other", {540, 960}, "", [&] { ++other; })
        ->GetObject()
        .SetActive(false);

    std::string error;
    auto script = ScriptedInput::LoadText(
        R"({"actions": [{"frame": 3, "type": "click", "object": "Canvas/PlayButton"},
                        {"t": 0.2, "type": "click", "object": "PlayButton"}]})",
        "ui_click.json", error);
    ASSERT_NE(script, nullptr) << error;
    input->SetScript(std::move(script));
    engine.RunFrames(4, 1.0 / 60.0);
    EXPECT_EQ(play, 1) << "pressed in frame 3, released in frame 4";
    // 0.2 s at 60 frames per second is frame 12, with the release one frame later. 4 + 10 = 14
    // frames cover both.
    engine.RunFrames(10, 1.0 / 60.0);
    EXPECT_EQ(play, 2);
    EXPECT_EQ(other, 0);
}

} // namespace
