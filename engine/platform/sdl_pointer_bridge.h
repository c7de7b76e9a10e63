#pragma once
// Turns the window's SDL mouse and touch events into the input system's primary pointer events,
// mapped from window points to logical pixels through the active letterbox. Keys go along too.

#include "engine/core/handle.h"

union SDL_Event;

namespace nudge {

class InputSystem;

class SdlPointerBridge {
public:
    /// Subscribes to the SdlEventHub until destroyed. The input system must outlive the bridge.
    explicit SdlPointerBridge(InputSystem& input);
    ~SdlPointerBridge();
    SdlPointerBridge(const SdlPointerBridge&) = delete;
    SdlPointerBridge& operator=(const SdlPointerBridge&) = delete;

    /// Handles one event (the hub calls this; tests may too).
    void Handle(const SDL_Event& e);

private:
    InputSystem& m_input;
    int m_subscription = 0;
};

} // namespace nudge
