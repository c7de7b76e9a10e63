/*
 * Fades a spline shape between two colours fixed in OnStart, the shape's own and a faint copy.
 * FadeOut and FadeIn differ only in the end colour given to FadeTo, which starts from whatever
 * colour the shape has now, so a fade can be reversed midway.
 */
#include "game/mechanisms/fade_surface.h"

#include "engine/content/type_registry.h"
#include "engine/tween/tween.h"

namespace game {

void FadeSurface::OnStart() {
    if (nudge::SplineShapeRenderer* r = targetSprite.Get()) {
        ogColor = r->fillColor;
        m_outlineAlpha = r->outlineColor.a;
    }
    fadeColor = ogColor;
    fadeColor.a = kFadedAlpha;
}

void FadeSurface::FadeTo(nudge::Color end) {
    // Two running tweens would both write the fill colour, so the old one goes first.
    ResetTween();
    nudge::SplineShapeRenderer* r = targetSprite.Get();
    if (!r) return;
    nudge::Handle<nudge::SplineShapeRenderer> shape(r);
    // A fully transparent original would make the division below one by zero; 1 takes its place.
    const float fullAlpha = ogColor.a > 0.0f ? ogColor.a : 1.0f;
    const float outlineAlpha = m_outlineAlpha;
    nudge::Handle<FadeSurface> self(this);
    fadeTween = nudge::Tween::TweenColor(
                    shape, [shape] { return shape ? shape->fillColor : nudge::Color{}; },
                    [shape, fullAlpha, outlineAlpha](nudge::Color c) {
                        if (!shape) return;
                        shape->fillColor = c;
                        // With an original fill alpha of 0.8 and outline alpha of 0.4, a fill at
                        // 0.2 gives 0.4 * 0.2 / 0.8 = 0.1.
                        shape->outlineColor.a = outlineAlpha * c.a / fullAlpha;
                    },
                    end, duration)
                    .OnComplete([self] {
                        if (FadeSurface* f = self.Get()) f->fadeTween = nudge::TweenHandle();
                    });
}

void FadeSurface::FadeOut() { FadeTo(fadeColor); }

void FadeSurface::FadeIn() { FadeTo(ogColor); }

void FadeSurface::ResetTween() {
    fadeTween.Kill();
    fadeTween = nudge::TweenHandle();
}

void FadeSurface::Describe(nudge::TypeBuilder<FadeSurface>& t) {
    t.Field("targetSprite", &FadeSurface::targetSprite);
    t.Field("duration", &FadeSurface::duration);
    t.Field("ogColor", &FadeSurface::ogColor);
    t.Field("fadeColor", &FadeSurface::fadeColor);
    t.Operation("FadeIn", &FadeSurface::FadeIn);
    t.Operation("FadeOut", &FadeSurface::FadeOut);
    t.Operation("ResetTween", &FadeSurface::ResetTween);
}

NUDGE_REGISTER_COMPONENT(FadeSurface)

} // namespace game
