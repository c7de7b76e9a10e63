/*
 * Works each pose out from stored rest values and the absolute time instead of adding to the
 * previous frame, so rounding errors do not build up. Targets whose handle no longer yields an
 * object are skipped.
 */
#include "engine/platform/showcase_animator.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/spline_shape_renderer.h"

namespace nudge {

void ShowcaseAnimator::AddWobble(SplineShapeRenderer* shape, float amplitude, float speed) {
    Wobble w{shape, {}, amplitude, speed};
    // Rest positions are taken once, here; points added to the spline later do not wobble.
    for (const SplinePoint& p : shape->spline.Points()) w.rest.push_back(p.position);
    m_wobbles.push_back(std::move(w));
}

void ShowcaseAnimator::AddSpinner(SceneObject* object, float degreesPerSecond) {
    // The current rotation becomes the base: from 30 degrees at 90 per second, time 2 gives 210.
    m_spinners.push_back(Spinner{object, object->LocalRotation(), degreesPerSecond});
}

void ShowcaseAnimator::AddScroller(LineRenderer* line, float tilesPerSecond) {
    m_scrollers.push_back(Scroller{line, tilesPerSecond});
}

void ShowcaseAnimator::OnUpdate() { Apply(Time::GameTime()); }

void ShowcaseAnimator::Apply(double t) {
    float ft = float(t);
    for (Wobble& w : m_wobbles) {
        SplineShapeRenderer* s = w.shape.Get();
        if (!s) continue;
        for (size_t i = 0; i < w.rest.size(); ++i) {
            Vec2 r = w.rest[i];
            // Neighbouring points are 1.3 radians apart in phase, so the outline ripples instead
            // of swelling as a whole. Each moves along the line from the local origin through its
            // rest position.
            float phase = ft * w.speed + float(i) * 1.3f;
            Vec2 dir = r.Normalized();
            // Soft bodies rely on refused moves keeping the old point; the wobble does too.
            s->spline.SetPosition(int(i), r + dir * (std::sin(phase) * w.amplitude));
        }
    }
    for (Spinner& sp : m_spinners)
        if (SceneObject* o = sp.object.Get()) o->SetLocalRotation(sp.base + sp.speed * ft);
    // The remainder keeps the offset within one tile: 0.5 tiles per second at time 3 gives -0.5,
    // not -1.5.
    for (Scroller& sc : m_scrollers)
        if (LineRenderer* l = sc.line.Get()) l->material.textureOffset.x = -std::fmod(sc.speed * ft, 1.0f);
}

} // namespace nudge
