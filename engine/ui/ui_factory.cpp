/*
 * Assembles ready-to-use interface objects from components. CreateElement is the common step,
 * making a child object on the interface layer with a RectTransform; images and labels add one
 * component to it, and buttons and scroll lists are built from those pieces. Callers get component
 * pointers back and reach the object through GetObject to add children or adjust it.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertical_layout.h"

namespace nudge {

Canvas* UiFactory::CreateCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    // No parent is passed, which makes the canvas a scene root.
    SceneObject* o = engine.CreateObject(name);
    o->SetLayer(kUiLayer);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    o->AddComponent<RectTransform>();
    return canvas;
}

RectTransform* UiFactory::CreateElement(SceneObject& parent, const std::string& name, Vec2 size) {
    SceneObject* o = parent.GetEngine().CreateObject(name, &parent);
    o->SetLayer(kUiLayer);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

Image* UiFactory::CreateImage(SceneObject& parent, const std::string& name, Vec2 size, Color color,
                              const std::string& sprite) {
    RectTransform* rt = CreateElement(parent, name, size);
    auto* image = rt->GetObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
}

Text* UiFactory::CreateText(SceneObject& parent, const std::string& name, Vec2 size, const std::string& text,
                            int fontSize, Color color) {
    RectTransform* rt = CreateElement(parent, name, size);
    auto* label = rt->GetObject().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}

Button* UiFactory::CreateButton(SceneObject& parent, const std::string& name, Vec2 size, const std::string& label,
                                std::function<void()> onClick, Color color) {
    Image* image = CreateImage(parent, name, size, color);
    // A fifth of the shorter side, so a 200 by 60 button gets a radius of 12 and the corners never
    // meet.
    image->SetCornerRadius(std::min(size.x, size.y) * 0.2f);
    SceneObject& o = image->GetObject();
    auto* button = o.AddComponent<Button>();
    // An empty std::function throws when called, so it is not added as a listener.
    if (onClick) button->OnClick().AddListener(std::move(onClick));
    if (!label.empty()) {
        // The font follows the height up to a cap: 60 gives 27, while 100 would give 45 and is
        // held at 40. An empty label creates no child at all.
        Text* text = CreateText(o, "Label", size, label, int(std::min(40.0f, size.y * 0.45f)));
        text->GetRectTransform()->Stretch();
        // The label must not steal the press from the button's own image (it is a child, so
        // the press still reaches the button, but clicks test the button's subtree).
        text->SetRaycastTarget(false);
    }
    return button;
}

UiScrollParts UiFactory::CreateScrollView(SceneObject& parent, const std::string& name, Vec2 size, float spacing) {
    UiScrollParts parts;
    RectTransform* root = CreateElement(parent, name, size);
    SceneObject& o = root->GetObject();
    // A transparent backdrop so presses between items still reach the list.
    auto* backdrop = o.AddComponent<Image>();
    // This image sits on the same object as the ScrollView, so a press in a gap finds the list on
    // the first step of the climb in UiEventSystem::PressDown.
    backdrop->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    parts.viewport = CreateElement(o, "Viewport");
    parts.viewport->Stretch();
    parts.viewport->GetObject().AddComponent<RectMask>();

    // Has to be a child of the viewport, since the RectMask there clips what lies beneath it.
    parts.content = CreateElement(parts.viewport->GetObject(), "Content");
    // Spans the parent's full width and hangs from its top edge.
    parts.content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, a taller content grows downwards and the first item stays in
    // place.
    parts.content->SetPivot({0.5f, 1.0f});
    parts.content->SetAnchoredPosition({});
    // Width is relative to the stretched anchors, so 0 means as wide as the viewport. Height is
    // absolute and starts equal to the list's own, leaving nothing to scroll.
    parts.content->SetSizeDelta({0.0f, size.y});
    auto* layout = parts.content->GetObject().AddComponent<VerticalLayout>();
    layout->SetSpacing(spacing);

    parts.scrollView = o.AddComponent<ScrollView>();
    // Left unset, the window would be the scroll view's own element instead of the masked child.
    parts.scrollView->SetViewport(Handle<RectTransform>(parts.viewport));
    parts.scrollView->SetContent(Handle<RectTransform>(parts.content));
    return parts;
}

} // namespace nudge
