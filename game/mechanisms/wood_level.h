#pragma once
// Wood chopping: a fixed number of logs, each spawned from the object pool when the previous one
// was cut, with a pile of decoration logs that shrinks by one per new log.

#include <vector>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/slider_joint_2d.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the level object of a wood-chopping level.
class WoodLevel : public nudge::Behaviour {
public:
    /// Receives each log (keeping its world position).
    nudge::Handle<nudge::SceneObject> parent;
    /// Kept for templates; not consulted.
    nudge::Handle<nudge::SceneObject> axe;
    nudge::Handle<nudge::SliderJoint2D> slider;
    /// The log placed in the template: hidden before the first frame and copied for each new log.
    nudge::Handle<nudge::SceneObject> log;
    /// Logs to cut.
    int totalLogCount = 3;
    /// Game seconds between a cut and the cut log being hidden.
    float resetDuration = 2.0f;
    /// Kept for templates; not consulted.
    float axePosYOnReset = 0.0f;
    /// Decoration logs: the last one is hidden and removed for each new log (at least
    /// totalLogCount - 1 of them).
    std::vector<nudge::Handle<nudge::SceneObject>> fakeLogs;
    /// Invoked once the last log was cut (resetDuration after the cut).
    nudge::CallbackList<> onAllLogsCut;
    /// Kept for templates; not consulted.
    nudge::Handle<nudge::SceneObject> currentAxe;
    /// The log in play.
    nudge::Handle<nudge::SceneObject> currentLog;
    /// Logs cut so far.
    int currentLogCount = 0;
    /// Reset to (0, 0) before the first frame; not consulted otherwise.
    nudge::JointTranslationLimits2D jointLimits;

    /// Counts a cut and starts its reset: the log is hidden after resetDuration, then either the
    /// next log follows 1 s later or onAllLogsCut is invoked.
    void CheckLogs();
    /// Spawns a copy of log from the pool at log's position and makes it the current log.
    void SpawnLog();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<WoodLevel>& t);
    const char* TypeName() const override { return "WoodLevel"; }

protected:
    void OnStart() override;

private:
    nudge::Routine ResetLog();
};

} // namespace game
