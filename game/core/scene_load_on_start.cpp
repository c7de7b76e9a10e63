/*
 * Raises the stored rate-prompt level to the configured minimum, then requests the next scene.
 */
#include "game/core/scene_load_on_start.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "monetization/config/remote_config.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

void SceneLoadOnStart::AdjustFirstRatePrompt() {
    using vandrel::tools::GlobalPrefs;
    // RateLevel is 0-based: the first prompt comes no earlier than level number rateUsStartLevel.
    int start = monetization::RemoteConfig::rateUsStartLevel;
    // The stored level is only ever raised: with a start of 5, a stored 0 becomes 4, which is
    // level number 5, while a stored 6 stays.
    if (GlobalPrefs::RateLevel() + 1 < start) GlobalPrefs::SetRateLevel(start - 1);
}

void SceneLoadOnStart::OnStart() {
    AdjustFirstRatePrompt();
    GetEngine().LoadScene(sceneIndex);
}

void SceneLoadOnStart::Describe(nudge::TypeBuilder<SceneLoadOnStart>& t) {
    t.Field("sceneIndex", &SceneLoadOnStart::sceneIndex);
}

NUDGE_REGISTER_COMPONENT(SceneLoadOnStart)

} // namespace game
