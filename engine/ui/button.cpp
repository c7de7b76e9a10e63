#include "engine/ui/button.h"

namespace nudge {

void Button::SetInteractable(bool on) {
    m_interactable = on;
    if (!on) m_pressed = false;
}

Color Button::StateTint() const {
    if (!m_interactable) return m_disabledTint;
    return m_pressed ? m_pressedTint : m_normalTint;
}

void Button::Click() {
    if (!IsInteractableNow()) return;
    m_onClick.Invoke();
}

} // namespace nudge
