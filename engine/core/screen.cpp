/*
 * Works out the logical screen from a window's shape and holds four shared static values: the
 * extent, the safe insets, the reserved room and the view room. The setters store insets as given;
 * SafeInsets, LayoutInsets and FitView clean them against the current extent on each read, so a
 * new extent changes their results too. Interface layout reads the reserved room directly, while
 * cameras go through FitView, which reads the view room. That room trails the reserved one through
 * FollowReservedRoom.
 */
#include "engine/core/screen.h"

#include <algorithm>
#include <cmath>

namespace nudge {

ScreenExtent Screen::s_extent{};
ScreenInsets Screen::s_insets{};
ScreenInsets Screen::s_reserved{};
ScreenInsets Screen::s_viewRoom{};

ScreenExtent Screen::FitReference(float windowWidth, float windowHeight) {
    // Written as !(x >= 1) so that NaN is caught as well; infinity would pass that test and needs
    // the isfinite checks.
    if (!(windowWidth >= 1.0f) || !(windowHeight >= 1.0f) || !std::isfinite(windowWidth) ||
        !std::isfinite(windowHeight))
        return {};
    const double rw = kReferenceWidth, rh = kReferenceHeight;
    double aspect = double(windowWidth) / double(windowHeight);
    // Extremely thin windows are held to 1:4 and 4:1 so the screen stays a sane size.
    aspect = std::clamp(aspect, 0.25, 4.0);
    ScreenExtent e;
    // A 1080 x 2400 window has aspect 0.45, below 0.5625, so the width stays 540 and the height
    // becomes 540 / 0.45 = 1200. A 1920 x 1080 window has 1.778, so the height stays 960 and the
    // width becomes 1707.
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
    // The finite test must come first, since std::clamp lets NaN through. An infinite inset counts
    // as 0, not as the half-screen limit.
    auto clean = [](float v, float limit) { return std::isfinite(v) ? std::clamp(v, 0.0f, limit) : 0.0f; };
    float halfW = float(s_extent.width) * 0.5f, halfH = float(s_extent.height) * 0.5f;
    return {clean(s_insets.top, halfH), clean(s_insets.bottom, halfH), clean(s_insets.left, halfW),
            clean(s_insets.right, halfW)};
}

void Screen::SetSafeInsets(ScreenInsets insets) { s_insets = insets; }

ScreenInsets Screen::LayoutInsets() {
    // No upper limit is needed here because the sums below are capped: on a 960 high screen, 34 +
    // 50 gives 84, but 400 + 100 gives 480.
    auto room = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    ScreenInsets safe = SafeInsets();
    float halfW = float(s_extent.width) * 0.5f, halfH = float(s_extent.height) * 0.5f;
    return {std::min(safe.top + room(s_reserved.top), halfH), std::min(safe.bottom + room(s_reserved.bottom), halfH),
            std::min(safe.left + room(s_reserved.left), halfW), std::min(safe.right + room(s_reserved.right), halfW)};
}

Screen::ViewFit Screen::FitView(float pictureHeight, float viewHeight) {
    ViewFit fit;
    const float h = pictureHeight, view = std::min(viewHeight, pictureHeight);
    if (!(h > 0.0f) || !(view > 0.0f) || !std::isfinite(h) || !std::isfinite(view)) return fit;
    // The covered height at each edge: the view room with the safe-area inset it sits inside (an
    // edge without room keeps the picture to the screen's edge, as ever). The inset comes in with
    // the room's first 20 px, so a room easing in or out moves the view without a jump.
    const float toPicture = h / float(std::max(s_extent.height, 1));
    const ScreenInsets safe = SafeInsets();
    const float halfH = float(s_extent.height) * 0.5f;
    // With an inset of 30, a room of 10 covers 10 + 30 * 0.5 = 25, a room of 20 covers 50, and no
    // room covers 0.
    auto covered = [halfH](float room, float inset) {
        room = std::isfinite(room) ? std::max(room, 0.0f) : 0.0f;
        return std::min(room + inset * std::min(room / 20.0f, 1.0f), halfH);
    };
    const float bottom = covered(s_viewRoom.bottom, safe.bottom) * toPicture;
    const float top = covered(s_viewRoom.top, safe.top) * toPicture;
    const float free = h - bottom - top;
    // Two edges that each cover half the screen leave nothing free; the view then keeps its
    // default framing instead of dividing by zero.
    if (!(free > 0.0f)) return fit;
    float risePixels = 0.0f;
    // A 960 high view in a 960 high picture with 96 covered at the bottom has 864 free: zoomOut is
    // 1.11 and the view rises 48, so rise is 0.05.
    if (view > free) {
        fit.zoomOut = view / free;
        risePixels = (bottom - top) * 0.5f;
    } else {
        // Here bottom + top is at most twice the margin, so at most one edge can exceed it. With a
        // margin of 80, a covered bottom of 96 lifts the view by 16.
        const float margin = (h - view) * 0.5f;
        if (bottom > margin)
            risePixels = bottom - margin;
        else if (top > margin)
            risePixels = margin - top;
    }
    fit.rise = risePixels / h;
    return fit;
}

void Screen::FollowReservedRoom(float dt, bool fingerDown) {
    if (fingerDown || !(dt > 0.0f) || !std::isfinite(dt)) return;
    // Most of the way in about 0.25 s; the last half pixel snaps.
    const float step = 1.0f - std::exp(-dt / 0.08f);
    auto follow = [step](float& room, float target) {
        if (!std::isfinite(target)) target = 0.0f;
        // A NaN left in the room would survive every later step, so it is replaced by the target.
        if (!std::isfinite(room)) room = target;
        room += (target - room) * step;
        if (std::fabs(target - room) < 0.5f) room = target;
    };
    follow(s_viewRoom.top, s_reserved.top);
    follow(s_viewRoom.bottom, s_reserved.bottom);
    follow(s_viewRoom.left, s_reserved.left);
    follow(s_viewRoom.right, s_reserved.right);
}

void Screen::Reset() {
    s_extent = ScreenExtent{};
    s_insets = ScreenInsets{};
    s_reserved = ScreenInsets{};
    s_viewRoom = ScreenInsets{};
}

} // namespace nudge
