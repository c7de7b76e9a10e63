#pragma once
// Inspector-wired callback lists: persistent targets set in content (object, component type,
// operation, optional argument) followed by listeners added at run time.
//
//     CallbackList<> onOpen;                  // field of a behaviour, registered with t.Field
//     onOpen.Invoke();                        // persistent targets in order, then listeners
//     auto token = onOpen.AddListener([] { ... });
//     onOpen.RemoveListener(token);
//     CallbackList<float> timerTick;          // a target without its own argument gets the float
//     SenderDataCallbackList response;        // (sender component, data) form of game events
//
// Destroyed targets are skipped; an empty list does nothing. Persistent targets can be switched
// off (SetPersistentEnabled) while run-time listeners stay on.

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/arg_value.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {

class TypeInfo;
struct OperationInfo;

/// One target set in content: an operation of a component type on an object.
struct PersistentCall {
    /// Object whose component (or the object itself, for type "SceneObject") is called.
    Handle<SceneObject> target;
    /// Registered type name of the component ("SceneObject" for the object's own operations).
    std::string component;
    /// Registered operation name.
    std::string operation;
    /// The stored argument; kind None for operations without argument or dynamic calls.
    ArgValue arg;
    /// True when the operation receives the list's own invoke argument instead of arg.
    bool dynamic = false;
    /// Switched off targets are not called.
    bool enabled = true;
    /// Resolved from component/operation by Bind(); filled by the loader.
    const TypeInfo* type = nullptr;
    const OperationInfo* op = nullptr;

    /// Looks up type and op in the registry; false (and both null) when either is unknown.
    bool Bind();
};

/// The non-template part of every callback list: the persistent targets.
class CallbackListBase {
public:
    /// Persistent targets in call order.
    const std::vector<PersistentCall>& PersistentCalls() const { return m_persistent; }
    std::vector<PersistentCall>& MutablePersistentCalls() { return m_persistent; }
    size_t PersistentCount() const { return m_persistent.size(); }
    /// Adds a persistent target from code (binds it); false when type or operation is unknown.
    bool AddPersistent(PersistentCall call);
    /// Switches one persistent target on or off.
    void SetPersistentEnabled(size_t index, bool enabled);
    /// Switches every persistent target on or off (run-time listeners are untouched).
    void SetAllPersistentEnabled(bool enabled);
    /// Kind of the invoke argument handed to dynamic targets (None for lists without one).
    virtual ArgKind DynamicArgKind() const = 0;
    virtual ~CallbackListBase() = default;

protected:
    CallbackListBase() = default;
    CallbackListBase(const CallbackListBase&) = default;
    CallbackListBase& operator=(const CallbackListBase&) = default;
    /// Calls every enabled persistent target whose object and component are alive, in order.
    void InvokePersistent(const ArgValue* dynamicArg) const;

    std::vector<PersistentCall> m_persistent;
};

/// A callback list whose listeners take Args (none, one value, or sender and data).
template <typename... Args>
class CallbackList : public CallbackListBase {
public:
    using Token = int;
    using Fn = std::function<void(Args...)>;

    CallbackList() = default;
    /// Copies carry the persistent targets only; run-time listeners belong to the original.
    CallbackList(const CallbackList& o) : CallbackListBase(o) {}
    CallbackList& operator=(const CallbackList& o) {
        CallbackListBase::operator=(o);
        m_listeners.clear();
        return *this;
    }

    /// Adds a run-time listener; keep the token to remove it.
    Token AddListener(Fn fn) {
        Token t = ++m_lastToken;
        m_listeners.push_back({t, std::move(fn)});
        return t;
    }
    /// Removes the listener of a token; false when it was not there.
    bool RemoveListener(Token token) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->token == token) {
                m_listeners.erase(it);
                return true;
            }
        return false;
    }
    /// Removes every run-time listener (persistent targets stay).
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }
    /// True when invoking would call nothing.
    bool Empty() const { return m_persistent.empty() && m_listeners.empty(); }

    /// Runs the persistent targets in order, then the run-time listeners in the order added.
    /// Listeners may add or remove listeners while it runs (the call works on a copy).
    void Invoke(Args... args) const {
        if constexpr (kDynamicArgKind != ArgKind::None) {
            ArgValue dyn = (detail::ArgTraitsOf<Args>::To(args), ...);
            InvokePersistent(&dyn);
        } else {
            InvokePersistent(nullptr);
        }
        if (m_listeners.empty()) return;
        auto copy = m_listeners;
        for (const auto& l : copy)
            if (l.fn) l.fn(args...);
    }

    ArgKind DynamicArgKind() const override { return kDynamicArgKind; }

    static constexpr ArgKind DynamicKindOf() {
        if constexpr (sizeof...(Args) == 1) {
            if constexpr ((detail::ArgTraitsOf<Args>::kSupported && ...))
                return (detail::ArgTraitsOf<Args>::kKind, ...);
            else
                return ArgKind::None;
        } else {
            return ArgKind::None;
        }
    }
    static constexpr ArgKind kDynamicArgKind = DynamicKindOf();

private:
    struct Listener {
        Token token;
        Fn fn;
    };
    std::vector<Listener> m_listeners;
    Token m_lastToken = 0;
};

/// Callback list of game events: listeners get the sending component (may be null) and a data
/// value of any type (may be empty).
using SenderDataCallbackList = CallbackList<Component*, const std::any&>;

} // namespace nudge
