#pragma once
// Hands every SDL event the window pumps to the subscribers (input, tools), in subscription order,
// on the main thread at the start of each frame.

#include <functional>
#include <vector>

union SDL_Event;

namespace nudge {

class SdlEventHub {
public:
    using Handler = std::function<void(const SDL_Event&)>;

    /// Adds a handler; returns an id for Unsubscribe.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int id);
    /// Sends one event to every handler (the window's pump calls this; tests may inject events).
    static void Dispatch(const SDL_Event& event);
    static size_t SubscriberCount();

private:
    struct Entry {
        int id;
        Handler fn;
    };
    static std::vector<Entry>& Handlers();
};

} // namespace nudge
