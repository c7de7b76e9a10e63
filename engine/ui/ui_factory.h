#pragma once
// Builds interface objects in code with sensible defaults: every object gets a RectTransform and
// the "UI" layer. Positions and sizes are canvas pixels (y up); set anchors afterwards as needed.

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace nudge {

class Engine;
class SceneObject;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;
class ScrollView;

/// The parts of a scroll list made by UiFactory::CreateScrollView.
struct UiScrollParts {
    ScrollView* scrollView = nullptr;
    /// Clipping window (a child of the scroll view's object, stretched over it).
    RectTransform* viewport = nullptr;
    /// Holder of the items: add children to content->GetObject(); a VerticalLayout stacks them.
    RectTransform* content = nullptr;
};

class UiFactory {
public:
    /// A root canvas object (a scene root) with the given sorting order.
    static Canvas* CreateCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
    /// An empty element of size `size` centred on the parent, pivot in the middle.
    static RectTransform* CreateElement(SceneObject& parent, const std::string& name, Vec2 size = {100.0f, 100.0f});
    /// A flat or picture image (sprite "" = flat).
    static Image* CreateImage(SceneObject& parent, const std::string& name, Vec2 size, Color color,
                              const std::string& sprite = "");
    /// A label filling an element of the given size, centred text.
    static Text* CreateText(SceneObject& parent, const std::string& name, Vec2 size, const std::string& text,
                            int fontSize = 36, Color color = Color{0.0f, 0.0f, 0.0f, 1.0f});
    /// A button: a rounded image with a centred child label "Label"; onClick gets the callback if given.
    static Button* CreateButton(SceneObject& parent, const std::string& name, Vec2 size, const std::string& label,
                                std::function<void()> onClick = {}, Color color = Color{1.0f, 1.0f, 1.0f, 1.0f});
    /// A vertical scroll list of the given size: viewport with a RectMask, content anchored to the
    /// top with a VerticalLayout (spacing in pixels).
    static UiScrollParts CreateScrollView(SceneObject& parent, const std::string& name, Vec2 size,
                                          float spacing = 0.0f);
};

} // namespace nudge
