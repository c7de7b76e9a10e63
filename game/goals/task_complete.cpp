/*
 * Runs the end of a level in three steps. TasksCompleted raises the task-complete event and
 * schedules LevelWin, LevelWin requests the fade, and the fade's callback leads to CompleteLevel,
 * which raises the level-complete event.
 */
#include "game/goals/task_complete.h"

#include "engine/content/type_registry.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"

namespace game {

void TaskComplete::TasksCompleted() {
    if (_isCompleted) return;
    // Set before the event fires, so a handler that calls TasksCompleted again returns at once.
    _isCompleted = true;
    EventManager::DoFireTaskComplete();
    nudge::Handle<TaskComplete> self(this);
    // Targeted at this behaviour: the call dies with the level instance.
    nudge::Tween::DelayedCall(
        levelWinDelay,
        [self] {
            if (TaskComplete* t = self.Get()) t->LevelWin();
        },
        true)
        .SetTarget(this);
}

void TaskComplete::LevelWin() {
    // The callback holds a handle instead of this: if the behaviour is gone when the fade calls
    // back, nothing happens.
    nudge::Handle<TaskComplete> self(this);
    EventManager::DoFirePlayFade([self] {
        if (TaskComplete* t = self.Get()) t->CompleteLevel();
    });
}

void TaskComplete::CompleteLevel() { EventManager::DoFireLevelComplete(); }

void TaskComplete::Describe(nudge::TypeBuilder<TaskComplete>& t) {
    t.Field("levelWinDelay", &TaskComplete::levelWinDelay);
    t.Field("_isCompleted", &TaskComplete::_isCompleted);
    t.Operation("TasksCompleted", &TaskComplete::TasksCompleted);
    t.Operation("LevelWin", &TaskComplete::LevelWin);
    t.Operation("CompleteLevel", &TaskComplete::CompleteLevel);
}

NUDGE_REGISTER_COMPONENT(TaskComplete)

} // namespace game
