#pragma once
// What a black-box observer of a run needs to see of the game beyond its bus events: the
// screens that are up, the time scale, the camera framing, the fade cover and the stored progress.

#include <nlohmann/json.hpp>

namespace nudge {
class Engine;
}

namespace nudge_app {

class GameStateProbe {
public:
    /// The part of the state that changes only at screen-flow steps:
    /// {"views":["InGame","Pause"],"timeScale":0.0001,"cover":false}.
    static nlohmann::json FlowState(const nudge::Engine& engine);
    /// The main camera: {"x":0,"y":0,"size":5}; null when there is no camera.
    static nlohmann::json CameraState();
    /// Fade cover opacity (0..1), or -1 when the cover is hidden or there is no fade controller.
    static float CoverAlpha(const nudge::Engine& engine);
    /// Stored progress: {"CurrentLevel":1,"CompletedLevels":1,"RateLevel":5,"Rated":0}.
    static nlohmann::json Progress();
};

} // namespace nudge_app
