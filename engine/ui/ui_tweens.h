#pragma once
// Tweens of interface values (image fill, graphic colour and alpha), and the colour hook that
// lets authored colour and fade animations find an interface graphic's colour.

#include "engine/tween/tween_handle.h"

namespace nudge {

class Graphic;
class Image;

class UiTweens {
public:
    /// Fills an image to an amount in [0, 1].
    static TweenHandle FillAmount(Image& image, float end, float duration);
    /// Tints a graphic (image or label) to a colour.
    static TweenHandle GraphicColor(Graphic& graphic, Color end, float duration);
    /// Fades a graphic's alpha.
    static TweenHandle GraphicFade(Graphic& graphic, float endAlpha, float duration);
    /// Registers the colour hook for interface graphics (RegisterUiTypes does it).
    static void RegisterColorHook();
};

} // namespace nudge
