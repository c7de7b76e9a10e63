#pragma once
// Counts every collider entering its trigger and reports once when a number is reached.

#include <vector>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On a trigger collider: fires spawnFinishedCallback at the ObjectCheckCount-th entry, once.
class TriggerObjectCounter : public nudge::Behaviour {
public:
    /// Entries counted so far (any collider, no tag test).
    int ObjectEnteringCount = 0;
    /// Entry count at which the callback fires (set in the level template).
    int ObjectCheckCount = 0;
    /// Invoked once, at the entry that reaches ObjectCheckCount.
    nudge::CallbackList<> spawnFinishedCallback;
    /// Kept for templates that list objects; not read.
    std::vector<nudge::Handle<nudge::SceneObject>> objects;
    /// Set once the callback has fired; later entries are ignored.
    bool triggerOnce = false;

    void OnTriggerEnter(nudge::Collider2D& other) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<TriggerObjectCounter>& t);
    const char* TypeName() const override { return "TriggerObjectCounter"; }
};

} // namespace game
