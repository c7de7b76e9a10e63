#pragma once
// Plain reference tests: "set" means a reference was given, even when its target has since been
// destroyed. Use a Handle's own bool when destruction must count as none.

#include "engine/core/handle.h"

namespace game {

class ExtensionMethods {
public:
    /// True when no reference was ever given (the id is none); a destroyed target is not null.
    template <typename T>
    static bool IsNull(const nudge::Handle<T>& h) {
        return h.Id().IsNone();
    }
    /// True when a reference was given, whether or not its target still exists.
    template <typename T>
    static bool IsNotNull(const nudge::Handle<T>& h) {
        return !IsNull(h);
    }
};

} // namespace game
