#pragma once
// Conversion between the logical screen and the world, for code that stands in for the main
// camera (tests, tools); the input uses the render's Camera by default. Screen points are logical pixels of the 540 x 960 portrait screen, origin at the top-left,
// x right, y DOWN (as SDL reports them); world points are world units with y UP.

#include "engine/core/math.h"

namespace nudge {

/// Width and height of the logical screen in pixels (portrait).
constexpr int kLogicalScreenWidth = 540;
constexpr int kLogicalScreenHeight = 960;

class ScreenMapping {
public:
    virtual ~ScreenMapping() = default;
    /// World point seen at a logical screen pixel (y down). With the game's orthographic camera
    /// this is the origin of the camera ray through that pixel.
    virtual Vec2 ScreenToWorld(Vec2 screen) const = 0;
    /// Logical screen pixel (y down) at which a world point appears.
    virtual Vec2 WorldToScreen(Vec2 world) const = 0;
};

/// The plain orthographic view (the same mapping a Camera makes): a world point at the screen centre
/// and half the visible height in world units. The input's fallback when no camera exists.
class OrthographicMapping final : public ScreenMapping {
public:
    /// center: world point at the screen centre; orthographicSize: half the visible height in world
    /// units (5 shows 10 units over the 960 pixels, 96 pixels per unit).
    OrthographicMapping(Vec2 center = {}, float orthographicSize = 5.0f, int screenWidth = kLogicalScreenWidth,
                        int screenHeight = kLogicalScreenHeight)
        : m_center(center),
          m_size(orthographicSize > 1e-6f ? orthographicSize : 1e-6f),
          m_width(float(screenWidth)),
          m_height(float(screenHeight)) {}

    Vec2 ScreenToWorld(Vec2 screen) const override {
        float unitsPerPixel = 2.0f * m_size / m_height;
        return {m_center.x + (screen.x - 0.5f * m_width) * unitsPerPixel,
                m_center.y - (screen.y - 0.5f * m_height) * unitsPerPixel};
    }
    Vec2 WorldToScreen(Vec2 world) const override {
        float pixelsPerUnit = m_height / (2.0f * m_size);
        return {0.5f * m_width + (world.x - m_center.x) * pixelsPerUnit,
                0.5f * m_height - (world.y - m_center.y) * pixelsPerUnit};
    }

    Vec2 Center() const { return m_center; }
    float OrthographicSize() const { return m_size; }

private:
    Vec2 m_center;
    float m_size;
    float m_width;
    float m_height;
};

} // namespace nudge
