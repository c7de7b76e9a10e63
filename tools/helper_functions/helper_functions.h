#pragma once
// Small generic helpers for behaviours.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace vandrel::tools {

class HelperFunctions {
public:
    /// Adds a new component of type T to the object that holds `on` and returns it. It always
    /// adds one; it does not look for an existing component of that type.
    template <typename T>
    static T* AddComponent(nudge::Component& on) {
        return on.GetObject().AddComponent<T>();
    }
};

} // namespace vandrel::tools
