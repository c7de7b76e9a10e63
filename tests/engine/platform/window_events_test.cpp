/*
 * Sends window, key and mouse events through a window on SDL's dummy driver and watches what they
 * change: foreground state, quit request, fullscreen and logical screen size. HandleEvent takes an
 * event directly, while PumpEvents takes it from SDL's queue; either way the hub's subscribers see
 * it. Focus, hub and screen are process-wide, so the tests reset or unsubscribe what they touched.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/sdl_event_hub.h"
#include "engine/core/screen.h"
#include "engine/platform/window.h"

namespace nudge {
namespace {

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

TEST(AppFocus, ListenersSeeOnlyRealChanges) {
    // Reset puts the state back to foreground, which is why the first Notify(true) is no change.
    AppFocus::Reset();
    std::vector<bool> seen;
    int id = AppFocus::Subscribe([&](bool fg) { seen.push_back(fg); });
    AppFocus::Notify(true); // already in front: nothing
    AppFocus::Notify(false);
    AppFocus::Notify(false); // repeat: nothing
    AppFocus::Notify(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    AppFocus::Unsubscribe(id);
    // The state still follows the call although nobody listens: the list stays at 2 entries and
    // InForeground turns false.
    AppFocus::Notify(false);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(AppFocus::InForeground());
    AppFocus::Reset();
    EXPECT_TRUE(AppFocus::InForeground());
}

class WindowTest : public ::testing::Test {
protected:
    // The driver hint must be set before the window is created, since SDL reads it when video
    // starts.
    void SetUp() override {
        AppFocus::Reset();
        // The dummy video driver and the software renderer: no display, reproducible.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Window::Options o;
        o.softwareRenderer = true;
        window = Window::Create(o);
        // Skipping here keeps the test body from running with a null window. TearDown still runs,
        // and resetting an empty pointer does nothing.
        if (!window) GTEST_SKIP() << "no video driver";
    }
    void TearDown() override {
        window.reset();
        AppFocus::Reset();
    }
    Engine engine;
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, CloseRequestsQuitAndFocusRaisesBackgroundNotifications) {
    std::vector<bool> focus;
    int fid = AppFocus::Subscribe([&](bool fg) { focus.push_back(fg); });
    std::vector<Uint32> hub;
    int hid = SdlEventHub::Subscribe([&](const SDL_Event& e) { hub.push_back(e.type); });

    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), engine);
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), engine);
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), engine);
    // Three events give two notifications: focus lost reports false, minimised finds the app
    // already in the background, and restored reports true.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_FALSE(engine.QuitRequested());
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), engine);
    EXPECT_TRUE(engine.QuitRequested());
    // Every event also reaches the hub's subscribers.
    EXPECT_EQ(hub.size(), 4u);

    // Pumped events go the same way.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&mouse);
    window->PumpEvents(engine);
    // Searches instead of counting, because SDL may have queued events of its own.
    EXPECT_NE(std::find(hub.begin(), hub.end(), Uint32(SDL_MOUSEBUTTONDOWN)), hub.end());
    // Both callbacks hold references to local vectors, so they must be removed before the test
    // returns.
    SdlEventHub::Unsubscribe(hid);
    AppFocus::Unsubscribe(fid);
}

TEST_F(WindowTest, F11TogglesFullscreen) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    bool before = window->IsFullscreen();
    window->HandleEvent(key, engine);
    EXPECT_NE(window->IsFullscreen(), before);
    key.key.repeat = 1; // held key: no second toggle
    window->HandleEvent(key, engine);
    // Still different from the start means the repeat was ignored; a second toggle would have
    // brought the old state back.
    EXPECT_NE(window->IsFullscreen(), before);
    key.key.repeat = 0;
    window->HandleEvent(key, engine);
    EXPECT_EQ(window->IsFullscreen(), before);
}

TEST_F(WindowTest, ResizingReshapesTheLogicalScreenWithoutBars) {
    SDL_SetWindowSize(window->Sdl(), 1080, 960);
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), engine);
    int w = 0, h = 0;
    // The size is read back from SDL, so the expected extent follows the size the window really
    // has.
    SDL_GetWindowSize(window->Sdl(), &w, &h);
    ScreenExtent screen = Screen::FitReference(float(w), float(h));
    EXPECT_EQ(Screen::Width(), screen.width);
    EXPECT_EQ(Screen::Height(), screen.height);
    // The picture fills the window: the window's corners are the logical screen's corners.
    Vec2 far = Letterbox::Active().WindowToLogical({float(w), float(h)});
    // One pixel of slack allows for rounding in the logical size.
    EXPECT_NEAR(far.x, float(screen.width), 1.0f);
    EXPECT_NEAR(far.y, float(screen.height), 1.0f);
    EXPECT_LT(Letterbox::Active().OffsetX(), 1.0f);
    EXPECT_LT(Letterbox::Active().OffsetY(), 1.0f);
    Screen::Reset();
}

} // namespace
} // namespace nudge
