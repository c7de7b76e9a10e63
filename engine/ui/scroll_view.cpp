/*
 * Scrolls by moving the content's anchored position; the scroll offset is not stored but measured
 * from the two layout rectangles each time. A drag sets the offset directly from the pointer,
 * while Step, run once per late update, estimates the speed of the drag and after release turns it
 * into a fling or a spring back. BeginDrag has to come first, as Drag and EndDrag do nothing
 * without it. Offset 0 shows the top of the content and grows as the content moves up.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout.h"

namespace nudge {

namespace {

// Critically damped approach of current to target (seconds ~ smoothTime); velocity is kept between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps a zero smoothing time from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never pass the target.
    if ((target - current > 0.0f) == (out > target)) {
        // Falling from 100 towards 0, both comparisons are false once out is 0 or less, so the
        // value lands on the target and stops.
        out = target;
        velocity = 0.0f;
    }
    return out;
}

} // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::m_content);
    t.Field("viewport", &ScrollView::m_viewport);
    t.Property("movementType", &ScrollView::SetMovementType, &ScrollView::MovementType);
    t.Property("elasticity", &ScrollView::SetElasticity, &ScrollView::Elasticity);
    t.Property("inertia", &ScrollView::SetInertia, &ScrollView::Inertia);
    t.Property("decelerationRate", &ScrollView::SetDecelerationRate, &ScrollView::DecelerationRate);
    t.Property("verticalNormalizedPosition", &ScrollView::SetVerticalNormalizedPosition,
               &ScrollView::VerticalNormalizedPosition);
    t.Operation("RebuildLayout", &ScrollView::RebuildLayout);
    t.Operation("StopMovement", &ScrollView::StopMovement);
}
NUDGE_REGISTER_COMPONENT(ScrollView)

void ScrollView::OnCreate() { EnsureMask(); }

void ScrollView::SetViewport(Handle<RectTransform> v) {
    m_viewport = v;
    // Before the component is awake the mask is left to OnCreate.
    if (IsAwake()) EnsureMask();
}

void ScrollView::EnsureMask() {
    RectTransform* vp = ViewportRect();
    // Adds a mask only where none exists, so repeated calls are harmless.
    if (vp && !vp->GetObject().GetComponent<RectMask>()) vp->GetObject().AddComponent<RectMask>();
}

void ScrollView::OnDisable() {
    // Drag events still arriving after this are ignored until the next BeginDrag.
    m_dragging = false;
    m_velocity = 0.0f;
}

RectTransform* ScrollView::ViewportRect() const {
    if (auto* v = m_viewport.Get()) return v;
    // The registry reads defaults from an unattached instance: no object, no rect.
    return IsAttached() ? GetObject().GetComponent<RectTransform>() : nullptr;
}

float ScrollView::ScrollableHeight() const {
    auto* c = m_content.Get();
    auto* v = ViewportRect();
    if (!c || !v) return 0.0f;
    // Content shorter than the viewport gives 0, not a negative range.
    return std::max(0.0f, c->LayoutRect().height - v->LayoutRect().height);
}

float ScrollView::Offset() const {
    auto* c = m_content.Get();
    auto* v = ViewportRect();
    if (!c || !v) return 0.0f;
    // With the content's top at 650 and the viewport's at 500 the offset is 150.
    return c->LayoutRect().YMax() - v->LayoutRect().YMax();
}

void ScrollView::SetOffset(float offset) {
    auto* c = m_content.Get();
    if (!c) return;
    Vec2 p = c->AnchoredPosition();
    // Adds only the difference, which works for any anchors and pivot because the layout rectangle
    // moves one for one with the anchored position.
    p.y += offset - Offset();
    c->SetAnchoredPosition(p);
}

// Signed distance past the nearest end, 0 inside the range. For a range of 300, -20 gives -20, 150
// gives 0 and 320 gives 20.
float ScrollView::Overshoot(float offset) const {
    if (offset < 0.0f) return offset;
    float range = ScrollableHeight();
    return offset > range ? offset - range : 0.0f;
}

float ScrollView::RubberBand(float overshoot) const {
    auto* v = ViewportRect();
    float view = v ? std::max(1.0f, v->LayoutRect().height) : 1.0f;
    // Resistance grows with the pull and the result never reaches the viewport's height: in a view
    // 400 high, a pull of 100 past the end shows as about 48.
    return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / view + 1.0f)) * view * math::Sign(overshoot);
}

float ScrollView::VerticalNormalizedPosition() const {
    float range = ScrollableHeight();
    // Content that fits counts as being at the top, 1, unless it has been pushed up. This also
    // avoids dividing by zero.
    if (range <= 0.0f) return Offset() > 0.0f ? 0.0f : 1.0f;
    return 1.0f - Offset() / range;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetOffset((1.0f - math::Clamp01(value)) * ScrollableHeight());
    // Stops a running fling from carrying the content away from the new position, and keeps the
    // jump out of the next speed estimate.
    m_velocity = 0.0f;
    m_springVelocity = 0.0f;
    m_lastFrameOffset = Offset();
}

void ScrollView::RebuildLayout() {
    auto* c = m_content.Get();
    if (!c) return;
    if (auto* layout = c->GetObject().GetComponent<VerticalLayout>(); layout && layout->Enabled()) layout->Apply();
}

void ScrollView::BeginDrag(Vec2 point) {
    if (!m_content) return;
    m_dragging = true;
    m_velocity = 0.0f;
    m_springVelocity = 0.0f;
    m_dragStartPointer = point.y;
    m_dragStartOffset = Offset();
    // Starts the speed estimate from rest at the current position.
    m_lastFrameOffset = m_dragStartOffset;
}

void ScrollView::Drag(Vec2 point) {
    if (!m_dragging) return;
    auto* v = ViewportRect();
    float scale = v ? v->CanvasScale().y : 1.0f;
    // Pointer movement is in scaled canvas pixels and the offset in unscaled layout pixels, so at
    // scale 2 a move of 50 scrolls 25. Measuring from the start of the drag keeps the rubber band
    // from being applied on top of itself.
    float offset = m_dragStartOffset + (point.y - m_dragStartPointer) / std::max(1e-4f, scale);
    float over = Overshoot(offset);
    // Any movement type other than the two below lets the content go past the ends freely.
    if (over != 0.0f) {
        if (m_movementType == ScrollMovement::Clamped)
            offset -= over;
        else if (m_movementType == ScrollMovement::Elastic)
            offset = offset - over + RubberBand(over);
    }
    SetOffset(offset);
}

void ScrollView::EndDrag(Vec2 point) {
    if (!m_dragging) return;
    // Applies the last pointer position before letting go; with inertia on, the speed gathered by
    // Step remains for the fling.
    Drag(point);
    m_dragging = false;
    if (!m_inertia) m_velocity = 0.0f;
}

void ScrollView::OnLateUpdate() { Step(Time::UnscaledDeltaTime()); }

void ScrollView::Step(float dt) {
    // The drag branch divides by dt, so a paused or empty frame must leave here.
    if (!m_content || dt <= 0.0f) return;
    float offset = Offset();
    if (m_dragging) {
        // Track how fast the finger moves the content, smoothed over a few frames.
        float frameVelocity = (offset - m_lastFrameOffset) / dt;
        // A frame of 0.02 s moves the estimate 20% of the way to the latest speed, so one jerky
        // frame does not decide the fling.
        m_velocity = math::LerpUnclamped(m_velocity, frameVelocity, std::min(1.0f, dt * 10.0f));
        m_lastFrameOffset = offset;
        return;
    }
    float over = Overshoot(offset);
    if (m_movementType == ScrollMovement::Elastic && over != 0.0f) {
        // Spring back to the nearest end, carrying what is left of the fling.
        float target = offset - over;
        m_springVelocity = m_velocity;
        offset = SmoothDamp(offset, target, m_springVelocity, m_elasticity, dt);
        // Within half a pixel of the end the spring is finished, and the next line puts the offset
        // exactly on it.
        m_velocity = std::fabs(offset - target) < 0.5f ? 0.0f : m_springVelocity;
        if (m_velocity == 0.0f) offset = target;
    } else if (m_inertia && m_velocity != 0.0f) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at a rate of
        // 0.25, half a second halves the speed.
        m_velocity *= std::pow(m_decelerationRate, dt);
        // Decay alone would never reach zero, so a speed below one pixel per second counts as
        // stopped.
        if (std::fabs(m_velocity) < 1.0f) m_velocity = 0.0f;
        offset += m_velocity * dt;
        if (m_movementType == ScrollMovement::Clamped) {
            float o = Overshoot(offset);
            if (o != 0.0f) {
                offset -= o;
                m_velocity = 0.0f;
            }
        }
    } else {
        m_velocity = 0.0f;
    }
    // Also catches content at rest that is past an end because it, or the viewport, changed size.
    if (m_movementType == ScrollMovement::Clamped) offset -= Overshoot(offset);
    SetOffset(offset);
    m_lastFrameOffset = offset;
}

} // namespace nudge
