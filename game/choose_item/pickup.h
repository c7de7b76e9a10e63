#pragma once
// One tool object of a level and how switching tools treats it (a plain record of the template).

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

struct Pickup {
    /// Label for the template author.
    std::string name;
    /// The tool object.
    nudge::Handle<nudge::SceneObject> obj;
    /// The object's active state after a switch.
    bool canStayEnabled = false;
    /// Layer for obj; negative: the controller's layerOnTool.
    int layerToOverride = -1;
    /// Dependent objects switched with it (their own childObjs are not used).
    std::vector<Pickup> childObjs;

    nudge::SceneObject* Obj() const { return obj.Get(); }
    bool CanStayEnabled() const { return canStayEnabled; }
    int LayerToOverride() const { return layerToOverride; }
    const std::vector<Pickup>& ChildObjs() const { return childObjs; }

    static void Describe(nudge::TypeBuilder<Pickup>& t);
};

} // namespace game
