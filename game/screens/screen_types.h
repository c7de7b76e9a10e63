#pragma once
// Registration of the level-selection screen's content types.

namespace game {

/// Registers LevelSelection and LevelItem with the content type registry.
void RegisterScreenTypes();

} // namespace game
