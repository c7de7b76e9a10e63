/*
 * An adapter without drawing state of its own: clip, textures and fonts belong to the device, so
 * painters sharing a device also share its clip.
 */
#pragma once
// Draws the interface toolkit's calls (canvas pixels, y up) with the render device (screen pixels, y down).

#include "engine/ui/ui_painter.h"

namespace nudge {

class RenderDevice;

class DeviceUiPainter final : public UiPainter {
public:
    // Keeps only a reference, so the device must outlive the painter.
    explicit DeviceUiPainter(RenderDevice& device) : m_device(device) {}

    void SetClip(const UiRect* clip) override;
    void FillRect(const UiRect& rect, Color color, float cornerRadius = 0.0f) override;
    void FillFan(const std::vector<Vec2>& points, Color color) override;
    void DrawSprite(const std::string& sprite, const UiRect& rect, const UiRect& uv, Color color) override;
    void DrawSpriteFan(const std::string& sprite, const UiRect& rect, const std::vector<Vec2>& fan, Color color) override;
    // Size in texels, or zero when the sprite is not found; check before dividing by it.
    Vec2 SpriteSize(const std::string& sprite) override;
    float MeasureText(std::string_view text, int fontSize, bool bold) override;
    float LineHeight(int fontSize) override;
    // topLeft is a canvas point, so it is the corner with the larger y.
    void DrawText(std::string_view text, Vec2 topLeft, int fontSize, bool bold, Color color) override;

private:
    Vec2 ToScreen(Vec2 canvas) const;
    RenderDevice& m_device;
};

} // namespace nudge
