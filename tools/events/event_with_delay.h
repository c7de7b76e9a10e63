#pragma once
// Delayed callback lists: named records, each a delay and a list, started one by one, by name or
// all at once (also on activation or before the first frame). Deactivation drops pending ones.

#include <string>
#include <vector>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// One delayed list of an EventWithDelay.
struct vEventWithDelayObject {
    std::string name = "EventName";
    /// Seconds of game time between the start and the call.
    float delay = 0.0f;
    nudge::CallbackList<> onDoEvent;

    static void Describe(nudge::TypeBuilder<vEventWithDelayObject>& t);
};

/// Anywhere.
class EventWithDelay : public nudge::Behaviour {
public:
    /// Before the first frame, start all records (all) or the one at eventIndex.
    bool triggerOnStart = false;
    /// The same at every activation.
    bool triggerOnEnable = false;
    bool all = false;
    int eventIndex = 0;
    std::vector<vEventWithDelayObject> events;

    /// Starts every record's delay at once (while active and enabled).
    virtual void DoEvents();
    /// Starts the record at index; nothing when there is none.
    virtual void DoEvent(int index);
    /// Starts the first record named name (exact match); nothing when none matches.
    virtual void DoEvent(const std::string& name);
    /// Waits the delay of the record at index, then invokes its list.
    nudge::Routine DoEventWithDelay(size_t index);

    /// Fields and operations for content files (DoEvent by name is "DoEventByName").
    static void Describe(nudge::TypeBuilder<EventWithDelay>& t);
    const char* TypeName() const override { return "EventWithDelay"; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void Trigger();
    void DoEventByName(const std::string& name) { DoEvent(name); }
};

} // namespace vandrel::events
