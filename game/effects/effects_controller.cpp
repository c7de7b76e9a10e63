/*
 * Creates effect instances and arranges their removal at the moment they are made, so callers keep
 * no pointer. Hits and coins go through SpawnTimed, which borrows an object from the engine's pool
 * and books its return. The completion confetti bypasses the pool: it is instantiated, accompanied
 * by a sound and destroyed after its time-out.
 */
#include "game/effects/effects_controller.h"

#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/pool/object_pool.h"
#include "game/audio/sounds_controller.h"

namespace game {

void EffectsController::SpawnTimed(const Effect& effect, nudge::Vec3 pos, float rot) {
    if (!effect.effectTemplate) return;
    nudge::ObjectPool& pool = nudge::ObjectPool::Of(GetEngine());
    // Spawn can yield null, in which case there is nothing to return.
    if (nudge::SceneObject* o = pool.Spawn(effect.effectTemplate, pos, rot)) pool.Return(o, effect.timeOut);
}

void EffectsController::SpawnHitEffect(nudge::Vec3 pos, float rot) { SpawnTimed(vfxHit, pos, rot); }

void EffectsController::SpawnGetCoin(nudge::Vec3 pos, float rot) { SpawnTimed(vfxGetCoin, pos, rot); }

void EffectsController::SpawnLevelCompleteParticles() {
    const nudge::TemplateRef& tmpl = vfxLevelCompleteConfitte.effectTemplate;
    if (!tmpl) return;
    nudge::InstantiateOptions at;
    // There is no parent, and the pose stays the one stored in the template.
    at.keepWorldPose = true;
    nudge::SceneObject* o = nudge::Instantiate(*tmpl.Get(), nullptr, at);
    // The sound depends on the template being set, not on the instance having been created.
    SoundsController::PlaySound(SoundType::OnConfitteBlast);
    if (o) o->Destroy(vfxLevelCompleteConfitte.timeOut);
}

void Effect::Describe(nudge::TypeBuilder<Effect>& t) {
    t.Field("effectType", &Effect::effectType);
    t.Field("effectTemplate", &Effect::effectTemplate);
    t.Field("timeOut", &Effect::timeOut);
}

void EffectsController::Describe(nudge::TypeBuilder<EffectsController>& t) {
    t.Field("vfxHit", &EffectsController::vfxHit);
    t.Field("vfxGetCoin", &EffectsController::vfxGetCoin);
    t.Field("vfxLevelCompleteConfitte", &EffectsController::vfxLevelCompleteConfitte);
    t.Operation("SpawnLevelCompleteParticles", &EffectsController::SpawnLevelCompleteParticles);
}

NUDGE_REGISTER_RECORD(Effect)
NUDGE_REGISTER_COMPONENT(EffectsController)

} // namespace game
