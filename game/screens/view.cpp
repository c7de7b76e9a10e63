#include "game/screens/view.h"

namespace game {

const char* ViewName(View view) {
    switch (view) {
    case View::Home: return "Home";
    case View::LevelStart: return "LevelStart";
    case View::InGame: return "InGame";
    case View::Complete: return "Complete";
    case View::Pause: return "Pause";
    case View::Setting: return "Setting";
    case View::Rate: return "Rate";
    case View::Levels: return "Levels";
    case View::NoInternet: return "NoInternet";
    case View::Transition: return "Transition";
    case View::LevelSelection: return "LevelSelection";
    }
    return "";
}

} // namespace game
