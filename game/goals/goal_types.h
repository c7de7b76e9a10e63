#pragma once
// Registration of the goal checks with the content type registry (programs that load content
// call it at start-up so the linker keeps every registered type).

namespace game {

/// Registers every goal and trigger check type; calling it again is harmless.
void RegisterGoalTypes();

} // namespace game
