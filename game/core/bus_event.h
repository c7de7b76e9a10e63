#pragma once
// One event of the game's bus: a multicast list of handlers with a fixed payload. Subscribing
// and unsubscribing replace the list (copy on write), so a fire in progress keeps calling the
// list it started with. Handlers are identified by (object, method) so the same pair can leave.

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace game {

/// Identity of a handler: the subscribing object and the bytes of its member-function pointer.
struct HandlerKey {
    const void* owner = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    size_t methodSize = 0;

    bool operator==(const HandlerKey& o) const {
        return owner == o.owner && methodSize == o.methodSize && std::memcmp(method, o.method, methodSize) == 0;
    }

    template <typename M>
    static HandlerKey Of(const void* owner, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey::method), "member pointer too large");
        HandlerKey k;
        k.owner = owner;
        k.methodSize = sizeof(M);
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
};

template <typename... Args>
class BusEvent {
public:
    using Fn = std::function<void(Args...)>;

    /// Appends obj->method as a handler (the same pair may be added more than once).
    template <typename T>
    void Subscribe(T* obj, void (T::*method)(Args...)) {
        Add(HandlerKey::Of(obj, method), [obj, method](Args... a) { (obj->*method)(a...); });
    }
    /// Removes the last entry of obj->method; does nothing when there is none.
    template <typename T>
    void Unsubscribe(T* obj, void (T::*method)(Args...)) {
        Remove(HandlerKey::Of(obj, method));
    }
    /// Appends a free handler under an explicit key (lambdas in tests and tools).
    void Add(HandlerKey key, Fn fn) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto next = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
        next->push_back({key, std::move(fn)});
        m_list = std::move(next);
    }
    void Remove(const HandlerKey& key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_list) return;
        for (size_t i = m_list->size(); i-- > 0;) {
            if ((*m_list)[i].key == key) {
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + long(i));
                m_list = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }
    /// Drops every handler (the monetization lists are assigned wholesale).
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_list.reset();
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_list ? m_list->size() : 0;
    }
    /// Calls every handler in subscription order with the arguments; nothing when empty.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            snapshot = m_list;
        }
        if (!snapshot) return;
        for (const auto& e : *snapshot) e.fn(args...);
    }

private:
    struct Entry {
        HandlerKey key;
        Fn fn;
    };
    using List = std::vector<Entry>;
    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_list;
};

} // namespace game
