/*
 * Keeps one process-wide handler list. Ids come from a counter that is not reset, so an id already
 * unsubscribed does not match a later handler.
 */
#include "engine/platform/sdl_event_hub.h"

#include <SDL.h>

#include <algorithm>

namespace nudge {

namespace {
int g_nextHandlerId = 1;
} // namespace

std::vector<SdlEventHub::Entry>& SdlEventHub::Handlers() {
    static std::vector<Entry> handlers;
    return handlers;
}

int SdlEventHub::Subscribe(Handler handler) {
    int id = g_nextHandlerId++;
    Handlers().push_back(Entry{id, std::move(handler)});
    return id;
}

void SdlEventHub::Unsubscribe(int id) {
    auto& h = Handlers();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Entry& e) { return e.id == id; }), h.end());
}

void SdlEventHub::Dispatch(const SDL_Event& event) {
    // The copy keeps the loop valid when a handler subscribes or unsubscribes; one removed
    // meanwhile still receives this event.
    std::vector<Entry> copy = Handlers();
    for (const Entry& e : copy)
        if (e.fn) e.fn(event);
}

size_t SdlEventHub::SubscriberCount() { return Handlers().size(); }

} // namespace nudge
