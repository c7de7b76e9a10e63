/*
 * Gives visible elements their shared properties and a rectangular hit area, looking the
 * RectTransform up on each call instead of keeping a pointer to it.
 */
#include "engine/ui/graphic.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace nudge {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Property("color", &Graphic::SetColor, &Graphic::GetColor);
    t.Property("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::RaycastTarget);
}

void Graphic::OnCreate() {
    // A RectTransform already on the object is kept, so its layout settings survive adding a
    // graphic.
    if (!GetObject().GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const { return GetObject().GetComponent<RectTransform>(); }

UiRect Graphic::CanvasRect() const {
    auto* rt = GetRectTransform();
    return rt ? rt->CanvasRect() : UiRect{};
}

bool Graphic::HitTest(Vec2 canvasPoint) const { return CanvasRect().Contains(canvasPoint); }

} // namespace nudge
