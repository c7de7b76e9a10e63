/*
 * Holds one foreground flag and one listener list for the whole process. Notify stores the new
 * state before it calls the listeners in subscription order, so InForeground already agrees with
 * the value they receive.
 */
#include "engine/platform/app_focus.h"

#include <algorithm>

namespace nudge {

namespace {
int g_nextId = 1;
bool g_foreground = true;
} // namespace

std::vector<AppFocus::Entry>& AppFocus::Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

int AppFocus::Subscribe(Listener listener) {
    int id = g_nextId++;
    Listeners().push_back(Entry{id, std::move(listener)});
    return id;
}

void AppFocus::Unsubscribe(int id) {
    auto& l = Listeners();
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Entry& e) { return e.id == id; }), l.end());
}

bool AppFocus::InForeground() { return g_foreground; }

void AppFocus::Notify(bool inForeground) {
    if (inForeground == g_foreground) return;
    g_foreground = inForeground;
    // A copy: listeners may subscribe or unsubscribe while being called.
    std::vector<Entry> copy = Listeners();
    // A listener removed by an earlier one in this round is still called; one added now waits for
    // the next change.
    for (const Entry& e : copy)
        if (e.fn) e.fn(inForeground);
}

void AppFocus::Reset() {
    Listeners().clear();
    g_foreground = true;
}

} // namespace nudge
