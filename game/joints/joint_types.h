#pragma once
// Registration of the joint behaviours and sticky surfaces with the content type registry.

namespace game {

/// Registers every joint and sticky-surface type; calling it again is harmless.
void RegisterJointTypes();

} // namespace game
