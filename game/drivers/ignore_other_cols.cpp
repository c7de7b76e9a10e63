/*
 * At start, turns off collisions between its object's layer and each layer in the mask; without a
 * physics world it does nothing.
 */
#include "game/drivers/ignore_other_cols.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace game {

void IgnoreOtherCols::OnStart() {
    nudge::PhysicsWorld* world = GetEngine().GetSystem<nudge::PhysicsWorld>();
    if (!world) return;
    const int own = GetObject().Layer();
    // On layer 8 with 3 and 5 in the mask, the pairs 8-3 and 8-5 are ignored, for every object on
    // those layers.
    for (int layer = 0; layer < 32; ++layer)
        if (layersToIgnore.Contains(layer)) world->IgnoreLayerCollision(own, layer, true);
}

void IgnoreOtherCols::Describe(nudge::TypeBuilder<IgnoreOtherCols>& t) {
    t.Field("layersToIgnore", &IgnoreOtherCols::layersToIgnore);
}

NUDGE_REGISTER_COMPONENT(IgnoreOtherCols)

} // namespace game
