#pragma once
// Screen ids of the game scene: the root object of each screen is found by its View.

#include <cstdint>

namespace game {

/// A screen of the game scene (values are stored in the scene).
enum class View : int32_t {
    Home = 0,            ///< main menu
    LevelStart = 1,      ///< level-start screen over the level's start stage
    InGame = 2,          ///< in-game screen
    Complete = 3,        ///< level-complete screen
    Pause = 4,           ///< pause overlay
    Setting = 5,         ///< settings overlay
    Rate = 6,            ///< rate prompt overlay
    Levels = 7,          ///< not shown by any sequence
    NoInternet = 8,      ///< not shown by any sequence
    Transition = 9,      ///< short screen shown instead of Complete after a gameplay-only level
    LevelSelection = 10, ///< level selection
};

/// The view's name ("Home"); "" for values outside 0..10.
const char* ViewName(View view);

} // namespace game
