/*
 * Finds the interface elements under the pointer and tests their layer. The pointer's screen
 * position is converted to canvas space before the event system is asked for hits.
 */
#include "game/input/ui_utils.h"

#include "engine/content/layer.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_setup.h"

namespace game {

int UIUtils::UILayerNumber() {
    int layer = nudge::LayerNames::Find(UILayer);
    return layer >= 0 ? layer : nudge::kUiLayer;
}

std::vector<nudge::UiRaycastHit> UIUtils::GetEventSystemRaycastResults() {
    // Engine::Current is reached only once an engine is known to exist.
    if (!nudge::Engine::HasCurrent()) return {};
    nudge::UiEventSystem* events = nudge::UiSetup::Events(nudge::Engine::Current());
    if (!events) return {};
    nudge::Vec2 canvasPoint = nudge::UiEventSystem::ScreenToCanvas(nudge::Input::PointerPosition());
    return events->RaycastAll(canvasPoint);
}

bool UIUtils::IsPointerOverUIElement() {
    const int uiLayer = UILayerNumber();
    // Goes through the whole list, since the top-most hit may be on another layer than one below
    // it.
    for (const nudge::UiRaycastHit& hit : GetEventSystemRaycastResults())
        if (nudge::SceneObject* o = hit.object.Get(); o && o->Layer() == uiLayer) return true;
    return false;
}

} // namespace game
