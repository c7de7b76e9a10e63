/*
 * Turns interface calls into render device calls by flipping y against the device's height, which
 * is read again each time. Points flip directly, while rectangles also subtract their own height
 * because their origin moves from the bottom-left corner to the top-left. Sprites are fetched by
 * name from the device's texture cache; one that is not found draws nothing and has size zero.
 */
#include "engine/platform/device_ui_painter.h"

#include "engine/render/font_cache.h"
#include "engine/render/render_device.h"
#include "engine/render/texture_cache.h"

namespace nudge {

namespace {
// With height 960, a rectangle at y 100 that is 50 high gets its top edge at 960 - 100 - 50 = 810.
RectF ToScreenRect(const UiRect& r, float height) { return {r.x, height - r.y - r.height, r.width, r.height}; }
} // namespace

Vec2 DeviceUiPainter::ToScreen(Vec2 c) const { return {c.x, float(m_device.Height()) - c.y}; }

void DeviceUiPainter::SetClip(const UiRect* clip) {
    // Clips replace one another rather than nest, so a null clip leaves drawing unclipped.
    m_device.ResetClips();
    if (clip) m_device.PushClip(ToScreenRect(*clip, float(m_device.Height())));
}

void DeviceUiPainter::FillRect(const UiRect& rect, Color color, float cornerRadius) {
    RectF r = ToScreenRect(rect, float(m_device.Height()));
    if (cornerRadius > 0.0f) m_device.FillRoundedRect(r, cornerRadius, color);
    else m_device.FillRect(r, color);
}

void DeviceUiPainter::FillFan(const std::vector<Vec2>& points, Color color) {
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) pts.push_back(ToScreen(p));
    m_device.FillScreenPolygon(pts, color);
}

void DeviceUiPainter::DrawSprite(const std::string& sprite, const UiRect& rect, const UiRect& uv, Color color) {
    TexturePtr t = m_device.Textures().Sprite(sprite);
    if (!t) return;
    // The source rectangle is in texels: on a texture 64 high, uv y 0.75 with height 0.25 starts
    // at row (1 - 0.75 - 0.25) * 64 = 0, the top quarter of the image.
    float tw = float(t->Width()), th = float(t->Height());
    // uv is y up; texels run y down.
    RectF src{uv.x * tw, (1.0f - uv.y - uv.height) * th, uv.width * tw, uv.height * th};
    m_device.DrawTextureRect(*t, src, ToScreenRect(rect, float(m_device.Height())), color);
}

void DeviceUiPainter::DrawSpriteFan(const std::string& sprite, const UiRect& rect, const std::vector<Vec2>& fan,
                                    Color color) {
    TexturePtr t = m_device.Textures().Sprite(sprite);
    // Fewer than three points make no triangle, and the uv division below needs a rect with a real
    // width and height.
    if (!t || fan.size() < 3 || rect.IsEmpty()) return;
    std::vector<Vec2> pts, uvs;
    std::vector<int> idx;
    for (Vec2 p : fan) {
        pts.push_back(ToScreen(p));
        uvs.push_back({(p.x - rect.x) / rect.width, 1.0f - (p.y - rect.y) / rect.height});
    }
    // Every triangle shares point 0, so the outline must be convex or at least fully visible from
    // its first point. Five points give 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < int(fan.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    m_device.DrawTexturedTriangles(*t, pts, uvs, idx, color);
}

Vec2 DeviceUiPainter::SpriteSize(const std::string& sprite) {
    TexturePtr t = m_device.Textures().Sprite(sprite);
    return t ? Vec2{float(t->Width()), float(t->Height())} : Vec2{};
}

float DeviceUiPainter::MeasureText(std::string_view text, int fontSize, bool bold) {
    return m_device.Fonts().Measure(text, fontSize, bold ? FontWeight::Bold : FontWeight::Regular).x;
}

float DeviceUiPainter::LineHeight(int fontSize) { return m_device.Fonts().Metrics(fontSize).lineSkip; }

void DeviceUiPainter::DrawText(std::string_view text, Vec2 topLeft, int fontSize, bool bold, Color color) {
    TextStyle s;
    s.size = float(fontSize);
    s.color = color;
    s.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    m_device.DrawTextLine(text, ToScreen(topLeft), s);
}

} // namespace nudge
