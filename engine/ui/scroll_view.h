#pragma once
// A vertical scroll list: the pointer drags the content in a clipping viewport, a released drag flings
// on and slows down, content pulled past an end springs back. Normalized position 1 = top, 0 = bottom.

#include "engine/content/enum_table.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {

class RectTransform;
template <typename T>
class TypeBuilder;

/// What happens at the ends of the content.
enum class ScrollMovement : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
NUDGE_ENUM_TABLE(ScrollMovement, {"Unrestricted", ScrollMovement::Unrestricted}, {"Elastic", ScrollMovement::Elastic},
                 {"Clamped", ScrollMovement::Clamped})

class ScrollView : public Behaviour {
public:
    const char* TypeName() const override { return "ScrollView"; }
    static void Describe(TypeBuilder<ScrollView>& t);

    /// The moving element holding the items (anchored to the viewport's top, pivot at its top).
    Handle<RectTransform> Content() const { return m_content; }
    void SetContent(Handle<RectTransform> c) { m_content = c; }
    /// The visible window; the scroll view's own element when unset. Gets a RectMask on creation.
    Handle<RectTransform> Viewport() const { return m_viewport; }
    void SetViewport(Handle<RectTransform> v);
    ScrollMovement MovementType() const { return m_movementType; }
    void SetMovementType(ScrollMovement m) { m_movementType = m; }
    /// Seconds an elastic overshoot takes to spring back (about).
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float s) { m_elasticity = s; }
    /// Whether a released drag keeps moving.
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    /// Fraction of the fling speed left after one second (0.135 by default; 0 stops at once).
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = math::Clamp01(r); }

    /// 1 when the top of the content shows, 0 at the bottom; 1 when the content fits the viewport.
    float VerticalNormalizedPosition() const;
    /// Scrolls there at once (clamped to [0, 1]) and stops any fling.
    void SetVerticalNormalizedPosition(float value);
    /// Fling speed in pixels per second (positive: content moving up).
    float Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = 0.0f; }
    /// True between the start and the end of a drag.
    bool IsDragging() const { return m_dragging; }

    /// Lays out the content now (its VerticalLayout, if any) so sizes and positions are current.
    void RebuildLayout();
    /// Content height minus viewport height (0 when the content fits).
    float ScrollableHeight() const;

    /// Drag calls, in canvas pixels; the event system makes them.
    void BeginDrag(Vec2 point);
    void Drag(Vec2 point);
    void EndDrag(Vec2 point);

    /// Advances the fling and the spring by dt real seconds (called every late update).
    void Step(float dt);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewportRect() const;
    void EnsureMask();
    /// Content offset below the top position in pixels (0 at the top, ScrollableHeight at the bottom).
    float Offset() const;
    void SetOffset(float offset);
    /// How far the offset lies outside [0, ScrollableHeight] (negative above the top).
    float Overshoot(float offset) const;
    float RubberBand(float overshoot) const;

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    ScrollMovement m_movementType = ScrollMovement::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    float m_velocity = 0.0f;
    float m_springVelocity = 0.0f;
    bool m_dragging = false;
    float m_dragStartPointer = 0.0f;
    float m_dragStartOffset = 0.0f;
    float m_lastFrameOffset = 0.0f;
};

} // namespace nudge
