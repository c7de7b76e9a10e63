/*
 * Draws an image in one of four ways: a flat rectangle or a sprite, each either as a rectangle or
 * as a radial fan. Draw first settles the rectangle and colour, then cuts the filled part with
 * FillGeometry and hands the result to the painter. PaintsOpaque answers from the same state
 * without drawing.
 */
#include "engine/ui/image.h"

#include "engine/content/type_registry.h"
#include "engine/render/sprite_base.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/ui_painter.h"

namespace nudge {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>();
    t.Property("sprite", &Image::SetSprite, &Image::Sprite);
    t.Check("sprite", &SpriteBase::CheckSpriteName);
    t.Property("type", &Image::SetType, &Image::Type);
    t.Property("fillMethod", &Image::SetFillMethod, &Image::GetFillMethod);
    t.Property("fillAmount", &Image::SetFillAmount, &Image::FillAmount);
    t.Property("fillFromEnd", &Image::SetFillFromEnd, &Image::FillFromEnd);
    t.Property("fillClockwise", &Image::SetFillClockwise, &Image::FillClockwise);
    t.Property("cornerRadius", &Image::SetCornerRadius, &Image::CornerRadius);
    t.Property("preserveAspect", &Image::SetPreserveAspect, &Image::PreserveAspect);
}
NUDGE_REGISTER_COMPONENT(Image)

void Image::Draw(UiPainter& painter, Color tint) const {
    UiRect rect = CanvasRect();
    Color color = Multiply(GetColor(), tint);
    if (rect.IsEmpty() || color.a <= 0.0f) return;
    const bool flat = m_sprite.empty();
    if (!flat && m_preserveAspect) {
        Vec2 size = painter.SpriteSize(m_sprite);
        if (size.x > 0.0f && size.y > 0.0f) {
            // The smaller ratio makes the whole picture fit: 100 x 50 in a 200 x 200 rectangle
            // gives s = min(2, 4) = 2, so 200 x 100, centred.
            float s = std::min(rect.width / size.x, rect.height / size.y);
            Vec2 c = rect.Center();
            rect = {c.x - size.x * s * 0.5f, c.y - size.y * s * 0.5f, size.x * s, size.y * s};
        }
    }
    const bool filled = m_type == ImageType::Filled;
    if (filled && m_fillAmount <= 0.0f) return;

    // A full radial fill skips the fan and is drawn below as the whole rectangle, where a flat
    // image also gets its rounded corners.
    if (filled && m_fillMethod == FillMethod::Radial360 && m_fillAmount < 1.0f) {
        std::vector<Vec2> fan = FillGeometry::Radial360(rect, m_fillAmount, m_fillClockwise);
        if (flat)
            painter.FillFan(fan, color);
        else
            painter.DrawSpriteFan(m_sprite, rect, fan, color);
        return;
    }
    UiRect part = rect;
    if (filled && m_fillMethod == FillMethod::Horizontal)
        part = FillGeometry::Horizontal(rect, m_fillAmount, m_fillFromEnd);
    if (filled && m_fillMethod == FillMethod::Vertical)
        part = FillGeometry::Vertical(rect, m_fillAmount, m_fillFromEnd);
    if (flat) {
        painter.FillRect(part, color, m_cornerRadius);
        return;
    }
    // The part as fractions of the full rectangle, so a fill crops the picture instead of
    // squeezing it: a quarter filled from the right gives x = 0.75 and width = 0.25.
    UiRect uv{(part.x - rect.x) / rect.width, (part.y - rect.y) / rect.height, part.width / rect.width,
              part.height / rect.height};
    painter.DrawSprite(m_sprite, part, uv, color);
}

bool Image::PaintsOpaque(Color tint, UiRect& rect, float& cornerRadius) const {
    // Sprites and Filled images are turned down whatever their alpha or fill amount.
    if (!m_sprite.empty() || m_type != ImageType::Simple || Multiply(GetColor(), tint).a < 1.0f) return false;
    rect = CanvasRect();
    cornerRadius = m_cornerRadius;
    return !rect.IsEmpty();
}

} // namespace nudge
