#pragma once
// Registration of the tool-choice content types.

namespace game {

/// Registers ChooseItemController, ToolController and Pickup with the content type registry.
void RegisterChooseItemTypes();

} // namespace game
