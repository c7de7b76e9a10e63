// Effects: pooled hit and coin effects that go back after their time-out, and the completion
// confetti with its sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/pool/object_pool.h"
#include "game/audio/sounds_controller.h"
#include "game/effects/effects_controller.h"
#include "tests/game/levels/level_templates.h"

namespace {

// Fixture with an effects controller and no templates assigned; each test gives it just the
// effects it needs. Sounds are captured as text by the recorder, which TearDown removes because it
// refers to this fixture.
struct EffectsTest : ::testing::Test {
    nudge::Engine engine;
    std::vector<std::string> sounds;
    game::EffectsController* fx = nullptr;
    void SetUp() override {
        flowtest::RegisterTemplateTypes();
        game::SoundsController::SetRecorder([this](std::string_view c) { sounds.push_back(std::string(c)); });
        fx = engine.CreateObject("Effects")->AddComponent<game::EffectsController>();
    }
    void TearDown() override { game::SoundsController::SetRecorder(nullptr); }
    // Builds a one-object template from text. The name is what tests later search for, and the
    // position (4, 5, 0) differs from the spawn positions used, so it shows whether an effect was
    // placed or kept its own spot.
    static nudge::TemplateRef Effect(const char* name) {
        return flowtest::TemplateFromText(
            std::string(R"({ "kind": "template", "version": 1, "root": { "id": 1, "name": ")") + name +
                R"(", "transform": { "position": [4, 5, 0] } } })",
            std::string(name) + ".json");
    }
};

TEST_F(EffectsTest, HitEffectsComeFromThePoolAndGoBackAfterTheirTimeOut) {
    fx->vfxHit.effectTemplate = Effect("Hit");
    fx->vfxHit.timeOut = 0.5f;
    fx->SpawnHitEffect({1, 2, 0}, 30.0f);
    nudge::SceneObject* hit = engine.Find("Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(hit->Rotation(), 30.0f);
    // 20 frames of 0.02 s are 0.4 s, still inside the 0.5 s time-out; the 6 frames after the check
    // bring it to 0.52 s, just past it.
    engine.RunFrames(20, 0.02);
    EXPECT_TRUE(hit->ActiveSelf());
    engine.RunFrames(6, 0.02);
    EXPECT_FALSE(hit->ActiveSelf());
    // Being inactive is not enough: the pool must also hold the object as idle, or the next spawn
    // could not reuse it.
    EXPECT_TRUE(nudge::ObjectPool::Of(engine).IsIdle(hit));
    fx->SpawnHitEffect({0, 0, 0}, 0.0f); // reuses the returned object
    EXPECT_TRUE(hit->ActiveSelf());
    fx->SpawnGetCoin({0, 0, 0}, 0.0f); // no coin template: nothing
    EXPECT_TRUE(sounds.empty());
}

TEST_F(EffectsTest, ConfettiAtItsOwnPlaceWithItsSoundOnlyWhenSet) {
    // Without a template neither the effect nor its sound may come.
    fx->SpawnLevelCompleteParticles();
    EXPECT_TRUE(sounds.empty());
    fx->vfxLevelCompleteConfitte.effectTemplate = Effect("Confetti");
    fx->vfxLevelCompleteConfitte.timeOut = 0.2f;
    fx->SpawnLevelCompleteParticles();
    nudge::SceneObject* c = engine.Find("Confetti");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->Position().x, 4.0f);
    EXPECT_FLOAT_EQ(c->Position().y, 5.0f);
    EXPECT_EQ(sounds, std::vector<std::string>{"PlaySound(OnConfitteBlast)"});
    // 12 frames are 0.24 s, past the time-out of 0.2 s, after which a search by name no longer
    // finds the effect.
    engine.RunFrames(12, 0.02);
    EXPECT_EQ(engine.Find("Confetti"), nullptr);
}

} // namespace
