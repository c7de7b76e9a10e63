#include "game/goals/complete_checker.h"

#include "engine/content/type_registry.h"
#include "game/haptics/haptics_controller.h"

namespace game {

void CompleteChecker::Done() {
    HapticsController::MediumHapticImpact();
    Done(1);
}

void CompleteChecker::Done(int amount) {
    currentAmount += amount;
    if (currentAmount >= requiredAmount) Completed.Invoke();
}

void CompleteChecker::Describe(nudge::TypeBuilder<CompleteChecker>& t) {
    t.Field("currentAmount", &CompleteChecker::currentAmount);
    t.Field("requiredAmount", &CompleteChecker::requiredAmount);
    t.Field("Completed", &CompleteChecker::Completed);
    // One operation per name in content: the counted form takes the name with its argument type.
    t.Operation("Done", static_cast<void (CompleteChecker::*)()>(&CompleteChecker::Done));
    t.Operation("DoneAmount", static_cast<void (CompleteChecker::*)(int)>(&CompleteChecker::Done));
}

NUDGE_REGISTER_COMPONENT(CompleteChecker)

} // namespace game
