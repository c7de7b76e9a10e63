#pragma once
// A pressable element: calls its onClick listeners when a press starts and ends on it. Pressed
// buttons darken and disabled ones grey out, together with everything drawn below them.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_callback_list.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class Button : public Component {
public:
    const char* TypeName() const override { return "Button"; }
    static void Describe(TypeBuilder<Button>& t);

    /// Listeners called on a click (down and up inside the button, no drag in between).
    UiCallbackList& OnClick() { return m_onClick; }
    const UiCallbackList& OnClick() const { return m_onClick; }
    /// A button that is not interactable ignores presses and shows DisabledTint.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    /// Interactable, enabled and on an active object.
    bool IsInteractableNow() const { return m_interactable && IsActiveAndEnabled(); }
    /// True while a press that started on the button is held over it.
    bool IsPressed() const { return m_pressed; }

    /// Colour multiplied into the button and its children in each state.
    Color NormalTint() const { return m_normalTint; }
    void SetNormalTint(Color c) { m_normalTint = c; }
    Color PressedTint() const { return m_pressedTint; }
    void SetPressedTint(Color c) { m_pressedTint = c; }
    Color DisabledTint() const { return m_disabledTint; }
    void SetDisabledTint(Color c) { m_disabledTint = c; }
    /// Tint of the current state.
    Color StateTint() const;

    /// Runs a click as if tapped (nothing when not interactable). The event system calls this.
    void Click();

protected:
    void OnDisable() override { m_pressed = false; }

private:
    friend class UiEventSystem;
    void SetPressed(bool pressed) { m_pressed = pressed; }

    UiCallbackList m_onClick;
    bool m_interactable = true;
    bool m_pressed = false;
    Color m_normalTint{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledTint{0.6f, 0.6f, 0.6f, 0.5f};
};

} // namespace nudge
