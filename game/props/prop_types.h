#pragma once
// Registration of the prop and display behaviours with the content type registry.

namespace game {

/// Registers every prop type; calling it again is harmless.
void RegisterPropTypes();

} // namespace game
