/*
 * Turns canvas coordinates into device pixels with two scale factors fixed at construction, then
 * hands each draw call to the device. Measurements run the other way: text is measured at its
 * screen size and the result divided back into canvas units, so layout and drawing agree. The
 * painter keeps at most one clip of its own on the device, which SetClip replaces and the
 * destructor removes.
 */
#include "engine/ui/render_ui_painter.h"

#include <cmath>
#include <cstring>

#include "engine/render/render_device.h"
#include "engine/render/texture_cache.h"

namespace nudge {

RenderUiPainter::RenderUiPainter(RenderDevice& device, Vec2 canvasSize) : m_device(device), m_canvasSize(canvasSize) {
    // A 1920 pixel wide device with a 1280 wide canvas gives 1.5. An empty canvas falls back to 1
    // instead of dividing by zero.
    m_sx = canvasSize.x > 0.0f ? float(device.Width()) / canvasSize.x : 1.0f;
    m_sy = canvasSize.y > 0.0f ? float(device.Height()) / canvasSize.y : 1.0f;
}

RenderUiPainter::~RenderUiPainter() {
    // Leaves the device's clip stack balanced when the painter goes away with a clip still set.
    if (m_clipPushed) m_device.PopClip();
}

Vec2 RenderUiPainter::ToScreen(Vec2 p) const { return {p.x * m_sx, (m_canvasSize.y - p.y) * m_sy}; }

RenderUiPainter::ScreenRect RenderUiPainter::ToScreenRect(const UiRect& r) const {
    // The flip in y makes the upper edge the origin. On a canvas 720 high at scale 1.5, a
    // rectangle at y 100 with height 50 starts at (720 - 150) * 1.5 = 855 on screen and is 75
    // high.
    Vec2 topLeft = ToScreen({r.x, r.YMax()});
    return {topLeft.x, topLeft.y, r.width * m_sx, r.height * m_sy};
}

// Font size follows the vertical scale alone; the functions that measure and draw text must all
// use it to stay in step.
float RenderUiPainter::FontPixels(int fontSize) const { return float(fontSize) * m_sy; }

void RenderUiPainter::SetClip(const UiRect* clip) {
    // A new clip replaces the old one rather than nesting in it, so a caller with nested masks has
    // to pass their intersection. Null just removes the clip.
    if (m_clipPushed) {
        m_device.PopClip();
        m_clipPushed = false;
    }
    if (!clip) return;
    ScreenRect s = ToScreenRect(*clip);
    m_device.PushClip(RectF{s.x, s.y, s.w, s.h});
    m_clipPushed = true;
}

void RenderUiPainter::FillRect(const UiRect& rect, Color color, float cornerRadius) {
    ScreenRect s = ToScreenRect(rect);
    RectF r{s.x, s.y, s.w, s.h};
    // One radius serves both axes, so the smaller scale is used when they differ.
    if (cornerRadius > 0.0f)
        m_device.FillRoundedRect(r, cornerRadius * std::min(m_sx, m_sy), color);
    else
        m_device.FillRect(r, color);
}

void RenderUiPainter::FillFan(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    std::vector<Vec2> screen;
    screen.reserve(points.size());
    for (Vec2 p : points) screen.push_back(ToScreen(p));
    m_device.FillPolygon(screen, color);
}

void RenderUiPainter::DrawSprite(const std::string& sprite, const UiRect& rect, const UiRect& uv, Color color) {
    TexturePtr tex = m_device.Textures().Sprite(sprite);
    // A sprite that yields no texture draws nothing.
    if (!tex) return;
    ScreenRect s = ToScreenRect(rect);
    RectF dest{s.x, s.y, s.w, s.h};
    if (uv == UiRect{0.0f, 0.0f, 1.0f, 1.0f}) {
        m_device.DrawTexture(*tex, dest, color);
        return;
    }
    // uv is measured from the picture's bottom; texels count from its top.
    float tw = float(tex->Width()), th = float(tex->Height());
    // For the top quarter of a 64 texel high picture, uv.y is 0.75 and the height 0.25, which
    // gives a source top of 0 and a height of 16.
    RectF src{uv.x * tw, (1.0f - uv.y - uv.height) * th, uv.width * tw, uv.height * th};
    m_device.DrawTextureRect(*tex, src, dest, color);
}

void RenderUiPainter::DrawSpriteFan(const std::string& sprite, const UiRect& rect, const std::vector<Vec2>& fan,
                                    Color color) {
    TexturePtr tex = m_device.Textures().Sprite(sprite);
    if (!tex || fan.size() < 3 || rect.IsEmpty()) return;
    std::vector<Vec2> points;
    points.reserve(fan.size());
    for (Vec2 p : fan) points.push_back(ToScreen(p));
    ScreenRect s = ToScreenRect(rect);
    m_device.DrawTexturePolygon(*tex, RectF{s.x, s.y, s.w, s.h}, points, color);
}

Vec2 RenderUiPainter::SpriteSize(const std::string& sprite) {
    TexturePtr tex = m_device.Textures().Sprite(sprite);
    return tex ? Vec2{float(tex->Width()), float(tex->Height())} : Vec2{};
}

float RenderUiPainter::MeasureText(std::string_view text, int fontSize, bool bold) {
    TextStyle style;
    style.size = FontPixels(fontSize);
    style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    // The device answers in screen pixels, so the width goes back through the horizontal scale
    // although the font was sized by the vertical one.
    return m_device.MeasureText(text, style).x / m_sx;
}

float RenderUiPainter::LineHeight(int fontSize) {
    TextStyle style;
    style.size = FontPixels(fontSize);
    float skip = m_device.Metrics(style).lineSkip;
    // Without a usable line skip from the device the height is 1.2 times the font size, 24 for
    // size 20.
    return skip > 0.0f ? skip / m_sy : float(fontSize) * 1.2f;
}

void RenderUiPainter::DrawText(std::string_view text, Vec2 topLeft, int fontSize, bool bold, Color color) {
    TextStyle style;
    style.size = FontPixels(fontSize);
    style.color = color;
    style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    m_device.DrawTextLine(text, ToScreen(topLeft), style, {0.0f, 0.0f});
}

} // namespace nudge

namespace nudge {

void RenderUiPainter::BeginCover(const UiRect& rect, float cornerRadius, const UiRect* clip) {
    ScreenRect s = ToScreenRect(rect);
    // The radius FillRect rounds the corners with. The rounded rectangle holds the band between
    // its corners' centres at full width, and the one at full height: the larger is taken.
    float r = math::Clamp(cornerRadius * std::min(m_sx, m_sy), 0.0f, std::min(s.w, s.h) * 0.5f);
    float x0 = s.x, y0 = s.y, x1 = s.x + s.w, y1 = s.y + s.h;
    // Trimming the longer axis loses the least area: 200 by 100 with r at 20 keeps 160 * 100 =
    // 16000, against 200 * 60 = 12000 the other way.
    if (s.w <= s.h) {
        y0 += r;
        y1 -= r;
    } else {
        x0 += r;
        x1 -= r;
    }
    if (clip) {
        ScreenRect c = ToScreenRect(*clip);
        x0 = std::max(x0, c.x);
        y0 = std::max(y0, c.y);
        x1 = std::min(x1, c.x + c.w);
        y1 = std::min(y1, c.y + c.h);
    }
    // Only pixels a whole pixel inside the edges: the outline's arcs and its edge smoothing stay
    // drawn as they are.
    auto in = [](float v) { return int(math::Clamp(std::ceil(v + 1.0f), -1e9f, 1e9f)); };
    // A left edge at 10.2 becomes 12 and a right edge at 50.7 becomes 49. Clamping comes before
    // the cast because converting a float beyond the range of int is undefined.
    auto out = [](float v) { return int(math::Clamp(std::floor(v - 1.0f), -1e9f, 1e9f)); };
    SoftRasterizer::Clip px{in(x0), in(y0), out(x1), out(y1)};
    // Small or fully clipped rectangles can leave nothing after the inset, and then no cover is
    // begun.
    if (px.x1 > px.x0 && px.y1 > px.y0) m_device.BeginCover(px);
}

void RenderUiPainter::EndCover() { m_device.EndCover(); }

uint64_t RenderUiPainter::MeasureStamp() const {
    // The device's text measures, and this painter's canvas-to-screen scale.
    uint32_t sy = 0;
    std::memcpy(&sy, &m_sy, sizeof sy);
    // Multiplying by an odd constant maps different scale bits to different 64-bit values, so for
    // the same device stamp a changed vertical scale always changes the result.
    return m_device.MeasureStamp() ^ (uint64_t(sy) * 0x9E3779B97F4A7C15ull);
}

} // namespace nudge
