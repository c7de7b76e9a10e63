#pragma once
// Layout of an interface element: a rectangle placed inside its parent's rectangle by anchors,
// pivot, anchored position and size delta. All in canvas pixels with y up (see ui_rect.h).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace nudge {

class Canvas;
template <typename T>
class TypeBuilder;

class RectTransform : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }
    static void Describe(TypeBuilder<RectTransform>& t);

    /// Lower-left anchor as a fraction of the parent rectangle ((0, 0) bottom-left, (1, 1) top-right).
    Vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    /// Upper-right anchor; equal to AnchorMin for a fixed-size element, apart to stretch with the parent.
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    /// Point of the rectangle that AnchoredPosition places and that scaling keeps fixed ((0.5, 0.5) = centre).
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 v) { m_pivot = v; }
    /// Offset of the pivot from the anchor reference point, in pixels (y up).
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    /// Size minus the anchors' span: the plain size when the anchors meet, the margin sum when stretched.
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }

    /// True: the anchors measure the part of the parent inside the screen's safe area (clear of
    /// notches and rounded corners), so an element anchored to an edge stays reachable.
    bool InSafeArea() const { return m_inSafeArea; }
    void SetInSafeArea(bool on) { m_inSafeArea = on; }

    /// Fills the parent: anchors (0,0)-(1,1), no offset, no size delta.
    void Stretch();
    /// Changes sizeDelta so the element gets this width (axis 0) or height (axis 1), keeping anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Rectangle before any scale is applied, in canvas pixels. The element on a Canvas's own
    /// object always covers the whole canvas.
    UiRect LayoutRect() const;
    /// Rectangle on the canvas with the scales of this element and its parents applied (what is
    /// drawn and hit by the pointer).
    UiRect CanvasRect() const;
    /// Maps a point of the unscaled layout to the canvas (applies this and every parent's scale).
    Vec2 LayoutToCanvas(Vec2 p) const;
    /// Product of the scales of this element and its parents (x and y separately).
    Vec2 CanvasScale() const;
    /// Layout rectangle of the parent element (the canvas, or the reference canvas for a loose element).
    UiRect ParentLayoutRect() const;
    /// The nearest RectTransform above this one, or nullptr.
    RectTransform* ParentRect() const;
    /// The canvas this element belongs to (the top-most Canvas above or on it), or nullptr.
    Canvas* RootCanvas() const;

private:
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100.0f, 100.0f};
    bool m_inSafeArea = false;
};

} // namespace nudge
