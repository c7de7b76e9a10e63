#pragma once
// Application background/foreground notifications: the window losing focus or being minimised sends
// the application to the background; getting focus back or being restored brings it to the front.
// Ads (app-open ads on return) and audio listen here.

#include <functional>
#include <vector>

namespace nudge {

class AppFocus {
public:
    /// Called with true when the application comes to the foreground, false when it goes to the
    /// background. Called on the main thread, between frames.
    using Listener = std::function<void(bool inForeground)>;

    /// Adds a listener; returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    /// True until the application is sent to the background.
    static bool InForeground();
    /// Reports a change (the window does this; tests and tools may too). Repeats of the current
    /// state are ignored, so listeners see alternating calls.
    static void Notify(bool inForeground);
    /// Drops all listeners and returns to the foreground state (tests).
    static void Reset();

private:
    struct Entry {
        int id;
        Listener fn;
    };
    static std::vector<Entry>& Listeners();
};

} // namespace nudge
