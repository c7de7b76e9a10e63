#pragma once
// Tweens of the render components' values (camera zoom, sprite, line and text colours), and the
// colour hook that lets authored colour and fade animations find a renderer's colour.

#include "engine/tween/tween_handle.h"

namespace nudge {

class VirtualCamera;
class SpriteRenderer;

class RenderTweens {
public:
    /// Zooms a virtual camera to an orthographic size (half the visible height, world units).
    static TweenHandle OrthographicSize(VirtualCamera& camera, float end, float duration);
    /// Tints a sprite to a colour.
    static TweenHandle SpriteColor(SpriteRenderer& sprite, Color end, float duration);
    /// Fades a sprite's alpha.
    static TweenHandle SpriteFade(SpriteRenderer& sprite, float endAlpha, float duration);
    /// Registers the colour hook for sprites, lines and world text (RegisterRenderTypes does it).
    static void RegisterColorHook();
};

} // namespace nudge
