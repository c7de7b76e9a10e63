#pragma once
// An orthographic camera: it looks at its object's position and shows orthographicSize world
// units above and below the centre. The main camera is driven by the virtual cameras.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace nudge {

class Engine;
template <typename T>
class TypeBuilder;

class Camera : public Component {
public:
    const char* TypeName() const override { return "Camera"; }
    /// Content fields: orthographicSize, backgroundColor.
    static void Describe(TypeBuilder<Camera>& t);

    /// Half the visible height in world units on the 540 x 960 reference screen (usual 5..10); a
    /// taller screen sees more above and below, a wider one more at the sides, at the same scale.
    /// Values below 0.001 are drawn as 0.001.
    float orthographicSize = 5.0f;
    /// Colour the frame is cleared to.
    Color backgroundColor = Color::FromRgba8(135, 206, 235);
    /// Size of the picture in logical pixels (set by the render system; 540 x 960 by default).
    int pixelWidth = 540;
    int pixelHeight = 960;

    /// The first active camera tagged "MainCamera" of the current engine, else its first active
    /// camera; nullptr when there is none.
    static Camera* Main();
    static Camera* FindMain(const Engine& engine);

    /// What this camera sees now: orthographicSize grown to the picture's shape, so the reference
    /// view always fits inside the picture.
    WorldView View() const;
    /// Logical screen pixels (from the top-left, y down) to a world point, and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    /// Visible width in world units.
    float OrthographicWidth() const;
};

} // namespace nudge
