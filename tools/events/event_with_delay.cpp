/*
 * Invokes callback lists after a delay, with one routine for each started record. Activation, the
 * start or a direct call leads to DoEvents or a DoEvent overload, which does nothing unless the
 * component is active and enabled. The routine then waits and invokes the list, and OnDisable
 * stops whatever is still waiting.
 */
#include "tools/events/event_with_delay.h"

#include "engine/content/type_registry.h"

namespace vandrel::events {

void vEventWithDelayObject::Describe(nudge::TypeBuilder<vEventWithDelayObject>& t) {
    t.Field("name", &vEventWithDelayObject::name);
    t.Field("delay", &vEventWithDelayObject::delay);
    t.Field("onDoEvent", &vEventWithDelayObject::onDoEvent);
}

NUDGE_REGISTER_RECORD(vEventWithDelayObject)

void EventWithDelay::Trigger() {
    if (all)
        DoEvents();
    else
        DoEvent(eventIndex);
}

void EventWithDelay::OnEnable() {
    if (triggerOnEnable) Trigger();
}

// With both flags set, the first activation starts the chosen records twice, once from OnEnable
// and once from here.
void EventWithDelay::OnStart() {
    if (triggerOnStart) Trigger();
}

void EventWithDelay::OnDisable() { StopAllRoutines(); }

void EventWithDelay::DoEvents() {
    if (!IsActiveAndEnabled()) return;
    // The routines wait side by side, so the lists run in order of delay, not of index.
    for (size_t i = 0; i < events.size(); ++i) StartRoutine(DoEventWithDelay(i));
}

void EventWithDelay::DoEvent(int index) {
    if (!IsActiveAndEnabled() || index < 0 || size_t(index) >= events.size()) return;
    StartRoutine(DoEventWithDelay(size_t(index)));
}

void EventWithDelay::DoEvent(const std::string& name) {
    if (!IsActiveAndEnabled()) return;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].name == name) {
            StartRoutine(DoEventWithDelay(i));
            return;
        }
}

nudge::Routine EventWithDelay::DoEventWithDelay(size_t index) {
    co_await nudge::WaitSeconds(index < events.size() ? events[index].delay : 0.0f);
    // The index is checked again because events may have shrunk during the wait. Holding an index
    // instead of a reference also survives a reallocation of the vector.
    if (index < events.size()) events[index].onDoEvent.Invoke();
}

void EventWithDelay::Describe(nudge::TypeBuilder<EventWithDelay>& t) {
    t.Field("triggerOnStart", &EventWithDelay::triggerOnStart);
    t.Field("triggerOnEnable", &EventWithDelay::triggerOnEnable);
    t.Field("all", &EventWithDelay::all);
    t.Field("eventIndex", &EventWithDelay::eventIndex);
    t.Field("events", &EventWithDelay::events);
    t.Operation("DoEvents", &EventWithDelay::DoEvents);
    // DoEvent is overloaded, so each lambda picks one version, and the one by name gets an
    // operation name of its own.
    t.OperationFn<int>("DoEvent", [](EventWithDelay& e, const nudge::ArgValue& a) { e.DoEvent(a.i); });
    t.OperationFn<std::string>("DoEventByName", [](EventWithDelay& e, const nudge::ArgValue& a) { e.DoEvent(a.s); });
}

NUDGE_REGISTER_COMPONENT(EventWithDelay)

} // namespace vandrel::events
