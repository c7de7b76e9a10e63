#pragma once
// Spawns short-lived visual effects: hits, coins and the completion confetti.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/content/asset_ref.h"
#include "engine/content/enum_table.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// How an effect appears (recorded per effect; nothing reads it).
enum class EffectType : int32_t { Spawn = 0, Active = 1 };
NUDGE_ENUM_TABLE(EffectType, {"Spawn", EffectType::Spawn}, {"Active", EffectType::Active})

/// One effect: its template and how long an instance lives.
struct Effect {
    /// How the effect appears (recorded only).
    EffectType effectType = EffectType::Spawn;
    /// The effect's object template (unset: the effect is skipped).
    nudge::TemplateRef effectTemplate;
    /// Seconds of game time an instance lives.
    float timeOut = 1.0f;
    static void Describe(nudge::TypeBuilder<Effect>& t);
};

/// The scene's effect spawner (operations for callback-list wiring).
class EffectsController : public nudge::Behaviour {
public:
    /// Hit effect (pooled).
    Effect vfxHit;
    /// Coin effect (pooled).
    Effect vfxGetCoin;
    /// Completion confetti (a fresh instance, with its sound).
    Effect vfxLevelCompleteConfitte;

    /// A hit effect at pos, rotated rot degrees, gone after its time-out.
    void SpawnHitEffect(nudge::Vec3 pos, float rot);
    /// A coin effect at pos, rotated rot degrees, gone after its time-out.
    void SpawnGetCoin(nudge::Vec3 pos, float rot);
    /// The completion confetti at the template's own position, with its sound.
    void SpawnLevelCompleteParticles();

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<EffectsController>& t);
    const char* TypeName() const override { return "EffectsController"; }

private:
    void SpawnTimed(const Effect& effect, nudge::Vec3 pos, float rot);
};

} // namespace game
