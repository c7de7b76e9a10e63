/*
 * Keeps all handlers in one shared list, each tagged with an event number: 0 for a closed ad, 1
 * for a loaded banner. The public subscribe and fire calls only pick the number, and Add and Fire
 * do the work.
 */
#include "monetization/ads/ad_events.h"

#include <algorithm>

namespace monetization {

namespace {
std::function<void(std::string_view)>& Observer() {
    static std::function<void(std::string_view)> o;
    return o;
}
int& NextId() {
    static int next = 0;
    return next;
}
} // namespace

std::vector<AdEvents::Entry>& AdEvents::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Ids start at 1 and are not used again, even after Clear, so an old id cannot remove a newer
// handler.
int AdEvents::Add(int event, Handler h) {
    Entries().push_back({++NextId(), event, std::move(h)});
    return NextId();
}

int AdEvents::SubscribeAdmobAdClosed(Handler h) { return Add(0, std::move(h)); }
int AdEvents::SubscribeAdmobBannerLoaded(Handler h) { return Add(1, std::move(h)); }

void AdEvents::Unsubscribe(int id) {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
}

void AdEvents::Fire(int event, std::string_view name) {
    if (Observer()) Observer()(name);
    // A copy: a handler may subscribe or leave while the event runs.
    const std::vector<Entry> entries = Entries();
    // A handler removed during this loop is still called this time; one added waits for the next
    // fire.
    for (const Entry& e : entries)
        if (e.event == event && e.fn) e.fn();
}

void AdEvents::DoFireOnAdmobAdClosed() { Fire(0, "OnAdmobAdClosed"); }
void AdEvents::DoFireAdmobBannerLoaded() { Fire(1, "OnAdmobBannerLoaded"); }

void AdEvents::SetObserver(std::function<void(std::string_view)> observer) { Observer() = std::move(observer); }

void AdEvents::Clear() { Entries().clear(); }

} // namespace monetization
