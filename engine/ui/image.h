#pragma once
// A coloured rectangle or picture: flat (no sprite), an emoji glyph ("emoji:⭐") or an image file,
// optionally with rounded corners, kept aspect, or partly filled (loading bars, radial timers).

#include <string>

#include "engine/content/enum_table.h"
#include "engine/ui/graphic.h"

namespace nudge {

/// How the picture covers the rectangle. Only Filled uses the fill amount.
enum class ImageType : int { Simple = 0, Filled = 3 };
NUDGE_ENUM_TABLE(ImageType, {"Simple", ImageType::Simple}, {"Filled", ImageType::Filled})
/// Which way a Filled image grows with its fill amount.
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 4 };
NUDGE_ENUM_TABLE(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360})

class Image : public Graphic {
public:
    const char* TypeName() const override { return "Image"; }
    static void Describe(TypeBuilder<Image>& t);

    /// "emoji:<glyph>", an image path relative to the content folder, or "" for a flat rectangle.
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType t) { m_type = t; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    /// Visible fraction 0..1 of a Filled image (clamped).
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = math::Clamp01(amount); }
    /// Horizontal/vertical fills grow from the right/top edge instead of the left/bottom one.
    bool FillFromEnd() const { return m_fillFromEnd; }
    void SetFillFromEnd(bool on) { m_fillFromEnd = on; }
    /// Radial fills sweep clockwise from the top (false: counter-clockwise).
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }
    /// Corner radius in pixels of a flat image (0: square corners).
    float CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float r) { m_cornerRadius = r < 0.0f ? 0.0f : r; }
    /// Fits the picture inside the rectangle keeping its width/height ratio.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    void Draw(UiPainter& painter, Color tint) const override;
    /// A flat, whole, opaque image paints its rectangle.
    bool PaintsOpaque(Color tint, UiRect& rect, float& cornerRadius) const override;

private:
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    bool m_fillFromEnd = false;
    bool m_fillClockwise = true;
    float m_cornerRadius = 0.0f;
    bool m_preserveAspect = false;
};

} // namespace nudge
