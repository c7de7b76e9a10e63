#pragma once
// Puts the interface into a running engine: the event system fed by pointer input every frame, canvases
// drawn as a screen overlay after the world, and screen points of interface objects for scripted taps.

namespace nudge {

class Engine;
class RenderSystem;
class InputSystem;
class UiEventSystem;
class UiSystem;

class UiSetup {
public:
    /// Overlay order of the interface among the render system's overlays (lower draws first).
    static constexpr int kOverlayOrder = 100;

    /// Adds the UI systems when missing and connects them to render and input (either may be
    /// nullptr: headless runs without drawing, tests without input). Add the input system to
    /// the engine before calling this, so the pointer is read before the interface sees it.
    /// Calling it again re-wires input but never adds a second overlay. Pass no render system
    /// when another overlay already draws the UI system.
    static void Install(Engine& engine, RenderSystem* render, InputSystem* input);
    /// The engine's event system (nullptr before Install).
    static UiEventSystem* Events(const Engine& engine);
};

} // namespace nudge
