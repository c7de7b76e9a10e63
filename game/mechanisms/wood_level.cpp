/*
 * Drives a series of logs from a hidden original. OnStart spawns the first copy; each call to
 * CheckLogs counts a cut and starts ResetLog, which hides the current log and then either spawns
 * the next one or reports the end. currentLog always refers to the latest copy, so ResetLog must
 * hide it before SpawnLog replaces it.
 */
#include "game/mechanisms/wood_level.h"

#include "engine/content/type_registry.h"
#include "engine/pool/object_pool.h"
#include "game/core/event_manager.h"

namespace game {

void WoodLevel::OnStart() {
    if (nudge::SceneObject* l = log.Get()) l->SetActive(false);
    SpawnLog();
    jointLimits = nudge::JointTranslationLimits2D{};
}

void WoodLevel::SpawnLog() {
    nudge::SceneObject* original = log.Get();
    if (!original) return;
    nudge::SceneObject* copy = nudge::ObjectPool::Of(GetEngine()).Spawn(*original, original->Position(), 0.0f);
    if (!copy) return;
    copy->SetParent(parent.Get(), true);
    // The original was hidden in OnStart, so the copy is switched on explicitly.
    copy->SetActive(true);
    currentLog = copy;
}

void WoodLevel::CheckLogs() {
    // Counted before the routine starts, because ResetLog compares the count with the total after
    // its wait.
    currentLogCount += 1;
    StartRoutine(ResetLog());
}

nudge::Routine WoodLevel::ResetLog() {
    co_await nudge::WaitSeconds(resetDuration);
    if (nudge::SceneObject* l = currentLog.Get()) l->SetActive(false);
    // With a total of 3, cuts 1 and 2 bring a new log and cut 3 invokes the callback. At the
    // default 2 s, a cut log is hidden after 2 s and the next appears at 3 s.
    if (currentLogCount < totalLogCount) {
        EventManager::DoFireDragEndManually();
        co_await nudge::WaitSeconds(1.0);
        // The pile may be shorter than the number of new logs; once it is empty, logs still spawn.
        if (!fakeLogs.empty()) {
            if (nudge::SceneObject* fake = fakeLogs.back().Get()) fake->SetActive(false);
            fakeLogs.pop_back();
        }
        SpawnLog();
    } else {
        onAllLogsCut.Invoke();
    }
}

void WoodLevel::Describe(nudge::TypeBuilder<WoodLevel>& t) {
    t.Field("parent", &WoodLevel::parent);
    t.Field("axe", &WoodLevel::axe);
    t.Field("slider", &WoodLevel::slider);
    t.Field("log", &WoodLevel::log);
    t.Field("totalLogCount", &WoodLevel::totalLogCount);
    t.Field("resetDuration", &WoodLevel::resetDuration);
    t.Field("axePosYOnReset", &WoodLevel::axePosYOnReset);
    t.Field("fakeLogs", &WoodLevel::fakeLogs);
    t.Field("onAllLogsCut", &WoodLevel::onAllLogsCut);
    t.Field("currentAxe", &WoodLevel::currentAxe);
    t.Field("currentLog", &WoodLevel::currentLog);
    t.Field("currentLogCount", &WoodLevel::currentLogCount);
    t.Field("jointLimits", &WoodLevel::jointLimits);
    t.Operation("CheckLogs", &WoodLevel::CheckLogs);
    t.Operation("SpawnLog", &WoodLevel::SpawnLog);
}

NUDGE_REGISTER_COMPONENT(WoodLevel)

} // namespace game
