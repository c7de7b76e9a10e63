#pragma once
// Connects the window's SDL events to the input system: the input's SDL feed (mouse, first
// touch, keys) listens on the event hub, with window points mapped to logical pixels through the
// active letterbox.

#include <memory>

union SDL_Event;

namespace nudge {

class InputSystem;
class SdlInputFeed;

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
    std::unique_ptr<SdlInputFeed> m_feed;
    int m_subscription = 0;
};

} // namespace nudge
