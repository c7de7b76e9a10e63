/*
 * Trigger contacts set or clear a flag, and OnUpdate counts time while it is clear, until Escaped
 * fires.
 */
#include "game/goals/arrow.h"

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "game/goals/area_trigger.h"

namespace game {

void Arrow::OnTriggerStay(nudge::Collider2D& other) {
    if (!other.GetObject().GetComponent<AreaTrigger>()) return;
    _insideTrigger = true;
    _exitTimer = 0.0f;
}

void Arrow::OnTriggerExit(nudge::Collider2D& other) {
    if (!other.GetObject().GetComponent<AreaTrigger>()) return;
    // If another area still overlaps, its next stay contact sets the flag again and zeroes the
    // timer.
    _insideTrigger = false;
}

void Arrow::OnUpdate() {
    if (_isEscaped || _insideTrigger) return;
    // Counting also runs before any first contact. With exitTime 2, a contact after 1.5 seconds
    // outside restarts the full 2 seconds.
    _exitTimer += nudge::Time::DeltaTime();
    if (_exitTimer >= exitTime) {
        _isEscaped = true;
        Escaped.Invoke();
    }
}

void Arrow::Describe(nudge::TypeBuilder<Arrow>& t) {
    t.Field("exitTime", &Arrow::exitTime);
    t.Field("Escaped", &Arrow::Escaped);
    t.Field("_exitTimer", &Arrow::_exitTimer);
    t.Field("_insideTrigger", &Arrow::_insideTrigger);
    t.Field("_isEscaped", &Arrow::_isEscaped);
}

NUDGE_REGISTER_COMPONENT(Arrow)

} // namespace game
