#pragma once
// A surface that fades to a faint copy of itself and back (a colour tween of its spline shape).

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/spline_shape_renderer.h"
#include "engine/tween/tween_handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On any object; targetSprite is the shape that fades.
class FadeSurface : public nudge::Behaviour {
public:
    /// Alpha of the faded colour.
    static constexpr float kFadedAlpha = 0.2f;

    /// The shape whose colour is animated (its fill; the outline keeps the same share of alpha).
    nudge::Handle<nudge::SplineShapeRenderer> targetSprite;
    /// Game seconds of a fade.
    float duration = 1.0f;
    /// The running colour tween (none when idle).
    nudge::TweenHandle fadeTween;
    /// The shape's colour before the first frame, and the same with alpha 0.2.
    nudge::Color ogColor;
    nudge::Color fadeColor;

    /// From the current colour to fadeColor over duration (a running fade is killed first).
    void FadeOut();
    /// From the current colour back to ogColor over duration.
    void FadeIn();
    /// Kills the running fade, if any.
    void ResetTween();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<FadeSurface>& t);
    const char* TypeName() const override { return "FadeSurface"; }

protected:
    void OnStart() override;

private:
    void FadeTo(nudge::Color end);
    float m_outlineAlpha = 1.0f;
};

} // namespace game
