#pragma once
// Screen ids of the game scene: the root object of each screen is found by its View.

#include <cstdint>

#include "engine/content/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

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
NUDGE_ENUM_TABLE(View, {"Home", View::Home}, {"LevelStart", View::LevelStart}, {"InGame", View::InGame},
                 {"Complete", View::Complete}, {"Pause", View::Pause}, {"Setting", View::Setting}, {"Rate", View::Rate},
                 {"Levels", View::Levels}, {"NoInternet", View::NoInternet}, {"Transition", View::Transition},
                 {"LevelSelection", View::LevelSelection})

/// One screen as content lists it: its view and its root object.
struct ViewRoot {
    View view = View::Home;
    nudge::Handle<nudge::SceneObject> root;
    static void Describe(nudge::TypeBuilder<ViewRoot>& t);
};

/// The view's name ("Home", as content files spell it); "" for values outside 0..10.
const char* ViewName(View view);

} // namespace game
