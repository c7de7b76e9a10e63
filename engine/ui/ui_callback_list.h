#pragma once
// Listeners of an interface event (a button's click): add, remove by token, remove all, invoke.
// Invoking works on a copy, so a listener may add or remove listeners (itself included).

#include <functional>
#include <utility>
#include <vector>

namespace nudge {

class UiCallbackList {
public:
    using Token = int;
    using Fn = std::function<void()>;

    /// Adds a listener; keep the token to remove it again.
    Token AddListener(Fn fn) {
        Token t = ++m_lastToken;
        m_entries.push_back({t, std::move(fn)});
        return t;
    }
    /// Removes the listener of a token; false when it was not there.
    bool RemoveListener(Token token) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->token == token) {
                m_entries.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }
    /// Calls every listener in the order added; an empty list does nothing.
    void Invoke() const {
        auto copy = m_entries;
        for (const auto& e : copy)
            if (e.fn) e.fn();
    }

private:
    struct Entry {
        Token token;
        Fn fn;
    };
    std::vector<Entry> m_entries;
    Token m_lastToken = 0;
};

} // namespace nudge
