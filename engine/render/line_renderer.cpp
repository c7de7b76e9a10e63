/*
 * Draws a line through points, flat or textured. WorldPoints turns the positions into world units
 * for both ScreenBounds and Draw, so the two work from the same points. Draw sends them to the
 * device as a polyline in one colour or, when the material names a sprite that loads, to
 * DrawTextured, which builds a strip of quads cut wherever the texture repeats. The points go out
 * in world units, so the device has to be in world space by then.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/sprite_base.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_device.h"
#include "engine/render/tessellator.h"
#include "engine/render/texture_cache.h"

namespace nudge {

namespace {
// Most quads one textured line may produce (very short tiles on a long line).
constexpr int kMaxPieces = 4096;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

void Material::Describe(TypeBuilder<Material>& t) {
    t.Field("texture", &Material::texture);
    t.Check("texture", &SpriteBase::CheckSpriteName);
    t.Field("textureOffset", &Material::textureOffset);
    t.Field("textureScale", &Material::textureScale);
    t.Field("color", &Material::color);
}
NUDGE_REGISTER_RECORD(Material)

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Inherit<Renderer>();
    t.Field("positions", &LineRenderer::positions);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("width", &LineRenderer::width);
    t.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    t.Field("color", &LineRenderer::color);
    t.Field("loop", &LineRenderer::loop);
    t.Field("material", &LineRenderer::material);
    t.Field("textureMode", &LineRenderer::textureMode);
}
NUDGE_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::SetPositionCount(int count) { positions.resize(size_t(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < int(positions.size())) positions[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < int(positions.size()) ? positions[size_t(index)] : Vec3{};
}

// The z value is dropped after the object's transform, not before, so it can still take part in
// it.
std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(useWorldSpace ? p.xy() : GetObject().TransformPoint(p).xy());
    return out;
}

RectF LineRenderer::ScreenBounds(RenderDevice& device) {
    std::vector<Vec2> pts = WorldPoints();
    // Padded by the drawn width plus 2 pixels: width 0.1 at 100 pixels per unit gives 12.
    return ScreenBoxOf(device, pts, std::fabs(width * widthMultiplier) * device.PixelsPerUnit() + 2.0f);
}

void LineRenderer::Draw(RenderDevice& device) {
    std::vector<Vec2> pts = WorldPoints();
    if (pts.size() < 2) return;
    float w = width * widthMultiplier;
    if (w <= 0.0f) return;
    Color tint = Multiply(color, material.color);
    if (material.texture.empty()) {
        device.DrawPolyline(pts, w, tint, loop);
        return;
    }
    // Looked up again when the name changes, and at each draw while the sprite is missing.
    if (m_textureName != material.texture || !m_texture) {
        m_textureName = material.texture;
        m_texture = device.Textures().Sprite(material.texture);
    }
    if (!m_texture) {
        device.DrawPolyline(pts, w, tint, loop);
        return;
    }
    // The closing segment becomes a real one, with a length and a share of the texture;
    // DrawTextured then treats the line as open.
    if (loop) pts.push_back(pts.front());
    DrawTextured(device, *m_texture, pts, w);
}

void LineRenderer::DrawTextured(RenderDevice& device, const Texture& texture, const std::vector<Vec2>& pts, float w) {
    std::vector<Vec2> offs;
    Tessellator::StrokeOffsets(pts, false, offs);
    size_t n = pts.size();
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    float total = along.back();
    if (total <= 1e-6f) return;
    float scale = material.textureScale.x != 0.0f ? material.textureScale.x : 1.0f;
    float aspect = float(texture.Width()) / float(std::max(1, texture.Height()));
    // Stretch with total 10 and scale 2 gives a tile of 5, so two copies; Tile with w 0.5 and a
    // 64x32 texture gives 1 world unit per copy.
    float tile = textureMode == LineTextureMode::Stretch ? total / scale : w * aspect / scale;
    if (tile <= 1e-6f) return;
    auto uAt = [&](float s) { return s / tile + material.textureOffset.x; };

    std::vector<Vec2> vp, uv;
    std::vector<int> idx;
    float hw = w * 0.5f;
    int pieces = 0;
    for (size_t i = 0; i + 1 < n && pieces < kMaxPieces; ++i) {
        float s0 = along[i], s1 = along[i + 1];
        // Without length u0 equals u1, and the cuts below divide by their difference.
        if (s1 - s0 <= 1e-6f) continue;
        float u0 = uAt(s0), u1 = uAt(s1);
        float lo = std::min(u0, u1), hi = std::max(u0, u1);
        // Cut the segment where the texture repeats: SDL texture coordinates stay in 0..1.
        std::vector<float> cuts{0.0f};
        // From u 0.5 to 2.25 the cuts fall at u 1 and 2, t about 0.286 and 0.857. Starting past
        // floor(lo) and stopping before hi leaves no empty piece when an end is a whole number.
        for (float k = std::floor(lo) + 1.0f; k < hi && int(cuts.size()) < kMaxPieces; k += 1.0f)
            cuts.push_back((k - u0) / (u1 - u0));
        cuts.push_back(1.0f);
        std::sort(cuts.begin(), cuts.end());
        for (size_t c = 0; c + 1 < cuts.size() && pieces < kMaxPieces; ++c, ++pieces) {
            float t0 = cuts[c], t1 = cuts[c + 1];
            float ua = u0 + (u1 - u0) * t0, ub = u0 + (u1 - u0) * t1;
            // Taken at the middle of the piece: u 1..2 has middle 1.5 and becomes 0..1, while
            // flooring each end alone would turn the 2 into 0.
            float base = std::floor((ua + ub) * 0.5f);
            ua -= base;
            ub -= base;
            Vec2 a = Vec2::Lerp(pts[i], pts[i + 1], t0), b = Vec2::Lerp(pts[i], pts[i + 1], t1);
            // Both segments at a joint use the same offset there, so their quads share corners.
            Vec2 oa = Vec2::Lerp(offs[i], offs[i + 1], t0) * hw, ob = Vec2::Lerp(offs[i], offs[i + 1], t1) * hw;
            int v = int(vp.size());
            vp.insert(vp.end(), {a + oa, b + ob, b - ob, a - oa});
            uv.insert(uv.end(), {{ua, 0.0f}, {ub, 0.0f}, {ub, 1.0f}, {ua, 1.0f}});
            idx.insert(idx.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
    }
    device.DrawTexturedTriangles(texture, vp, uv, idx, Multiply(color, material.color));
}

} // namespace nudge
