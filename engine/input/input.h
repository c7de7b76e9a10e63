#pragma once
// Static entry points to the pointer state of the current frame, for behaviours. They read the
// current InputSystem; with none, the pointer is never pressed and sits at (0, 0).
//
// Axis convention: screen positions are logical pixels of the 540 x 960 screen, origin at the
// top-left corner, x to the right, y DOWN (as SDL reports them). World positions are world units,
// y UP. Convert with ScreenToWorld / WorldToScreen, which go through the main camera.

#include "engine/core/math.h"
#include "engine/input/debug_shortcuts.h"

namespace nudge {

class Input {
public:
    /// The primary pointer (left mouse button or first touch) went down in this frame.
    static bool GetPointerDown();
    /// The primary pointer is held (also in the frame it went down).
    static bool GetPointer();
    /// The primary pointer went up in this frame.
    static bool GetPointerUp();
    /// Pointer position in logical screen pixels, y down from the top-left.
    static Vec2 PointerPosition();
    /// The pointer's world point: the origin of the main camera's ray through it.
    static Vec2 PointerWorldPosition();
    /// The key (SDL keycode value) was pressed in this frame.
    static bool GetKeyDown(KeyCode key);
    /// Logical screen pixel (y down) to world point (y up) through the main camera.
    static Vec2 ScreenToWorld(Vec2 screen);
    /// World point (y up) to logical screen pixel (y down) through the main camera.
    static Vec2 WorldToScreen(Vec2 world);
};

} // namespace nudge
