#pragma once
// Registration of the rigid-body drivers with the content type registry.

namespace game {

/// Registers every body driver type; calling it again is harmless.
void RegisterDriverTypes();

} // namespace game
