/*
 * Scales the logical screen by the smaller of the two axis ratios and halves the leftover space
 * into offsets, which both conversions then share. One process-wide box, 1:1 until SetActive
 * replaces it, serves callers that have no window at hand.
 */
#include "engine/platform/letterbox.h"

namespace nudge {

namespace {
Letterbox& ActiveBox() {
    static Letterbox box;
    return box;
}
} // namespace

Letterbox::Letterbox(float windowWidth, float windowHeight, float logicalWidth, float logicalHeight)
    : m_logicalWidth(logicalWidth > 0.0f ? logicalWidth : 1.0f),
      m_logicalHeight(logicalHeight > 0.0f ? logicalHeight : 1.0f) {
    // Sizes of zero or less become 1, which keeps m_scale above zero for the division in
    // WindowToLogical.
    float ww = windowWidth > 0.0f ? windowWidth : 1.0f, wh = windowHeight > 0.0f ? windowHeight : 1.0f;
    // A 1080 x 1200 window showing 540 x 960 gets min(2, 1.25) = 1.25: a picture 675 wide with
    // 202.5 left over on each side.
    m_scale = std::min(ww / m_logicalWidth, wh / m_logicalHeight);
    m_offsetX = (ww - m_logicalWidth * m_scale) * 0.5f;
    m_offsetY = (wh - m_logicalHeight * m_scale) * 0.5f;
}

Vec2 Letterbox::WindowToLogical(Vec2 w) const { return {(w.x - m_offsetX) / m_scale, (w.y - m_offsetY) / m_scale}; }

Vec2 Letterbox::LogicalToWindow(Vec2 l) const { return {l.x * m_scale + m_offsetX, l.y * m_scale + m_offsetY}; }

bool Letterbox::ContainsWindowPoint(Vec2 w) const {
    Vec2 l = WindowToLogical(w);
    return l.x >= 0.0f && l.y >= 0.0f && l.x < m_logicalWidth && l.y < m_logicalHeight;
}

Vec2 Letterbox::ClampToScreen(Vec2 l) const {
    return {math::Clamp(l.x, 0.0f, m_logicalWidth), math::Clamp(l.y, 0.0f, m_logicalHeight)};
}

const Letterbox& Letterbox::Active() { return ActiveBox(); }

void Letterbox::SetActive(const Letterbox& letterbox) { ActiveBox() = letterbox; }

} // namespace nudge
