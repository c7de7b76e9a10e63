#pragma once
// A body that has to stay inside a goal area: it escapes (once) after spending a number of
// seconds outside every area.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On a body with a trigger collider; areas are colliders carrying an AreaTrigger.
class Arrow : public nudge::Behaviour {
public:
    /// Seconds of game time outside every area after which the body has escaped.
    float exitTime = 2.0f;
    /// Invoked once, when the body has escaped.
    nudge::CallbackList<> Escaped;
    /// Seconds spent outside since the last contact with an area (0 while inside).
    float _exitTimer = 0.0f;
    /// True while an area's collider stays in contact.
    bool _insideTrigger = false;
    /// Set once Escaped has fired.
    bool _isEscaped = false;

    void OnTriggerStay(nudge::Collider2D& other) override;
    void OnTriggerExit(nudge::Collider2D& other) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Arrow>& t);
    const char* TypeName() const override { return "Arrow"; }

protected:
    void OnUpdate() override;
};

} // namespace game
