#include "game/goals/task_complete.h"

#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"

namespace game {

void TaskComplete::TasksCompleted() {
    if (_isCompleted) return;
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
    nudge::Handle<TaskComplete> self(this);
    EventManager::DoFirePlayFade([self] {
        if (TaskComplete* t = self.Get()) t->CompleteLevel();
    });
}

void TaskComplete::CompleteLevel() { EventManager::DoFireLevelComplete(); }

} // namespace game
