#pragma once
// Registers the content types of the tween module (TweenAnimation); programs that load content
// call it once at start-up so the linker keeps the registrations.

namespace nudge {

/// Registers TweenAnimation with the type registry (calling it twice is harmless).
void RegisterTweenTypes();

} // namespace nudge
