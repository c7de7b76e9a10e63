/*
 * Stacks child rectangles from the top down and derives the element's height from them.
 * PreferredHeight measures without moving anything, asking nested fitting layouts recursively;
 * Apply sets its own height first, then sizes, places and applies child by child. Both walk the
 * children through ForLaidOutChildren, so they agree on which ones count.
 */
#include "engine/ui/vertical_layout.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace nudge {

namespace {

// Skipped children take up neither height nor spacing.
template <typename Fn>
void ForLaidOutChildren(const SceneObject& o, Fn&& fn) {
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject* c = o.Child(i);
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) fn(*c, *rt);
    }
}

} // namespace

void VerticalLayout::Describe(TypeBuilder<VerticalLayout>& t) {
    t.Field("paddingLeft", &VerticalLayout::m_paddingLeft);
    t.Field("paddingRight", &VerticalLayout::m_paddingRight);
    t.Field("paddingTop", &VerticalLayout::m_paddingTop);
    t.Field("paddingBottom", &VerticalLayout::m_paddingBottom);
    t.Field("spacing", &VerticalLayout::m_spacing);
    t.Field("controlChildWidth", &VerticalLayout::m_controlChildWidth);
    t.Field("fitHeight", &VerticalLayout::m_fitHeight);
    t.Operation("Apply", &VerticalLayout::Apply);
}
NUDGE_REGISTER_COMPONENT(VerticalLayout)

float VerticalLayout::PreferredHeight() const {
    float h = m_paddingTop + m_paddingBottom;
    int n = 0;
    ForLaidOutChildren(GetObject(), [&](SceneObject& c, RectTransform& rt) {
        auto* inner = c.GetComponent<VerticalLayout>();
        // A nested fitting layout is asked directly, since its rectangle may still have the height
        // from before its own Apply.
        h += inner && inner->m_fitHeight ? inner->PreferredHeight() : rt.LayoutRect().height;
        ++n;
    });
    // Gaps lie only between children: three with spacing 10 add 20, one or none adds nothing.
    if (n > 1) h += m_spacing * float(n - 1);
    return h;
}

void VerticalLayout::Apply() {
    auto* self = GetObject().GetComponent<RectTransform>();
    if (!self) return;
    if (m_fitHeight) self->SetSizeWithCurrentAnchors(1, PreferredHeight());
    const float width = self->LayoutRect().width;
    const float inner = width - m_paddingLeft - m_paddingRight;
    float y = m_paddingTop;
    ForLaidOutChildren(GetObject(), [&](SceneObject& c, RectTransform& rt) {
        rt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Vec2 size = rt.SizeDelta();
        if (m_controlChildWidth) size.x = inner;
        if (auto* nested = c.GetComponent<VerticalLayout>(); nested && nested->m_fitHeight)
            size.y = nested->PreferredHeight();
        rt.SetSizeDelta(size);
        Vec2 pivot = rt.Pivot();
        float x = m_paddingLeft + (m_controlChildWidth ? 0.0f : (inner - size.x) * 0.5f);
        // The position is that of the pivot: with y 10, height 40 and pivot.y 0.5 it is -(10 + 20)
        // = -30, and spacing 5 starts the next child at 55.
        rt.SetAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))});
        // Comes after the child's size is set, because the nested layout reads its width from it.
        if (auto* nested = c.GetComponent<VerticalLayout>()) nested->Apply();
        y += size.y + m_spacing;
    });
}

} // namespace nudge
