#pragma once
// The interface painter over the render device: maps canvas pixels (y up) to the
// device's logical screen (y down) and draws rectangles, fans, sprites and text lines there.

#include "engine/ui/canvas.h"
#include "engine/ui/ui_painter.h"

namespace nudge {

class RenderDevice;

class RenderUiPainter : public UiPainter {
public:
    /// canvasSize: the canvas the elements lay out in (the reference grown to the screen's shape).
    explicit RenderUiPainter(RenderDevice& device, Vec2 canvasSize = Canvas::ScreenSize());
    ~RenderUiPainter() override;

    /// Canvas point to device screen pixels.
    Vec2 ToScreen(Vec2 canvasPoint) const;

    void SetClip(const UiRect* clip) override;
    void FillRect(const UiRect& rect, Color color, float cornerRadius) override;
    void FillFan(const std::vector<Vec2>& points, Color color) override;
    void DrawSprite(const std::string& sprite, const UiRect& rect, const UiRect& uv, Color color) override;
    void DrawSpriteFan(const std::string& sprite, const UiRect& rect, const std::vector<Vec2>& fan,
                       Color color) override;
    Vec2 SpriteSize(const std::string& sprite) override;
    float MeasureText(std::string_view text, int fontSize, bool bold) override;
    float LineHeight(int fontSize) override;
    void DrawText(std::string_view text, Vec2 topLeft, int fontSize, bool bold, Color color) override;
    uint64_t MeasureStamp() const override;
    void BeginCover(const UiRect& rect, float cornerRadius, const UiRect* clip) override;
    void EndCover() override;

private:
    struct ScreenRect {
        float x, y, w, h;
    };
    ScreenRect ToScreenRect(const UiRect& r) const;
    float FontPixels(int fontSize) const;

    RenderDevice& m_device;
    Vec2 m_canvasSize;
    float m_sx = 1.0f;
    float m_sy = 1.0f;
    bool m_clipPushed = false;
};

} // namespace nudge
