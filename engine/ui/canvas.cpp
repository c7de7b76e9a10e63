/*
 * Sizes screen-space canvases and flattens the objects below each one into an ordered draw list.
 * FitToScreen gives a reference size the shape of the screen, and Rect builds the canvas rectangle
 * from it. Collect walks the tree depth first, handing clip and tint down to the children, while
 * RootCanvases picks the canvases that have no Canvas above them and sorts them for drawing.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout.h"

namespace nudge {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Property("sortingOrder", &Canvas::SetSortingOrder, &Canvas::SortingOrder);
    t.Property("referenceResolution", &Canvas::SetReferenceResolution, &Canvas::ReferenceResolution);
}
NUDGE_REGISTER_COMPONENT(Canvas)

Vec2 Canvas::FitToScreen(Vec2 reference) {
    float sw = float(Screen::Width()), sh = float(Screen::Height());
    if (reference.x <= 0.0f || reference.y <= 0.0f) return reference;
    // The larger ratio keeps one axis at the reference and grows the other: 540 x 960 on a 1080 x
    // 2400 screen gives k = max(0.5, 0.4) = 0.5, so 540 x 1200.
    float k = std::max(reference.x / sw, reference.y / sh);
    return {sw * k, sh * k};
}

UiRect Canvas::Rect() const {
    Vec2 size = FitToScreen(m_referenceResolution);
    return {0.0f, 0.0f, size.x, size.y};
}

UiRect Canvas::SafeRect(Vec2 canvasSize) {
    ScreenInsets in = Screen::LayoutInsets();
    float kx = canvasSize.x / float(Screen::Width()), ky = canvasSize.y / float(Screen::Height());
    // With ky = 0.5, a canvas height of 1200 and insets of 100 at the top and 60 at the bottom,
    // the area starts at y = 30 and is 1200 - 80 = 1120 high. Insets larger than the canvas give
    // size 0.
    return {in.left * kx, in.bottom * ky, std::max(0.0f, canvasSize.x - (in.left + in.right) * kx),
            std::max(0.0f, canvasSize.y - (in.top + in.bottom) * ky)};
}

namespace {

void Collect(const SceneObject& o, UiDrawItem inherited, std::vector<UiDrawItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (auto* rt = o.GetComponent<RectTransform>()) {
            UiRect r = rt->CanvasRect();
            // The flag tells the first mask from a nested one: the default clip is an empty
            // rectangle, so intersecting with it would hide everything.
            inherited.clip = inherited.clipped ? inherited.clip.Intersect(r) : r;
            inherited.clipped = true;
        }
    }
    if (auto* button = o.GetComponent<Button>(); button && button->Enabled())
        inherited.tint = Graphic::Multiply(inherited.tint, button->StateTint());
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i));
        if (!g || !g->Enabled() || g->IsDestroying()) continue;
        UiDrawItem item = inherited;
        item.graphic = g;
        out.push_back(item);
    }
    // Each call gets its own copy of inherited, so a mask or button affects its object and
    // descendants but not its siblings.
    for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), inherited, out);
}

// Position of an object in the scene tree, for ordering canvases of equal sorting order.
std::vector<int> TreePath(const SceneObject& o) {
    std::vector<int> path;
    for (const SceneObject* p = &o; p; p = p->Parent()) path.push_back(p->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = GetObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<UiDrawItem> Canvas::CollectDrawItems() const {
    std::vector<UiDrawItem> out;
    Collect(GetObject(), UiDrawItem{}, out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvases(const Engine& engine) {
    std::vector<Canvas*> all = engine.Index().Active<Canvas>();
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    for (Canvas* c : all)
        if (c->Enabled() && c->IsRootCanvas()) keyed.push_back({c, TreePath(c->GetObject())});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->SortingOrder() != b.first->SortingOrder())
            return a.first->SortingOrder() < b.first->SortingOrder();
        // Paths compare index by index from the scene root, so {0, 2} comes before {1, 0}.
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& k : keyed) out.push_back(k.first);
    return out;
}

void Canvas::ForceUpdateCanvases(const Engine& engine) {
    std::vector<VerticalLayout*> layouts = engine.Index().Active<VerticalLayout>();
    if (layouts.empty()) return;
    // Canvas by canvas, each one's layouts in tree order.
    for (Canvas* c : RootCanvases(engine))
        for (VerticalLayout* layout : layouts)
            if (layout->Enabled() && layout->GetObject().IsDescendantOf(&c->GetObject())) layout->Apply();
}

} // namespace nudge
