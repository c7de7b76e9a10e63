// The scene's small sound behaviours: PlaySfx, PlaySfxOnClick (with its throttled haptic),
// PlaySfxOnEnable and VolumeSetter.
#include "engine/audio/audio_source.h"
#include "engine/device/haptics.h"
#include "engine/ui/button.h"
#include "game/audio/play_sfx.h"
#include "game/audio/play_sfx_on_click.h"
#include "game/audio/play_sfx_on_enable.h"
#include "game/audio/volume_setter.h"
#include "game/haptics/haptic_impact.h"
#include "game/haptics/haptics_controller.h"
#include "tests/game/audio/sound_fixture.h"
#include "tools/global_prefs/global_prefs.h"

namespace {

using game::SoundType;
using soundtest::SoundScene;
using vandrel::tools::GlobalPrefs;

// Extends the sound scene with a three-entry table, a controller and a haptics backend that
// accepts each pulse without doing anything.
struct SoundBehavioursTest : SoundScene {
    void SetUp() override {
        SoundScene::SetUp();
        // The table text has to be in place before MakeController, because the controller loads it
        // while it is being created.
        Table(R"([{"type": "ButtonClick", "clip": "sounds/short.wav"}, {"type": "Cow", "clip": "sounds/long.wav"},
                  {"type": "Empty", "clip": "sounds/v1.wav"}])");
        MakeController();
        nudge::Haptics::SetBackend([](const nudge::HapticPulse&) { return true; });
        nudge::Haptics::ClearRecord();
        game::HapticImpact::ResetHapticsSupported();
    }
    void TearDown() override {
        // The backend and the support state are static and outlive the fixture, so they are put
        // back here for the tests that follow.
        nudge::Haptics::SetBackend(nullptr);
        game::HapticImpact::ResetHapticsSupported();
        SoundScene::TearDown();
    }
    // The record names a clip without folder or extension: sounds/long.wav appears as long.
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (const auto& e : Plays()) out.push_back(e.clip);
        return out;
    }
};

TEST_F(SoundBehavioursTest, PlaySfxPlaysItsTypeWhenCalled) {
    auto* sfx = engine.CreateObject("Sfx")->AddComponent<game::PlaySfx>();
    // A new PlaySfx starts with the Empty type, so a scene object must be given its sound before
    // it plays something else.
    EXPECT_EQ(sfx->soundType, SoundType::Empty);
    sfx->soundType = SoundType::Cow;
    sfx->PlaySound();
    EXPECT_EQ(Clips(), std::vector<std::string>{"long"});
}

TEST_F(SoundBehavioursTest, ClickPlaysATenthOfASecondLaterWithAThrottledHaptic) {
    engine.CreateObject("Haptics")->AddComponent<game::HapticsController>();
    nudge::SceneObject* o = engine.CreateObject("Button");
    auto* button = o->AddComponent<nudge::Button>();
    o->AddComponent<game::PlaySfxOnClick>();
    Seconds(0.6); // past the haptics controller's first half second
    button->Click();
    // Three frames are 0.05 s, short of the tenth of a second. Four more make 7 frames, about
    // 0.117 s, so the sound must start within that second step.
    Frames(3);
    EXPECT_TRUE(Plays().empty());
    Frames(4);
    EXPECT_EQ(Clips(), std::vector<std::string>{"short"});
    ASSERT_EQ(nudge::Haptics::Record().size(), 1u);
    EXPECT_EQ(nudge::Haptics::Record()[0].preset, nudge::HapticPreset::MediumImpact);

    // Deactivated, the button's clicks no longer reach it.
    o->SetActive(false);
    // Going inactive and active again must leave one subscription. A listener that was not removed
    // would give two plays for the next click, three in total instead of two.
    o->SetActive(true);
    o->GetComponent<game::PlaySfxOnClick>()->useHaptic = false;
    button->Click();
    Seconds(0.2);
    EXPECT_EQ(Plays().size(), 2u) << "one listener after re-activation";
    EXPECT_EQ(nudge::Haptics::Record().size(), 1u);
}

TEST_F(SoundBehavioursTest, EnablePlaysATenthOfASecondAfterEveryActivation) {
    nudge::SceneObject* o = engine.CreateObject("Panel");
    // The object is inactive while the component is added and given its type, so the first
    // activation already finds Cow.
    o->SetActive(false);
    o->AddComponent<game::PlaySfxOnEnable>()->soundType = SoundType::Cow;
    o->SetActive(true);
    Seconds(0.2);
    o->SetActive(false);
    o->SetActive(true);
    Seconds(0.2);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"long", "long"}));
}

TEST_F(SoundBehavioursTest, VolumeSetterMutesTheLevelsSourceWhenSoundIsOff) {
    // The source starts at 0.5, which is neither expected result, so both cases show a change: a
    // stored 0 gives volume 0 and a stored 1 gives volume 1.
    for (int sound : {0, 1}) {
        // The preference is written before the VolumeSetter is added, and one frame runs before
        // the volume is read.
        GlobalPrefs::SetSound(sound);
        nudge::SceneObject* o = engine.CreateObject("Level Audio");
        auto* src = o->AddComponent<nudge::AudioSource>();
        src->SetVolume(0.5f);
        o->AddComponent<game::VolumeSetter>();
        Frames(1);
        EXPECT_FLOAT_EQ(src->Volume(), float(sound));
    }
}

} // namespace
