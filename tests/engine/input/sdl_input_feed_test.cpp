/*
 * Feeds hand-made SDL events to an SdlInputFeed and checks what reaches the InputSystem behind it.
 * Handle translates one event, pushes the result, and returns whether it used the event; the
 * pushed input shows up after the next engine frame. Mouse positions go through a mapping function
 * given to the feed, while finger positions are fractions that are scaled to the logical screen
 * when there is no mapping.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_feed.h"

using namespace nudge;

namespace {

// SDL_Event is a union, so just the member that belongs to the type is filled in. Both button down
// and button up take the second branch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID. Taking it would count one
// touch twice, so it is refused, as is the right button.
TEST(SdlInputFeed, MouseGoesThroughTheMappingAndTouchEmulationIsIgnored) {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    SdlInputFeed feed(*input, [](Vec2 w) { return w * 0.5f; });

    EXPECT_FALSE(feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)));
    EXPECT_TRUE(feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 200, 400)));
    engine.Frame(0.02);
    EXPECT_TRUE(input->PointerDown());
    EXPECT_EQ(input->PointerPosition(), Vec2(100, 200));

    EXPECT_TRUE(feed.Handle(Mouse(SDL_MOUSEMOTION, 300, 500)));
    // Move and release share a frame, and the release point wins: (310, 510) halved is (155, 255).
    EXPECT_TRUE(feed.Handle(Mouse(SDL_MOUSEBUTTONUP, 310, 510)));
    engine.Frame(0.02);
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), Vec2(155, 255));
}

TEST(SdlInputFeed, FirstFingerIsThePointerAndOthersAreIgnored) {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    SdlInputFeed feed(*input, nullptr); // no window: fractions of the logical screen

    // 0.5 x 540 = 270 and 0.25 x 960 = 240. From here on finger 7 owns the pointer, so finger 8
    // can neither move nor release it.
    EXPECT_TRUE(feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
    EXPECT_FALSE(feed.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)));
    EXPECT_FALSE(feed.Handle(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f)));
    engine.Frame(0.02);
    EXPECT_TRUE(input->PointerHeld());
    EXPECT_EQ(input->PointerPosition(), Vec2(270, 240));

    EXPECT_FALSE(feed.Handle(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)));
    EXPECT_TRUE(feed.Handle(Finger(SDL_FINGERUP, 7, 0.0f, 1.0f)));
    engine.Frame(0.02);
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), Vec2(0, 960));
}

TEST(SdlInputFeed, KeysWithoutRepeatAndFocusLossReleases) {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    SdlInputFeed feed(*input, nullptr);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F1;
    EXPECT_TRUE(feed.Handle(key));
    // A held key sends repeated key-down events. Passing this one on would toggle debug drawing
    // straight back off.
    key.key.repeat = 1;
    EXPECT_FALSE(feed.Handle(key));
    feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1, 2));
    engine.Frame(0.02);
    EXPECT_TRUE(input->Shortcuts().PhysicsDebugDraw());
    EXPECT_TRUE(input->PointerHeld());

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Losing focus ends a held press with a release, so the pointer doesn't stay down when no
    // button-up event follows.
    EXPECT_TRUE(feed.Handle(focus));
    engine.Frame(0.02);
    EXPECT_TRUE(input->PointerUp());
}

} // namespace
