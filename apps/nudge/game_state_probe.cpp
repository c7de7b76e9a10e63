/*
 * Turns the running game into small JSON values through engine lookups and static state, keeping
 * nothing between calls, so the probes can be called in any order. FlowState takes its cover flag
 * from CoverAlpha, where a negative result stands for no visible cover.
 */
#include "apps/nudge/game_state_probe.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/fade/fade_controller.h"
#include "game/screens/ui_controller.h"
#include "tools/global_prefs/global_prefs.h"

namespace nudge_app {

namespace {
// Rounded so that the state only changes when something visible changed.
double Round(double v, double step) { return std::round(v / step) * step; }
} // namespace

nlohmann::json GameStateProbe::FlowState(const nudge::Engine& engine) {
    nlohmann::json views = nlohmann::json::array();
    // Without a controller the list stays an empty array, not null. A view whose object is gone,
    // or is inactive itself or through a parent, is left out.
    if (game::UIController* ui = game::UIController::Instance())
        for (const auto& [view, root] : ui->views)
            if (const nudge::SceneObject* o = root.Get(); o && o->ActiveInHierarchy())
                views.push_back(game::ViewName(view));
    // An active cover with alpha 0 still gives true, since only the -1 result means no cover.
    return {{"views", views}, {"timeScale", nudge::Time::TimeScale()}, {"cover", CoverAlpha(engine) >= 0.0f}};
}

nlohmann::json GameStateProbe::CameraState() {
    nudge::Camera* cam = nudge::Camera::Main();
    if (!cam) return nullptr;
    nudge::Vec3 p = cam->GetObject().Position();
    // Steps of 0.001 hide tiny drift: 1.2341 and 1.2344 both come out as 1.234.
    return {{"x", Round(p.x, 0.001)}, {"y", Round(p.y, 0.001)}, {"size", Round(cam->orthographicSize, 0.001)}};
}

float GameStateProbe::CoverAlpha(const nudge::Engine& engine) {
    const game::FadeController* fade = engine.FindFirst<game::FadeController>();
    if (!fade) return -1.0f;
    const nudge::Image* cover = fade->fadeScreen.Get();
    if (!cover || !cover->GetObject().ActiveInHierarchy()) return -1.0f;
    return cover->GetColor().a;
}

nlohmann::json GameStateProbe::Progress() {
    using vandrel::tools::GlobalPrefs;
    return {{"CurrentLevel", GlobalPrefs::CurrentLevel()},
            {"CompletedLevels", GlobalPrefs::CompletedLevels()},
            {"RateLevel", GlobalPrefs::RateLevel()},
            {"Rated", GlobalPrefs::Rated()}};
}

} // namespace nudge_app
