#pragma once
// End of a level's goal chain: raises the task-complete event, and after a delay of real time
// covers the screen and raises the level-complete event. Repeated calls are ignored.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// The behaviour that completes its level (once per level instance).
class TaskComplete : public nudge::Behaviour {
public:
    /// Seconds of unscaled (real) time between the task-complete event and the level-win fade.
    float levelWinDelay = 2.0f;
    /// Set by the first TasksCompleted; later calls do nothing.
    bool _isCompleted = false;

    /// Starts the completion sequence: OnTaskComplete now, LevelWin after levelWinDelay real
    /// seconds (even with the time scale at 0). Only the first call counts.
    void TasksCompleted();
    /// Fires OnPlayFade with CompleteLevel as the full-cover callback.
    void LevelWin();
    /// Fires OnLevelComplete.
    void CompleteLevel();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<TaskComplete>& t);
    const char* TypeName() const override { return "TaskComplete"; }
};

} // namespace game
