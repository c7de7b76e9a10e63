#pragma once
// Base of the visible interface elements (Image, Text): a colour, whether the element catches the
// pointer, and how it draws itself into its RectTransform's rectangle.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace nudge {

class RectTransform;
class UiPainter;
template <typename T>
class TypeBuilder;

class Graphic : public Component {
public:
    /// Fields shared by every graphic (colour, raycastTarget); derived types inherit them.
    static void Describe(TypeBuilder<Graphic>& t);

    /// Colour of the element (multiplied with the picture for sprites); alpha fades it.
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Whether the element is hit by the interface ray cast (and so blocks the pointer).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    /// The element's layout (added on creation when missing).
    RectTransform* GetRectTransform() const;
    /// Rectangle on the canvas, or an empty one without a RectTransform.
    UiRect CanvasRect() const;
    /// True when the canvas point lies on the element (its rectangle by default).
    virtual bool HitTest(Vec2 canvasPoint) const;
    /// Draws the element; tint multiplies its colour (pressed and disabled button states).
    virtual void Draw(UiPainter& painter, Color tint) const = 0;
    /// True when drawing with tint paints rect (canvas pixels, corners rounded by cornerRadius)
    /// fully opaque in one colour, hiding whatever lies under it; false by default.
    virtual bool PaintsOpaque(Color tint, UiRect& rect, float& cornerRadius) const {
        (void)tint, (void)rect, (void)cornerRadius;
        return false;
    }

    /// Channel-wise product of two colours.
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

protected:
    void OnCreate() override;

private:
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_raycastTarget = true;
};

} // namespace nudge
