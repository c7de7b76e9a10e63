#pragma once
// Listeners of an interface event (a button's click): the content's callback list, so targets
// set in content files run first, then listeners added in code (add, remove by token, remove all).

#include "engine/content/callback_list.h"

namespace nudge {

/// Callback list without arguments (a button's onClick).
using UiCallbackList = CallbackList<>;

} // namespace nudge
