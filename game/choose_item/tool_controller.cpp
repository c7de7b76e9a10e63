/*
 * Applies a tool switch to the level's objects. OnChangeTool walks pickupObjects in order, sets
 * active states and layers, with CollectActive gathering a tool's active hierarchy in the shared
 * childTransforms list, and then invokes the callback lists.
 */
#include "game/choose_item/tool_controller.h"

#include "engine/content/type_registry.h"

namespace game {

void Pickup::Describe(nudge::TypeBuilder<Pickup>& t) {
    t.Field("name", &Pickup::name);
    t.Field("obj", &Pickup::obj);
    t.Field("canStayEnabled", &Pickup::canStayEnabled);
    t.Field("layerToOverride", &Pickup::layerToOverride);
    t.Field("childObjs", &Pickup::childObjs);
}

NUDGE_REGISTER_RECORD(Pickup)

void ToolController::CollectActive(nudge::SceneObject& o) {
    // An inactive object ends the walk, so it and everything below it keep their layers.
    if (!o.ActiveSelf()) return;
    childTransforms.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectActive(*o.Child(i));
}

void ToolController::OnChangeTool() {
    for (const Pickup& p : pickupObjects) {
        nudge::SceneObject* o = p.Obj();
        if (!o) continue;
        // Has to come before CollectActive: a tool just switched off collects nothing, so the
        // objects below it are not reset.
        o->SetActive(p.CanStayEnabled());
        if (o->Layer() != ignoreLayer) {
            childTransforms.clear();
            CollectActive(*o);
            for (nudge::SceneObject* c : childTransforms)
                if (c->Layer() != ignoreLayer) c->SetLayer(0);
            childTransforms.clear();
            // An active o is itself in the list and was just reset to 0, so its own layer is set
            // last. With layerOnTool 12, an override of -1 gives 12, while 0 counts as a real
            // override.
            o->SetLayer(LayerFor(p));
        }
        // Dependents follow the reset, so one that lies below o and was put on 0 still gets its
        // own layer.
        for (const Pickup& c : p.ChildObjs()) {
            nudge::SceneObject* co = c.Obj();
            if (!co) continue;
            co->SetActive(c.CanStayEnabled());
            if (co->Layer() != ignoreLayer) co->SetLayer(LayerFor(c));
        }
    }
    onToolChanged.Invoke();
    if (!hasSetupTools) {
        onToolSetup.Invoke();
        hasSetupTools = true;
    }
}

void ToolController::Describe(nudge::TypeBuilder<ToolController>& t) {
    t.Field("layerOnDrag", &ToolController::layerOnDrag);
    t.Field("layerOnTool", &ToolController::layerOnTool);
    t.Field("ignoreLayer", &ToolController::ignoreLayer);
    t.Field("onToolSetup", &ToolController::onToolSetup);
    t.Field("onToolChanged", &ToolController::onToolChanged);
    t.Field("pickupObjects", &ToolController::pickupObjects);
    t.Field("hasSetupTools", &ToolController::hasSetupTools);
    t.Operation("OnChangeTool", &ToolController::OnChangeTool);
}

NUDGE_REGISTER_COMPONENT(ToolController)

} // namespace game
