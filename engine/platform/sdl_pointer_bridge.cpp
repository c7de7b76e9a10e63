#include "engine/platform/sdl_pointer_bridge.h"

#include <SDL.h>

#include "engine/input/input_system.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/sdl_event_hub.h"

namespace nudge {

SdlPointerBridge::SdlPointerBridge(InputSystem& input) : m_input(input) {
    m_subscription = SdlEventHub::Subscribe([this](const SDL_Event& e) { Handle(e); });
}

SdlPointerBridge::~SdlPointerBridge() { SdlEventHub::Unsubscribe(m_subscription); }

void SdlPointerBridge::Handle(const SDL_Event& e) {
    const Letterbox& box = Letterbox::Active();
    auto logical = [&box](float x, float y) { return box.WindowToLogical({x, y}); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events; the touch events below handle them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        {
            Vec2 p = logical(float(e.button.x), float(e.button.y));
            m_input.PushPointerDown(p.x, p.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        {
            Vec2 p = logical(float(e.motion.x), float(e.motion.y));
            m_input.PushPointerMove(p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        {
            Vec2 p = logical(float(e.button.x), float(e.button.y));
            m_input.PushPointerUp(p.x, p.y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window (of the logical screen when the window
        // is unknown).
        int ww = int(box.LogicalWidth()), wh = int(box.LogicalHeight());
        if (SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(w, &ww, &wh);
        Vec2 q = logical(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
        if (e.type == SDL_FINGERDOWN) m_input.PushPointerDown(q.x, q.y);
        else if (e.type == SDL_FINGERMOTION) m_input.PushPointerMove(q.x, q.y);
        else m_input.PushPointerUp(q.x, q.y);
        break;
    }
    case SDL_KEYDOWN:
        if (!e.key.repeat) m_input.PushKey(KeyCode(e.key.keysym.sym));
        break;
    default:
        break;
    }
}

} // namespace nudge
