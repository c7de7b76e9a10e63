/*
 * Builds tweens of colours and orthographic size from getter and setter closures. Each closure
 * holds a handle, not a reference, and resolves it on every call, so a missing component reads as
 * a default value and ignores writes. The sprite tweens and the colour hook share one accessor
 * builder.
 */
#include "engine/render/render_tweens.h"

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_color_hooks.h"

namespace nudge {

namespace {

// Read and write a component's public colour field through its handle, so a tween outliving the
// component (it never does: the component is its target) would touch nothing.
template <typename T>
ColorAccess ColorOf(T& component) {
    Handle<T> h(&component);
    return {[h] { return h ? h->color : Color{}; },
            [h](Color c) {
                if (T* t = h.Get()) t->color = c;
            },
            component.Id()};
}

} // namespace

TweenHandle RenderTweens::OrthographicSize(VirtualCamera& camera, float end, float duration) {
    Handle<VirtualCamera> h(&camera);
    return Tween::TweenFloat(
        h, [h] { return h ? h->orthographicSize : 0.0f; },
        [h](float v) {
            if (VirtualCamera* c = h.Get()) c->orthographicSize = v;
        },
        end, duration);
}

TweenHandle RenderTweens::SpriteColor(SpriteRenderer& sprite, Color end, float duration) {
    ColorAccess a = ColorOf(sprite);
    return Tween::TweenColor(sprite, a.get, a.set, end, duration);
}

TweenHandle RenderTweens::SpriteFade(SpriteRenderer& sprite, float endAlpha, float duration) {
    // The end colour is fixed at this call: a sprite at (1, 0, 0, 1) faded to 0.25 heads for (1,
    // 0, 0, 0.25). The setter writes the whole colour, so changes made to red, green or blue
    // meanwhile are overwritten.
    return SpriteColor(sprite, sprite.color.WithAlpha(endAlpha), duration);
}

void RenderTweens::RegisterColorHook() {
    // The first match wins, in the order sprite, line, text; on false, access is left as it was.
    TweenColorHooks::Register("render", [](SceneObject& o, ColorAccess& access) {
        if (auto* s = o.GetComponent<SpriteRenderer>())
            access = ColorOf(*s);
        else if (auto* l = o.GetComponent<LineRenderer>())
            access = ColorOf(*l);
        else if (auto* t = o.GetComponent<TextMesh>())
            access = ColorOf(*t);
        else
            return false;
        return true;
    });
}

} // namespace nudge
