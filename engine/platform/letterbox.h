#pragma once
// Fits a logical screen into a window of any size, keeping its aspect: bars above and below
// (letterbox) or left and right (pillarbox). Maps pointer positions both ways. The window gives the
// logical screen its own shape (Screen::FitReference), so its bars are under a pixel wide.

#include "engine/core/math.h"

namespace nudge {

class Letterbox {
public:
    /// A window of windowWidth x windowHeight (pixels or points, as long as pointer positions use
    /// the same unit) showing a logical screen of logicalWidth x logicalHeight.
    Letterbox(float windowWidth = 540.0f, float windowHeight = 960.0f, float logicalWidth = 540.0f,
              float logicalHeight = 960.0f);

    /// Window units per logical pixel (the same on both axes).
    float Scale() const { return m_scale; }
    /// Where the logical screen sits in the window (window units; x, y is its top-left).
    float OffsetX() const { return m_offsetX; }
    float OffsetY() const { return m_offsetY; }
    float ViewWidth() const { return m_logicalWidth * m_scale; }
    float ViewHeight() const { return m_logicalHeight * m_scale; }
    float LogicalWidth() const { return m_logicalWidth; }
    float LogicalHeight() const { return m_logicalHeight; }
    /// Bars left and right of the picture (the window is wider than 9:16).
    bool IsPillarbox() const { return m_offsetX > 0.5f; }
    /// Bars above and below (the window is taller than 9:16).
    bool IsLetterbox() const { return m_offsetY > 0.5f; }

    /// Window position (from the window's top-left, y down) to logical pixels (y down). Points on
    /// the bars map outside 0..logical size; clamp them with ClampToScreen if needed.
    Vec2 WindowToLogical(Vec2 window) const;
    /// Logical pixels to the window position.
    Vec2 LogicalToWindow(Vec2 logical) const;
    /// True when the window position falls on the picture, not on a bar.
    bool ContainsWindowPoint(Vec2 window) const;
    /// Clamps a logical point onto the logical screen.
    Vec2 ClampToScreen(Vec2 logical) const;

    /// The mapping of the window the application shows now (a 1:1 box of 540 x 960 in headless
    /// runs). The window updates it when it is resized.
    static const Letterbox& Active();
    static void SetActive(const Letterbox& letterbox);

private:
    float m_logicalWidth;
    float m_logicalHeight;
    float m_scale = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};

} // namespace nudge
