#pragma once
// Registration of the level mechanisms with the content type registry (programs that load
// content call it at start-up so the linker keeps every registered type).

namespace game {

/// Registers every level mechanism type; calling it again is harmless.
void RegisterMechanismTypes();

} // namespace game
