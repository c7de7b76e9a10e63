#include "engine/core/screen.h"

#include <algorithm>
#include <cmath>

namespace nudge {

ScreenExtent Screen::s_extent{};
ScreenInsets Screen::s_insets{};
ScreenInsets Screen::s_reserved{};

ScreenExtent Screen::FitReference(float windowWidth, float windowHeight) {
    if (!(windowWidth >= 1.0f) || !(windowHeight >= 1.0f) || !std::isfinite(windowWidth) ||
        !std::isfinite(windowHeight))
        return {};
    const double rw = kReferenceWidth, rh = kReferenceHeight;
    double aspect = double(windowWidth) / double(windowHeight);
    // Extremely thin windows are held to 1:4 and 4:1 so the screen stays a sane size.
    aspect = std::clamp(aspect, 0.25, 4.0);
    ScreenExtent e;
    if (aspect < rw / rh) {
        e.width = kReferenceWidth;
        e.height = int(std::lround(rw / aspect));
    } else {
        e.height = kReferenceHeight;
        e.width = int(std::lround(rh * aspect));
    }
    e.width = std::max(e.width, kReferenceWidth);
    e.height = std::max(e.height, kReferenceHeight);
    return e;
}

void Screen::SetExtent(ScreenExtent extent) {
    s_extent.width = std::max(extent.width, 1);
    s_extent.height = std::max(extent.height, 1);
}

ScreenInsets Screen::SafeInsets() {
    auto clean = [](float v, float limit) { return std::isfinite(v) ? std::clamp(v, 0.0f, limit) : 0.0f; };
    float halfW = float(s_extent.width) * 0.5f, halfH = float(s_extent.height) * 0.5f;
    return {clean(s_insets.top, halfH), clean(s_insets.bottom, halfH), clean(s_insets.left, halfW),
            clean(s_insets.right, halfW)};
}

void Screen::SetSafeInsets(ScreenInsets insets) { s_insets = insets; }

ScreenInsets Screen::LayoutInsets() {
    auto room = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    ScreenInsets safe = SafeInsets();
    float halfW = float(s_extent.width) * 0.5f, halfH = float(s_extent.height) * 0.5f;
    return {std::min(safe.top + room(s_reserved.top), halfH), std::min(safe.bottom + room(s_reserved.bottom), halfH),
            std::min(safe.left + room(s_reserved.left), halfW), std::min(safe.right + room(s_reserved.right), halfW)};
}

void Screen::Reset() {
    s_extent = ScreenExtent{};
    s_insets = ScreenInsets{};
    s_reserved = ScreenInsets{};
}

} // namespace nudge
