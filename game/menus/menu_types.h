#pragma once
// Registers the small screens' behaviours (menu, settings, rate prompt, loading bar, HUD) as
// content types.

namespace game {

void RegisterMenuTypes();

} // namespace game
