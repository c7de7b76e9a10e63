/*
 * Translates SDL mouse, finger, key and focus events into pushes on an InputSystem. Handle drives
 * it all: a guard decides whether the event belongs to the pointer now held, then the position
 * goes through Map and out as a down, move or up. The two held flags are the shared state. They
 * let the mouse and a finger exclude each other, and they pair each forwarded mouse or finger
 * release with a press that was forwarded before it.
 */
#include "engine/input/sdl_input_feed.h"

#include <SDL.h>

#include "engine/core/screen.h"
#include "engine/input/input_system.h"

namespace nudge {

// KeyCode values are pushed straight from the SDL keysym, so these constants must have the same
// numbers or key comparisons would miss.
static_assert(keys::kF1 == SDLK_F1 && keys::kF2 == SDLK_F2 && keys::kD == SDLK_d && keys::kEscape == SDLK_ESCAPE,
              "shortcut keys are SDL keycodes");

SdlInputFeed::SdlInputFeed(InputSystem& input, WindowToLogical mapping)
    : m_input(input), m_mapping(std::move(mapping)) {}

// Calling an empty std::function throws, so a missing mapping is tested for first.
Vec2 SdlInputFeed::Map(Vec2 window) const { return m_mapping ? m_mapping(window) : window; }

Vec2 SdlInputFeed::FingerToWindow(const SDL_Event& e) const {
    // Finger positions are fractions of the window; without a window, of the logical screen.
    int w = Screen::Width(), h = Screen::Height();
    // With a window 800 units wide, a finger at x 0.25 lands at 200.
    if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
    return {e.tfinger.x * float(w), e.tfinger.y * float(h)};
}

bool SdlInputFeed::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_fingerHeld) return false;
            m_mouseHeld = true;
            {
                Vec2 p = Map({float(e.button.x), float(e.button.y)});
                m_input.PushPointerDown(p.x, p.y);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not taken, or was already ended by a focus loss, is
            // dropped here.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseHeld) return false;
            m_mouseHeld = false;
            {
                Vec2 p = Map({float(e.button.x), float(e.button.y)});
                m_input.PushPointerUp(p.x, p.y);
            }
            return true;
        case SDL_MOUSEMOTION:
            // No held button is required, so hovering also moves the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || m_fingerHeld) return false;
            {
                Vec2 p = Map({float(e.motion.x), float(e.motion.y)});
                m_input.PushPointerMove(p.x, p.y);
            }
            return true;
        case SDL_FINGERDOWN:
            if (m_fingerHeld || m_mouseHeld) return false; // only the first touch is the pointer
            m_fingerHeld = true;
            m_finger = e.tfinger.fingerId;
            {
                Vec2 p = Map(FingerToWindow(e));
                m_input.PushPointerDown(p.x, p.y);
            }
            return true;
        case SDL_FINGERMOTION:
            // Further fingers have other ids and cannot move or release the pointer.
            if (!m_fingerHeld || e.tfinger.fingerId != m_finger) return false;
            {
                Vec2 p = Map(FingerToWindow(e));
                m_input.PushPointerMove(p.x, p.y);
            }
            return true;
        case SDL_FINGERUP:
            if (!m_fingerHeld || e.tfinger.fingerId != m_finger) return false;
            m_fingerHeld = false;
            {
                Vec2 p = Map(FingerToWindow(e));
                m_input.PushPointerUp(p.x, p.y);
            }
            return true;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a key held down counts as one press.
            if (e.key.repeat) return false;
            m_input.PushKey(KeyCode(e.key.keysym.sym));
            return true;
        case SDL_WINDOWEVENT:
            // A press that loses the window would otherwise stay held for ever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (m_mouseHeld || m_fingerHeld)) {
                // Clearing both flags makes a late release event fail its guard, so the pointer
                // does not go up twice.
                m_mouseHeld = m_fingerHeld = false;
                m_input.PushPointerUp();
                return true;
            }
            return false;
        default: return false;
    }
}

} // namespace nudge
