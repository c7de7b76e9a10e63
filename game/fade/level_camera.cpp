/*
 * Leaves the search to GetComponentInChildren and caches nothing, so each call reflects the
 * current hierarchy.
 */
#include "game/fade/level_camera.h"

#include "engine/core/scene_object.h"
#include "engine/render/virtual_camera.h"

namespace game {

nudge::VirtualCamera* FindLevelCamera(const nudge::SceneObject& root) {
    return root.GetComponentInChildren<nudge::VirtualCamera>();
}

} // namespace game
