#pragma once
// Handle<T>: a weak reference to a scene object or component that reads as none once the
// target is destroyed. Store handles, never raw pointers; a pointer from Get() is for one call.

#include <type_traits>

#include "engine/core/object.h"

namespace nudge {

template <typename T>
class Handle {
public:
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    Handle(const T* object) : m_id(object ? object->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : m_id(other.Id()) {}

    /// Handle to obj when it is a T (checked with dynamic_cast), else none.
    static Handle FromObject(const Object* obj) {
        Handle h;
        if (dynamic_cast<const T*>(obj)) h.m_id = obj->Id();
        return h;
    }
    static Handle FromId(ObjectId id) { return FromObject(ObjectRegistry::Resolve(id)); }

    /// The target, or nullptr when it was destroyed or never set.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    bool operator==(const Handle& o) const { return m_id == o.m_id; }
    bool operator!=(const Handle& o) const { return m_id != o.m_id; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId m_id;
};

} // namespace nudge
