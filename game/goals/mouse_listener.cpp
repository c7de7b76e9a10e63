/*
 * Polls the primary pointer once per update and forwards its press and release to two callback
 * lists.
 */
#include "game/goals/mouse_listener.h"

#include "engine/content/type_registry.h"
#include "engine/input/input.h"

namespace game {

void MouseListener::OnUpdate() {
    // Independent tests, press first: if both are reported in one frame, both lists run in this
    // order.
    if (nudge::Input::GetPointerDown()) onMouseDown.Invoke();
    if (nudge::Input::GetPointerUp()) onMouseUp.Invoke();
}

void MouseListener::Describe(nudge::TypeBuilder<MouseListener>& t) {
    t.Field("onMouseDown", &MouseListener::onMouseDown);
    t.Field("onMouseUp", &MouseListener::onMouseUp);
}

NUDGE_REGISTER_COMPONENT(MouseListener)

} // namespace game
