#pragma once
// Turns SDL events into pointer and key events of an InputSystem: the left mouse button or the
// first finger is the primary pointer (touch-emulated mouse events are ignored, so a touch counts
// once), window positions go through a window-to-logical mapping (the letterbox).

#include <cstdint>
#include <functional>

#include "engine/core/math.h"

union SDL_Event;

namespace nudge {

class InputSystem;

class SdlInputFeed {
public:
    /// Window position (window units, from the top-left, y down) to logical screen pixels.
    using WindowToLogical = std::function<Vec2(Vec2)>;

    /// The feed pushes into input, which must outlive it. An empty mapping keeps window positions.
    SdlInputFeed(InputSystem& input, WindowToLogical mapping);

    /// Handles one event; true when it was a pointer or key event for the input.
    bool Handle(const SDL_Event& event);

private:
    Vec2 Map(Vec2 window) const;
    Vec2 FingerToWindow(const SDL_Event& event) const;

    InputSystem& m_input;
    WindowToLogical m_mapping;
    bool m_mouseHeld = false;
    bool m_fingerHeld = false;
    int64_t m_finger = 0; // SDL_FingerID of the primary touch
};

} // namespace nudge
