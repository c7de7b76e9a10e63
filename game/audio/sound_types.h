#pragma once
// Registers the sound and haptics behaviours, the sound table and its records as content types.

namespace game {

void RegisterSoundTypes();

} // namespace game
