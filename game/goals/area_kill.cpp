#include "game/goals/area_kill.h"

#include "engine/content/type_registry.h"
#include "engine/core/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/pool/object_pool.h"

namespace game {

void AreaKill::OnTriggerEnter(nudge::Collider2D& other) {
    nudge::Handle<nudge::SceneObject> target(&other.GetObject());
    // Read the tag first: returning the object may deactivate the collider's object.
    bool isQuadeo = other.GetObject().CompareTag("Quadeo");
    if (other.GetObject().Layer() == kPooledLayer) nudge::ObjectPool::Of(GetEngine()).Return(target.Get());
    if (isQuadeo) GetObject().SetActive(false);
}

void AreaKill::Describe(nudge::TypeBuilder<AreaKill>& /*t*/) {}

NUDGE_REGISTER_COMPONENT(AreaKill)

} // namespace game
