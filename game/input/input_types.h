#pragma once
// Registration of the drag and tap input types with the content type registry (programs that
// load content call it at start-up so the linker keeps every registered type).

namespace game {

/// Registers Dragger, QUADEO and TapRaycaster; calling it again is harmless.
void RegisterInputTypes();

} // namespace game
