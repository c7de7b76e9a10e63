#pragma once
// A screen-space interface root: the 540 x 960 reference canvas its descendants lay out in. Canvases
// draw after the world in ascending sorting order (ties in scene order); the pointer meets them in reverse.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace nudge {

class Engine;
class Graphic;
template <typename T>
class TypeBuilder;

/// One element to draw or hit, in draw order, with the clip and tint its parents give it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    /// Intersection of the RectMask rectangles above the element (when clipped is true).
    UiRect clip;
    bool clipped = false;
    /// Product of the state tints of the buttons on and above the element.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

class Canvas : public Component {
public:
    const char* TypeName() const override { return "Canvas"; }
    static void Describe(TypeBuilder<Canvas>& t);

    /// Higher orders draw on top and are hit first. Usual values 0..100.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    /// Size the canvas is laid out for (540 x 960). On a screen of another shape the canvas grows
    /// on one axis to match it (ScreenSize), so edge anchors follow the screen's edges.
    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_referenceResolution = r; }
    /// The canvas rectangle: (0, 0) to the reference resolution grown to the screen's shape.
    UiRect Rect() const;
    /// A reference of this size grown on one axis to the shape of the logical screen.
    static Vec2 FitToScreen(Vec2 reference);
    /// Canvas pixels of the 540 x 960 reference on the current screen (the logical screen's size).
    static Vec2 ScreenSize() { return FitToScreen({kReferenceWidth, kReferenceHeight}); }
    /// The safe area of the screen less the room reserved by views over the game
    /// (Screen::LayoutInsets), in the canvas pixels of a canvas of the given size (y up).
    static UiRect SafeRect(Vec2 canvasSize);
    /// True when no Canvas sits above this one (nested canvases draw as part of their root).
    bool IsRootCanvas() const;

    /// Elements of this canvas in draw order (parents before children, siblings in order),
    /// skipping inactive objects and disabled components.
    std::vector<UiDrawItem> CollectDrawItems() const;

    /// Active root canvases of an engine, in draw order.
    static std::vector<Canvas*> RootCanvases(const Engine& engine);
    /// Brings every layout of every active canvas up to date now (vertical layouts, content sizes).
    static void ForceUpdateCanvases(const Engine& engine);

private:
    int m_sortingOrder = 0;
    Vec2 m_referenceResolution{kReferenceWidth, kReferenceHeight};
};

} // namespace nudge
