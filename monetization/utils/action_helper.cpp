/*
 * Suspends for the delay before calling; an empty action is skipped, because calling it would
 * throw.
 */
#include "monetization/utils/action_helper.h"

namespace monetization {

nudge::Routine ActionHelper::StartAction(std::function<void()> action, float delay) {
    co_await nudge::WaitSeconds(delay);
    if (action) action();
}

} // namespace monetization
