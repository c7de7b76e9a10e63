#pragma once
// Switches a level's tool objects: each Pickup on or off and onto its physics layer, the objects
// below it reset to layer 0; callbacks after the first and after every switch.

#include <vector>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "game/choose_item/pickup.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// In a level template with tools; the item callbacks of the choice call OnChangeTool.
class ToolController : public nudge::Behaviour {
public:
    /// A layer number kept for templates (switching does not read it).
    int layerOnDrag = 7;
    /// Layer of a tool object without a layer override.
    int layerOnTool = 12;
    /// Objects already on this layer keep their layer.
    int ignoreLayer = 2;
    /// Invoked after the first switch only.
    nudge::CallbackList<> onToolSetup;
    /// Invoked after every switch.
    nudge::CallbackList<> onToolChanged;
    /// The tool objects and how to switch them.
    std::vector<Pickup> pickupObjects;
    /// Set after the first switch.
    bool hasSetupTools = false;
    /// Scratch list of the objects below the pickup being switched.
    std::vector<nudge::SceneObject*> childTransforms;

    /// Applies every Pickup in order, then onToolChanged (and onToolSetup the first time).
    void OnChangeTool();

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<ToolController>& t);
    const char* TypeName() const override { return "ToolController"; }

private:
    int LayerFor(const Pickup& p) const { return p.LayerToOverride() >= 0 ? p.LayerToOverride() : layerOnTool; }
    void CollectActive(nudge::SceneObject& o);
};

} // namespace game
