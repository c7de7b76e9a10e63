#include "game/fade/level_camera.h"

#include "engine/core/scene_object.h"
#ifdef NUDGE_HAS_RENDER
#include "engine/render/virtual_camera.h"
#endif

namespace game {

nudge::VirtualCamera* FindLevelCamera(const nudge::SceneObject& root) {
#ifdef NUDGE_HAS_RENDER
    return root.GetComponentInChildren<nudge::VirtualCamera>();
#else
    (void)root;
    return nullptr;
#endif
}

} // namespace game
