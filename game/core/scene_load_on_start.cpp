#include "game/core/scene_load_on_start.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"

namespace game {

void SceneLoadOnStart::OnStart() { GetEngine().LoadScene(sceneIndex); }

void SceneLoadOnStart::Describe(nudge::TypeBuilder<SceneLoadOnStart>& t) {
    t.Field("sceneIndex", &SceneLoadOnStart::sceneIndex);
}

NUDGE_REGISTER_COMPONENT(SceneLoadOnStart)

} // namespace game
