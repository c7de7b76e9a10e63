#pragma once
// A scene with one of every drawable kind (emoji sprites, flat shapes, a wobbling spline shape, a
// masked sprite, a scrolling textured line, world text, interface buttons and a scroll list), used
// by the render tests, the benchmark and docs screenshots.

namespace nudge {

class Engine;

struct ShowcaseOptions {
    /// Extra emoji sprites scattered over the picture (the benchmark uses 300 in all).
    int extraSprites = 0;
    /// Extra wobbling spline shapes and their point counts.
    int extraSplines = 0;
    int extraSplinePoints = 40;
    /// Extra interface elements (buttons and labels) in a grid.
    int extraUiElements = 0;
    /// Build the interface part (drawn once the interface is installed, e.g. by App::Run).
    bool withUi = true;
};

/// Builds the showcase into the engine's current scene (call between frames, e.g. from a scene
/// factory). Everything animates from Time, so a fixed dt gives the same pictures every run.
void BuildShowcaseScene(Engine& engine, const ShowcaseOptions& options = {});

} // namespace nudge
