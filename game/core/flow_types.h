#pragma once
// Keeps the content registrations of the level flow, the screens, the fades and the audio and
// haptics entry points in programs that load content (static libraries drop unreferenced files).

namespace game {

/// Registers LevelData, LevelController, GameManager, UIController (and its ViewRoot record),
/// LevelStarter, FadeController, EffectsController (and its Effect record), SoundsController and HapticsController.
/// Calling it twice is harmless.
void RegisterFlowTypes();

} // namespace game
