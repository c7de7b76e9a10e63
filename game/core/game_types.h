#pragma once
// Keeps every content registration of the game (level flow, screens, fades, audio, haptics,
// input, goal checks, scene loading) in a program that loads the game's content files.

namespace game {

/// Calls every game module's registration function; calling it twice is harmless.
void RegisterGameTypes();

/// Registers every content type a game file can name: the engine modules' (audio, tween, ui,
/// render, physics), the game's and the ad layer's. Programs and tests that load the game's
/// content call this once before loading.
void RegisterAllContentTypes();

} // namespace game
