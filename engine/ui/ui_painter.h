#pragma once
// The drawing calls interface elements need, in canvas pixels (y up). The UI system draws through
// it; the renderer supplies the real one and tests record the calls with a fake.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace nudge {

class UiPainter {
public:
    virtual ~UiPainter() = default;

    /// Limits the following calls to clip (nullptr: no limit).
    virtual void SetClip(const UiRect* clip) = 0;
    /// Solid rectangle; radius > 0 rounds its corners (clamped to half the shorter side).
    virtual void FillRect(const UiRect& rect, Color color, float cornerRadius = 0.0f) = 0;
    /// Solid fan: points[0] is the centre, then the outline in order (star-shaped around the centre).
    virtual void FillFan(const std::vector<Vec2>& points, Color color) = 0;
    /// Draws the part uv (fractions of the picture, y up) of a sprite ("emoji:⭐" or an image path)
    /// stretched over rect, tinted by color.
    virtual void DrawSprite(const std::string& sprite, const UiRect& rect, const UiRect& uv, Color color) = 0;
    /// Draws the part of a sprite over rect that the fan covers (radial fills of pictures).
    virtual void DrawSpriteFan(const std::string& sprite, const UiRect& rect, const std::vector<Vec2>& fan,
                               Color color) = 0;
    /// Size in pixels of a sprite's picture ((0, 0) when it cannot be loaded).
    virtual Vec2 SpriteSize(const std::string& sprite) = 0;
    /// Width in pixels of one line of text at fontSize (pixels of the em square).
    virtual float MeasureText(std::string_view text, int fontSize, bool bold) = 0;
    /// Distance between the tops of two lines at fontSize.
    virtual float LineHeight(int fontSize) = 0;
    /// Text measured by painters with the same non-zero stamp measures the same, so a laid-out
    /// label is reused while its text, size and rectangle stay; 0 (the default) reuses nothing.
    virtual uint64_t MeasureStamp() const { return 0; }
    /// Draws one line of text with its top-left corner at topLeft.
    virtual void DrawText(std::string_view text, Vec2 topLeft, int fontSize, bool bold, Color color) = 0;
    /// An element drawn later in this frame paints rect (corners rounded by cornerRadius, cut to
    /// clip when given) opaque: what is drawn until EndCover may leave the pixels it hides
    /// undrawn. Painters that draw everything ignore it.
    virtual void BeginCover(const UiRect& rect, float cornerRadius, const UiRect* clip) {
        (void)rect, (void)cornerRadius, (void)clip;
    }
    virtual void EndCover() {}
};

} // namespace nudge
