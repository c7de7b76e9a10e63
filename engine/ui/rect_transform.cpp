/*
 * Works out where an element lies by walking up its scene parents on each call; no result is
 * stored, so a changed anchor or parent shows at the next read. LayoutRect and ParentLayoutRect
 * call each other up the tree until a canvas or the plain screen ends the walk. Scale plays no
 * part there: LayoutToCanvas adds it afterwards, and CanvasRect combines the two.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace nudge {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Property("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::AnchorMin);
    t.Property("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::AnchorMax);
    t.Property("pivot", &RectTransform::SetPivot, &RectTransform::Pivot);
    t.Property("anchoredPosition", &RectTransform::SetAnchoredPosition, &RectTransform::AnchoredPosition);
    t.Property("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::SizeDelta);
    t.Property("safeArea", &RectTransform::SetInSafeArea, &RectTransform::InSafeArea);
}
NUDGE_REGISTER_COMPONENT(RectTransform)

void RectTransform::Stretch() {
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_anchoredPosition = {};
    m_sizeDelta = {};
}

// The size sum of LayoutRect solved for the delta. With a parent 400 wide, anchors at 0.25 and
// 0.75 and a wanted width of 150, the anchors span 200, so sizeDelta.x becomes -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    UiRect p = ParentLayoutRect();
    if (axis == 0)
        m_sizeDelta.x = size - p.width * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - p.height * (m_anchorMax.y - m_anchorMin.y);
}

RectTransform* RectTransform::ParentRect() const {
    for (SceneObject* o = GetObject().Parent(); o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // The walk starts at the element's own object and goes on past a match, so the last canvas
    // found, the top-most, wins.
    for (SceneObject* o = &GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

UiRect RectTransform::ParentLayoutRect() const {
    // Objects with neither component are passed over, so plain grouping objects do not affect the
    // layout.
    for (SceneObject* o = GetObject().Parent(); o; o = o->Parent()) {
        if (auto* rt = o->GetComponent<RectTransform>()) return rt->LayoutRect();
        if (auto* c = o->GetComponent<Canvas>()) return c->Rect();
    }
    Vec2 screen = Canvas::ScreenSize();
    return {0.0f, 0.0f, screen.x, screen.y};
}

UiRect RectTransform::LayoutRect() const {
    // Ends the recursion at a canvas; the anchors, pivot and size stored on this element are
    // ignored here.
    if (auto* c = GetObject().GetComponent<Canvas>()) return c->Rect();
    UiRect p = ParentLayoutRect();
    if (m_inSafeArea) {
        // The safe area is asked for at the root canvas's size, so that it can be intersected with
        // p in the same pixels.
        Canvas* root = RootCanvas();
        p = p.Intersect(Canvas::SafeRect(root ? root->Rect().Size() : Canvas::ScreenSize()));
    }
    float ax0 = p.x + p.width * m_anchorMin.x, ax1 = p.x + p.width * m_anchorMax.x;
    float ay0 = p.y + p.height * m_anchorMin.y, ay1 = p.y + p.height * m_anchorMax.y;
    float w = (ax1 - ax0) + m_sizeDelta.x;
    float h = (ay1 - ay0) + m_sizeDelta.y;
    // The pivot sits at the anchored position, measured from the point of the anchor box the
    // pivot picks out.
    float px = ax0 + (ax1 - ax0) * m_pivot.x + m_anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * m_pivot.y + m_anchoredPosition.y;
    // With a parent 400 wide from x 0, both x anchors and the pivot at 0.5, an offset of 10 and a
    // width of 100, px is 210 and the left edge 160.
    return {px - w * m_pivot.x, py - h * m_pivot.y, w, h};
}

Vec2 RectTransform::LayoutToCanvas(Vec2 p) const {
    // Each element scales about its own pivot, innermost first; all pivots live in the common
    // unscaled frame, so the composition is a plain chain.
    for (const SceneObject* o = &GetObject(); o; o = o->Parent()) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        Vec3 s = o->LocalScale();
        if (s.x == 1.0f && s.y == 1.0f) continue;
        UiRect r = rt->LayoutRect();
        Vec2 pivot{r.x + r.width * rt->m_pivot.x, r.y + r.height * rt->m_pivot.y};
        // A point at 130 with the pivot at 100 and a scale of 2 lands at 160.
        p = pivot + Vec2{(p.x - pivot.x) * s.x, (p.y - pivot.y) * s.y};
    }
    return p;
}

Vec2 RectTransform::CanvasScale() const {
    Vec2 s{1.0f, 1.0f};
    for (const SceneObject* o = &GetObject(); o; o = o->Parent()) {
        if (!o->GetComponent<RectTransform>()) continue;
        Vec3 l = o->LocalScale();
        // The sign is dropped, so a mirrored element still reports a positive size factor.
        s = {s.x * std::fabs(l.x), s.y * std::fabs(l.y)};
    }
    return s;
}

UiRect RectTransform::CanvasRect() const {
    UiRect r = LayoutRect();
    // Two opposite corners are enough, as the mapping scales and shifts each axis on its own and
    // never rotates.
    return UiRect::FromMinMax(LayoutToCanvas(r.Min()), LayoutToCanvas(r.Max()));
}

} // namespace nudge
