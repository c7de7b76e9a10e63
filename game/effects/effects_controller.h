#pragma once
// Spawns short-lived visual effects: hits, coins and the completion confetti.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/core/object_template.h"

namespace game {

/// How an effect appears (recorded per effect; nothing reads it).
enum class EffectType : int32_t { Spawn = 0, Active = 1 };

/// One effect: its template and how long an instance lives.
struct Effect {
    EffectType effectType = EffectType::Spawn;
    /// The effect's object template (unset: the effect is skipped).
    ObjectTemplate effect;
    /// Seconds of game time an instance lives.
    float timeOut = 1.0f;
};

/// The scene's effect spawner (operations for callback-list wiring).
class EffectsController : public nudge::Behaviour {
public:
    Effect vfxHit;
    Effect vfxGetCoin;
    Effect vfxLevelCompleteConfitte;

    /// A hit effect at pos, rotated rot degrees, gone after its time-out.
    void SpawnHitEffect(nudge::Vec3 pos, float rot);
    /// A coin effect at pos, rotated rot degrees, gone after its time-out.
    void SpawnGetCoin(nudge::Vec3 pos, float rot);
    /// The completion confetti at the template's own position, with its sound.
    void SpawnLevelCompleteParticles();

    const char* TypeName() const override { return "EffectsController"; }

private:
    static void SpawnTimed(const Effect& effect, nudge::Vec3 pos, float rot);
};

} // namespace game
