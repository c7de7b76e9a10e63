#pragma once
// Counts completed sub-goals of a level and reports once the required number is reached (and at
// every later count).

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// A counter of Done calls wired from other checks.
class CompleteChecker : public nudge::Behaviour {
public:
    /// Sub-goals counted so far.
    int currentAmount = 0;
    /// Count at which Completed is invoked (set in the level template).
    int requiredAmount = 0;
    /// Invoked at every count that leaves currentAmount >= requiredAmount.
    nudge::CallbackList<> Completed;

    /// Medium haptic impact, then counts 1.
    void Done();
    /// Counts amount (no haptic).
    void Done(int amount);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<CompleteChecker>& t);
    const char* TypeName() const override { return "CompleteChecker"; }
};

} // namespace game
