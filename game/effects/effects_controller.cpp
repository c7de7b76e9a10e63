#include "game/effects/effects_controller.h"

#include "engine/core/scene_object.h"
#include "game/audio/sounds_controller.h"

namespace game {

void EffectsController::SpawnTimed(const Effect& effect, nudge::Vec3 pos, float rot) {
    if (!effect.effect) return;
    // Without an object pool in the tree, each effect is a fresh instance destroyed after its time-out.
    nudge::SceneObject* o = Instantiate(effect.effect, nullptr);
    if (!o) return;
    o->SetPosition(pos);
    o->SetRotation(rot);
    o->Destroy(effect.timeOut);
}

void EffectsController::SpawnHitEffect(nudge::Vec3 pos, float rot) { SpawnTimed(vfxHit, pos, rot); }

void EffectsController::SpawnGetCoin(nudge::Vec3 pos, float rot) { SpawnTimed(vfxGetCoin, pos, rot); }

void EffectsController::SpawnLevelCompleteParticles() {
    if (!vfxLevelCompleteConfitte.effect) return;
    nudge::SceneObject* o = Instantiate(vfxLevelCompleteConfitte.effect, nullptr);
    SoundsController::PlaySound(SoundType::OnConfitteBlast);
    if (o) o->Destroy(vfxLevelCompleteConfitte.timeOut);
}

} // namespace game
