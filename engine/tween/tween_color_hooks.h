#pragma once
// Where authored colour and fade animations find a colour on an object. Modules with coloured
// components (sprites, interface images, shapes) register a hook; the first hook that knows the
// object wins, in registration order.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace nudge {

class SceneObject;

/// Read and write access to one colour, plus the object or component that owns it (the tween's target).
struct ColorAccess {
    std::function<Color()> get;
    std::function<void(Color)> set;
    ObjectId owner;
};

class TweenColorHooks {
public:
    /// Fills access and returns true when the hook knows a colour on the object.
    using Hook = std::function<bool(SceneObject& object, ColorAccess& access)>;

    /// Adds a hook under a name; a second hook with the same name replaces the first.
    static void Register(const std::string& name, Hook hook);
    static void Unregister(const std::string& name);
    /// Asks the hooks in order; false when none knows the object.
    static bool Find(SceneObject& object, ColorAccess& access);
};

} // namespace nudge
