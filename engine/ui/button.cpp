/*
 * Keeps a button's interactable and pressed state, picks the tint that matches it and passes
 * clicks on to the listeners.
 */
#include "engine/ui/button.h"

#include "engine/content/type_registry.h"

namespace nudge {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Property("interactable", &Button::SetInteractable, &Button::Interactable);
    t.Field("onClick", &Button::m_onClick);
    t.Property("normalTint", &Button::SetNormalTint, &Button::NormalTint);
    t.Property("pressedTint", &Button::SetPressedTint, &Button::PressedTint);
    t.Property("disabledTint", &Button::SetDisabledTint, &Button::DisabledTint);
    t.Operation("Click", &Button::Click);
}
NUDGE_REGISTER_COMPONENT(Button)

void Button::SetInteractable(bool on) {
    m_interactable = on;
    // Drops a press in progress, so turning the button on again does not show the pressed tint.
    if (!on) m_pressed = false;
}

Color Button::StateTint() const {
    // Disabled is tested first and wins over pressed.
    if (!m_interactable) return m_disabledTint;
    return m_pressed ? m_pressedTint : m_normalTint;
}

void Button::Click() {
    if (!IsInteractableNow()) return;
    m_onClick.Invoke();
}

} // namespace nudge
