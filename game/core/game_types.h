#pragma once
// Keeps every content registration of the game (level flow, screens, fades, audio, haptics,
// input, goal checks, scene loading) in a program that loads the game's content files.

namespace game {

/// Calls every game module's registration function; calling it twice is harmless.
void RegisterGameTypes();

} // namespace game
