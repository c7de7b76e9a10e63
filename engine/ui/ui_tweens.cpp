/*
 * Builds tweens from getter and setter pairs that hold a Handle instead of a pointer: once the
 * handle is empty, the getter gives a default value and the setter does nothing. The colour tweens
 * and the colour hook share one such pair, made by ColorOf.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_color_hooks.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace nudge {

namespace {

ColorAccess ColorOf(Graphic& graphic) {
    Handle<Graphic> h(&graphic);
    return {[h] { return h ? h->GetColor() : Color{}; },
            [h](Color c) {
                if (Graphic* g = h.Get()) g->SetColor(c);
            },
            graphic.Id()};
}

} // namespace

TweenHandle UiTweens::FillAmount(Image& image, float end, float duration) {
    Handle<Image> h(&image);
    return Tween::TweenFloat(
        h, [h] { return h ? h->FillAmount() : 0.0f; },
        [h](float v) {
            if (Image* i = h.Get()) i->SetFillAmount(v);
        },
        end, duration);
}

TweenHandle UiTweens::GraphicColor(Graphic& graphic, Color end, float duration) {
    ColorAccess a = ColorOf(graphic);
    return Tween::TweenColor(graphic, a.get, a.set, end, duration);
}

TweenHandle UiTweens::GraphicFade(Graphic& graphic, float endAlpha, float duration) {
    // The end colour takes its red, green and blue at the time of the call, so the tween targets a
    // whole colour, not alpha alone.
    return GraphicColor(graphic, graphic.GetColor().WithAlpha(endAlpha), duration);
}

void UiTweens::RegisterColorHook() {
    TweenColorHooks::Register("ui", [](SceneObject& o, ColorAccess& access) {
        Graphic* g = o.GetComponent<Graphic>();
        if (!g) return false;
        access = ColorOf(*g);
        return true;
    });
}

} // namespace nudge
