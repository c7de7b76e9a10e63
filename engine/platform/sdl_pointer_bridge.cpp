/*
 * Ties an input feed to the event hub for the lifetime of the object. The active letterbox is read
 * at each conversion, so a resized window needs no new feed.
 */
#include "engine/platform/sdl_pointer_bridge.h"

#include <SDL.h>

#include "engine/input/sdl_input_feed.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/sdl_event_hub.h"

namespace nudge {

SdlPointerBridge::SdlPointerBridge(InputSystem& input)
    : m_feed(std::make_unique<SdlInputFeed>(input, [](Vec2 w) { return Letterbox::Active().WindowToLogical(w); })) {
    m_subscription = SdlEventHub::Subscribe([this](const SDL_Event& e) { Handle(e); });
}

// The hub's handler captures this, so it must go before m_feed is destroyed.
SdlPointerBridge::~SdlPointerBridge() { SdlEventHub::Unsubscribe(m_subscription); }

void SdlPointerBridge::Handle(const SDL_Event& e) { m_feed->Handle(e); }

} // namespace nudge
