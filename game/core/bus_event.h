#pragma once
// One event of the game's bus: a multicast list of handlers with a fixed payload. Subscribing
// and unsubscribing replace the list (copy on write), so a fire in progress keeps calling the
// list it started with. Handlers are identified by (object, method) so the same pair can leave.
// Scene subscribers are held by handle: one destroyed during a fire is skipped, never called.

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

/// Identity of a handler: the subscriber (an engine object by id, or any other owner by
/// address) and the bytes of its member-function pointer.
struct HandlerKey {
    const void* owner = nullptr;
    nudge::ObjectId object;
    unsigned char method[2 * sizeof(void*)] = {};
    size_t methodSize = 0;

    bool operator==(const HandlerKey& o) const {
        return owner == o.owner && object == o.object && methodSize == o.methodSize &&
               std::memcmp(method, o.method, methodSize) == 0;
    }
    /// An engine object's entry whose object is gone (it can never be called or removed).
    bool IsOrphaned() const { return !object.IsNone() && nudge::ObjectRegistry::Resolve(object) == nullptr; }

    template <typename T, typename M>
    static HandlerKey Of(const T* subscriber, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey::method), "member pointer too large");
        HandlerKey k;
        if constexpr (std::is_base_of_v<nudge::Object, T>)
            k.object = subscriber->Id();
        else
            k.owner = subscriber;
        k.methodSize = sizeof(M);
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
};

template <typename... Args>
class BusEvent {
public:
    using Fn = std::function<void(Args...)>;

    /// Appends obj->method as a handler (the same pair may be added more than once). obj is held
    /// by handle: once it is destroyed the entry is skipped and dropped at the next change.
    template <typename T>
    void Subscribe(T* obj, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<nudge::Object, T>, "bus subscribers are engine objects (held by handle)");
        nudge::Handle<T> target(obj);
        Add(HandlerKey::Of(obj, method), [target, method](Args... a) {
            if (T* live = target.Get()) (live->*method)(a...);
        });
    }
    /// Removes the last entry of obj->method; does nothing when there is none.
    template <typename T>
    void Unsubscribe(T* obj, void (T::*method)(Args...)) {
        Remove(HandlerKey::Of(obj, method));
    }
    /// Subscribes a component's method until the component stops being active and enabled: call
    /// it from OnEnable and write no Unsubscribe; the engine removes the entry after OnDisable.
    template <typename T>
    void SubscribeWhileEnabled(T* component, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<nudge::Component, T>, "only components have an enabled state");
        Subscribe(component, method);
        HandlerKey key = HandlerKey::Of(component, method);
        component->UntilDisabled([this, key] { Remove(key); });
    }
    /// Appends a free handler under an explicit key (lambdas in tests and tools).
    void Add(HandlerKey key, Fn fn) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto next = std::make_shared<List>();
        if (m_list) {
            next->reserve(m_list->size() + 1);
            for (const Entry& e : *m_list)
                if (!e.key.IsOrphaned()) next->push_back(e);
        }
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
    /// Entries in the list, including those of destroyed subscribers not yet dropped.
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
