/*
 * Counts trigger entries and invokes a callback at the required number, after which triggerOnce
 * ends the counting. Entries are counted, not distinct objects: a collider that leaves and returns
 * counts twice.
 */
#include "game/goals/trigger_object_counter.h"

#include "engine/content/type_registry.h"
namespace game {

void TriggerObjectCounter::OnTriggerEnter(nudge::Collider2D& /*other*/) {
    if (triggerOnce) return;
    ObjectEnteringCount += 1;
    // With ObjectCheckCount 3 the third entry fires; with 0 the first one does.
    if (ObjectEnteringCount >= ObjectCheckCount) {
        spawnFinishedCallback.Invoke();
        triggerOnce = true;
    }
}

void TriggerObjectCounter::Describe(nudge::TypeBuilder<TriggerObjectCounter>& t) {
    t.Field("ObjectEnteringCount", &TriggerObjectCounter::ObjectEnteringCount);
    t.Field("ObjectCheckCount", &TriggerObjectCounter::ObjectCheckCount);
    t.Field("spawnFinishedCallback", &TriggerObjectCounter::spawnFinishedCallback);
    t.Field("objects", &TriggerObjectCounter::objects);
    t.Field("triggerOnce", &TriggerObjectCounter::triggerOnce);
}

NUDGE_REGISTER_COMPONENT(TriggerObjectCounter)

} // namespace game
