/*
 * Keeps paid-impression handlers in one shared list, each tagged with its format, and calls the
 * matching ones in the order they were added.
 */
#include "monetization/ads/sim/max_revenue_callbacks.h"

#include <algorithm>

namespace monetization {

std::vector<MaxRevenueCallbacks::Entry>& MaxRevenueCallbacks::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

int MaxRevenueCallbacks::Add(Format format, Handler handler) {
    // Ids start at 1 and are not reused, even after Clear.
    static int next = 0;
    Entries().push_back({++next, format, std::move(handler)});
    return next;
}

void MaxRevenueCallbacks::Remove(int id) {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
}

void MaxRevenueCallbacks::RaisePaid(Format format, const std::string& adUnitId, const MaxAdInfo& info) {
    // A copy, so a handler may add or remove handlers.
    const std::vector<Entry> entries = Entries();
    // A handler removed during the raise still gets this call, and one added waits for the next.
    for (const Entry& e : entries)
        if (e.format == format && e.handler) e.handler(adUnitId, info);
}

void MaxRevenueCallbacks::Clear() { Entries().clear(); }

} // namespace monetization
