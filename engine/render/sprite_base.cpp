/*
 * Turns a sprite name into either a world-space polygon or a texture, and draws it with the
 * object's transform. Names starting with "shape:" never load a texture; other non-empty names are
 * looked up through the device, and the result is held until the name changes. Size and pivot
 * place both kinds, except the free polygon, whose points are only mirrored and transformed.
 * Checking a name is separate from drawing it: an unknown shape simply draws nothing.
 */
#include "engine/render/sprite_base.h"

#include <cmath>

#include "engine/content/content_assets.h"
#include "engine/content/type_registry.h"
#include "engine/render/image_probe.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_device.h"
#include "engine/render/texture_cache.h"

namespace nudge {

std::string SpriteBase::CheckSpriteName(const std::string& name) {
    if (name.empty()) return {};
    if (name.compare(0, 6, "emoji:") == 0) {
        // Six characters are the bare prefix. Whatever follows it is accepted here without
        // checking that it is an emoji.
        if (name.size() == 6) return "an emoji sprite names its emoji after \"emoji:\" (\"emoji:⭐\")";
        return {};
    }
    if (name.compare(0, 6, "shape:") == 0) {
        const std::string shape = name.substr(6);
        bool known = false;
        // Must list the same names as Shape(): one accepted here but not known there would pass
        // the check and draw nothing.
        for (const char* n : {"circle", "box", "roundedBox", "capsule", "triangle", "polygon"})
            known = known || shape == n;
        if (!known)
            return "unknown shape \"" + name.substr(6) +
                   "\" (shapes: circle, box, roundedBox, capsule, triangle, polygon)";
        return {};
    }
    std::string why;
    if (!ContentAssets::Check(AssetKind::Sprite, name, why))
        return "expected \"emoji:...\", \"shape:...\" or a usable image path, got \"" + name + "\": " + why;
    // The image is probed only once the name has passed as a sprite asset, so a rejected path is
    // never opened here.
    why = ImageProbe::Check(ContentAssets::FullPath(name));
    if (!why.empty()) return "\"" + name + "\": " + why;
    return {};
}

void SpriteBase::Describe(TypeBuilder<SpriteBase>& t) {
    t.Inherit<Renderer>();
    t.Field("sprite", &SpriteBase::sprite);
    t.Check("sprite", &SpriteBase::CheckSpriteName);
    t.Field("size", &SpriteBase::size);
    t.Field("pivot", &SpriteBase::pivot);
    t.Field("flipX", &SpriteBase::flipX);
    t.Field("flipY", &SpriteBase::flipY);
    t.Field("cornerRadius", &SpriteBase::cornerRadius);
    t.Field("polygon", &SpriteBase::polygon);
}

SpriteShape SpriteBase::Shape() const {
    if (sprite.size() < 6 || sprite.compare(0, 6, "shape:") != 0) return SpriteShape::None;
    std::string n = sprite.substr(6);
    if (n == "circle") return SpriteShape::Circle;
    if (n == "box") return SpriteShape::Box;
    if (n == "roundedBox") return SpriteShape::RoundedBox;
    if (n == "capsule") return SpriteShape::Capsule;
    if (n == "triangle") return SpriteShape::Triangle;
    if (n == "polygon") return SpriteShape::Polygon;
    return SpriteShape::None;
}

TexturePtr SpriteBase::Picture(RenderDevice& device) {
    // Shape() also gives None for an unknown shape, so the prefix is tested again to keep such a
    // name from being requested as a picture.
    if (Shape() != SpriteShape::None || sprite.empty() || sprite.compare(0, 6, "shape:") == 0) return nullptr;
    // A null result is not remembered as a failure: the lookup is repeated on each call until it
    // yields a picture.
    if (m_pictureName != sprite || !m_picture) {
        m_pictureName = sprite;
        m_picture = device.Textures().Sprite(sprite);
    }
    return m_picture;
}

void SpriteBase::WorldCorners(Vec2 out[4]) const {
    const SceneObject& o = GetObject();
    // Puts the pivot at the local origin: size (2, 1) with pivot (0.5, 0) spans x from -1 to 1 and
    // y from 0 to 1.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) out[i] = o.TransformPoint(Vec3(local[i])).xy();
}

RectF SpriteBase::ScreenBounds(RenderDevice& device) {
    std::vector<Vec2> pts;
    // Polygon points are independent of size and pivot, so the box corners would not tell their
    // extent.
    if (Shape() == SpriteShape::Polygon) {
        for (Vec2 p : polygon) pts.push_back(GetObject().TransformPoint(Vec3(p)).xy());
    } else {
        Vec2 c[4];
        WorldCorners(c);
        pts.assign(c, c + 4);
    }
    // Feathered edges and linear filtering reach a little beyond the box.
    return ScreenBoxOf(device, pts, 2.0f);
}

void SpriteBase::ShapeOutline(RenderDevice& device, SpriteShape shape, std::vector<Vec2>& out) const {
    out.clear();
    const SceneObject& o = GetObject();
    // Negating local coordinates mirrors about the pivot, not the box centre: with size 2 and
    // pivot 0, a span of 0 to 2 becomes -2 to 0.
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    Vec2 c{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    float hw = size.x * 0.5f, hh = size.y * 0.5f;
    // Enough segments for a smooth edge at the sprite's on-screen size.
    Vec3 ls = o.LossyScale();
    float screenR = std::max(std::fabs(hw * ls.x), std::fabs(hh * ls.y)) * device.PixelsPerUnit();
    // The count follows the larger on-screen radius: 55 pixels gives 50 segments, 4 pixels is
    // raised to 10, and anything past about 107 stays at 96.
    int segs = math::Clamp(int(std::ceil(screenR * 0.9f)), 10, 96);
    auto add = [&](Vec2 local) { out.push_back(o.TransformPoint(Vec3(Vec2{(local.x) * sx, (local.y) * sy})).xy()); };
    auto arc = [&](Vec2 centre, float rx, float ry, float a0, float a1, int n) {
        // Both ends are included, so an arc adds n + 1 points; n must not be zero.
        for (int i = 0; i <= n; ++i) {
            float a = a0 + (a1 - a0) * float(i) / float(n);
            add({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
        }
    };
    switch (shape) {
        case SpriteShape::Circle:
            // Stops short of the full turn, which would repeat the first point.
            for (int i = 0; i < segs; ++i) {
                float a = 2.0f * kPi * float(i) / float(segs);
                add({c.x + std::cos(a) * hw, c.y + std::sin(a) * hh});
            }
            break;
        case SpriteShape::Box:
            add({c.x - hw, c.y - hh});
            add({c.x + hw, c.y - hh});
            add({c.x + hw, c.y + hh});
            add({c.x - hw, c.y + hh});
            break;
        case SpriteShape::RoundedBox: {
            // A radius beyond half the shorter side would push the corner centres past each other:
            // a 1 x 0.2 box cuts 0.15 down to 0.1.
            float r = math::Clamp(cornerRadius, 0.0f, std::min(hw, hh));
            int n = std::max(2, segs / 4);
            // The corners run counter-clockwise from the bottom right. The straight sides are not
            // added; they appear where one arc's end joins the next one's start.
            arc({c.x + hw - r, c.y - hh + r}, r, r, -kPi * 0.5f, 0.0f, n);
            arc({c.x + hw - r, c.y + hh - r}, r, r, 0.0f, kPi * 0.5f, n);
            arc({c.x - hw + r, c.y + hh - r}, r, r, kPi * 0.5f, kPi, n);
            arc({c.x - hw + r, c.y - hh + r}, r, r, kPi, kPi * 1.5f, n);
            break;
        }
        case SpriteShape::Capsule: {
            int n = std::max(4, segs / 2);
            // The shorter half side is the cap radius. A 3 x 1 box gets r = 0.5 with cap centres 1
            // to either side of the middle; equal sides put both centres together and give a
            // circle.
            if (hw >= hh) {
                float r = hh;
                arc({c.x + hw - r, c.y}, r, r, -kPi * 0.5f, kPi * 0.5f, n);
                arc({c.x - hw + r, c.y}, r, r, kPi * 0.5f, kPi * 1.5f, n);
            } else {
                float r = hw;
                arc({c.x, c.y + hh - r}, r, r, 0.0f, kPi, n);
                arc({c.x, c.y - hh + r}, r, r, kPi, 2.0f * kPi, n);
            }
            break;
        }
        case SpriteShape::Triangle:
            add({c.x - hw, c.y - hh});
            add({c.x + hw, c.y - hh});
            add({c.x, c.y + hh});
            break;
        case SpriteShape::Polygon:
            for (Vec2 p : polygon) out.push_back(o.TransformPoint(Vec3(Vec2{p.x * sx, p.y * sy})).xy());
            break;
        case SpriteShape::None: break;
    }
}

void SpriteBase::DrawWith(RenderDevice& device, Color color) {
    SpriteShape shape = Shape();
    if (shape != SpriteShape::None) {
        std::vector<Vec2> pts;
        ShapeOutline(device, shape, pts);
        device.FillPolygon(pts, color);
        return;
    }
    TexturePtr tex = Picture(device);
    // Covers the empty name and unknown shapes as well as a picture that could not be had.
    if (!tex) return;
    const SceneObject& o = GetObject();
    // The device takes position, size and rotation apart, so scale has to be folded into the size
    // here; shapes get it through TransformPoint.
    Vec3 ls = o.LossyScale();
    // A negative size mirrors the picture about the pivot, as flipping does for shapes.
    Vec2 s{size.x * ls.x * (flipX ? -1.0f : 1.0f), size.y * ls.y * (flipY ? -1.0f : 1.0f)};
    // The device's pivot is in image coordinates (y down).
    device.DrawTexture(*tex, o.Position().xy(), s, o.Rotation(), color, FlipMode::None, {pivot.x, 1.0f - pivot.y});
}

} // namespace nudge
