/*
 * Turns a camera's position, size and picture shape into a WorldView, and converts points between
 * logical pixels and world units. The two conversions and the visible width start from View, so
 * they share its growth for narrow pictures and its shift for ad room.
 */
#include "engine/render/camera.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"

namespace nudge {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
}
NUDGE_REGISTER_COMPONENT(Camera)

Camera* Camera::FindMain(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.Index().Active<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->GetObject().CompareTag("MainCamera")) return c;
        // Kept only as a fallback: the loop goes on, because a tagged camera later in the list
        // still wins.
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::Main() { return Engine::HasCurrent() ? FindMain(Engine::Current()) : nullptr; }

WorldView Camera::View() const {
    WorldView v;
    v.center = GetObject().Position().xy();
    float w = float(std::max(pixelWidth, 1)), h = float(std::max(pixelHeight, 1));
    // A picture narrower than the reference's 9:16 shows more height for the same width.
    float referenceAspect = float(Screen::kReferenceWidth) / float(Screen::kReferenceHeight);
    // At 540 x 1200 this is 0.5625 * 1200 / 540 = 1.25, so a size of 5 becomes 6.25.
    float grow = std::max(1.0f, referenceAspect * h / w);
    v.orthographicSize = std::max(orthographicSize, 0.001f) * grow;
    // Room an ad view takes at an edge: the authored view keeps clear of it.
    const Screen::ViewFit fit = Screen::FitView(h, h / grow);
    v.orthographicSize *= fit.zoomOut;
    v.center.y -= fit.rise * 2.0f * v.orthographicSize;
    return v;
}

float Camera::OrthographicWidth() const {
    return 2.0f * View().orthographicSize * float(pixelWidth) / float(std::max(pixelHeight, 1));
}

Vec2 Camera::ScreenToWorldPoint(Vec2 s) const {
    WorldView v = View();
    float ppu = float(pixelHeight) / (2.0f * v.orthographicSize);
    // Pixel y grows downward and world y upward, hence the reversed subtraction for y.
    return {(s.x - float(pixelWidth) * 0.5f) / ppu + v.center.x, (float(pixelHeight) * 0.5f - s.y) / ppu + v.center.y};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    WorldView v = View();
    float ppu = float(pixelHeight) / (2.0f * v.orthographicSize);
    return {(w.x - v.center.x) * ppu + float(pixelWidth) * 0.5f, float(pixelHeight) * 0.5f - (w.y - v.center.y) * ppu};
}

} // namespace nudge
