/*
 * Feeds made-up SDL events to the pointer bridge and reads the result from the input system.
 * Events sent through the hub reach the bridge while it exists, pass through the active letterbox
 * and wait in the input system until OnFrameBegin turns them into the pointer state of that frame.
 * The active letterbox and the hub's subscribers are shared by the whole process, so the tests
 * must leave both as they found them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input_system.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/sdl_event_hub.h"
#include "engine/platform/sdl_pointer_bridge.h"

namespace nudge {
namespace {

// SDL_Event is a union, so only the member that belongs to the type may be filled in.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

class PointerBridgeTest : public ::testing::Test {
protected:
    // Runs after failed tests too, so a letterbox set by one test cannot shift positions in the
    // next.
    void TearDown() override { Letterbox::SetActive(Letterbox{}); }
    InputSystem input;
};

TEST_F(PointerBridgeTest, WindowClicksArriveInLogicalPixelsThroughTheLetterbox) {
    // A 1000 x 960 window: the picture sits between bars of 230 px.
    Letterbox::SetActive(Letterbox{1000.0f, 960.0f});
    SdlPointerBridge bridge(input);
    SdlEventHub::Dispatch(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
    input.OnFrameBegin();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), (Vec2{270.0f, 480.0f}));
    // The bar is taken off again: 330 - 230 = 100.
    SdlEventHub::Dispatch(Mouse(SDL_MOUSEMOTION, 330, 100));
    SdlEventHub::Dispatch(Mouse(SDL_MOUSEBUTTONUP, 330, 100));
    input.OnFrameBegin();
    EXPECT_TRUE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), (Vec2{100.0f, 100.0f}));
}

TEST_F(PointerBridgeTest, TouchMirrorsOfMouseEventsAreIgnoredAndFingersCount) {
    SdlPointerBridge bridge(input);
    // SDL marks mouse events synthesised from touches with this id. Counting them as well as the
    // finger events would report one touch twice.
    SdlEventHub::Dispatch(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(input.PendingEventCount(), 0u);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    f.tfinger.windowID = 0; // no window: positions fall back to the logical screen
    bridge.Handle(f);
    input.OnFrameBegin();
    EXPECT_TRUE(input.PointerDown());
}

TEST_F(PointerBridgeTest, StopsListeningWhenDestroyed) {
    // Compared as a difference, so subscribers from elsewhere do not matter.
    size_t before = SdlEventHub::SubscriberCount();
    {
        SdlPointerBridge bridge(input);
        EXPECT_EQ(SdlEventHub::SubscriberCount(), before + 1);
    }
    EXPECT_EQ(SdlEventHub::SubscriberCount(), before);
    SdlEventHub::Dispatch(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_EQ(input.PendingEventCount(), 0u);
}

} // namespace
} // namespace nudge
