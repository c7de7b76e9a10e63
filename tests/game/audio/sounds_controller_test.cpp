// The sound controller through the audio system's record: table lookups, the switches, the
// one-shot pool and its game-time return, music with its fade.
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "tests/game/audio/sound_fixture.h"
#include "tools/global_prefs/global_prefs.h"

namespace {

using game::SoundsController;
using game::SoundType;
using soundtest::SoundScene;
using vandrel::tools::GlobalPrefs;

using SoundsControllerTest = SoundScene;

TEST_F(SoundsControllerTest, FirstEntryGivesTheClipLastEntryTheVolumeAndPitch) {
    Table(R"([{"type": "Cow", "clip": "sounds/short.wav", "volume": 0.3, "pitch": 1.5},
              {"type": "Cow", "clip": "sounds/long.wav", "volume": 0.6, "pitch": 0.8}])");
    SoundsController* c = MakeController();
    nudge::LogCapture log;
    SoundsController::PlaySound(SoundType::Cow);
    SoundsController::PlaySound(SoundType::Claps); // no entry: silent and no log line
    ASSERT_EQ(Plays().size(), 1u);
    // Both Cow entries take part in one play: short comes from the first, while volume 0.6 and
    // pitch 0.8 come from the second.
    EXPECT_EQ(Plays()[0].clip, "short");
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(Plays()[0].pitch, 0.8f);
    EXPECT_EQ(Plays()[0].source, "OneShotAudio");
    EXPECT_TRUE(log.Lines().empty());
    // A type without an entry reads as neutral volume and pitch with a null clip, so callers must
    // check the clip and cannot detect absence from the numbers.
    EXPECT_FLOAT_EQ(c->GetSoundEffectVolume(SoundType::Claps), 1.0f);
    EXPECT_FLOAT_EQ(c->GetSoundEffectPitch(SoundType::Claps), 1.0f);
    EXPECT_EQ(c->GetSoundClip(SoundType::Claps), nullptr);

    SoundsController::PlayMusicSound(SoundType::Claps); // music without a clip says so
    EXPECT_TRUE(log.Contains("AudioClip is null"));
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundsControllerTest, SoundOffSilencesEffectsButNotMusic) {
    Table(R"([{"type": "Cow", "clip": "sounds/short.wav"}, {"type": "BG_Music", "clip": "sounds/music.wav"}])");
    // Stored before the controller exists, because its switches take their starting state from the
    // preference at creation.
    GlobalPrefs::SetSound(0);
    MakeController();
    EXPECT_FALSE(SoundsController::SoundEffects());
    SoundsController::PlaySound(SoundType::Cow);
    SoundsController::SetSoundSfxState(true); // the stored switch still says off
    SoundsController::PlaySound(SoundType::Cow);
    SoundsController::PlayMusicSound(SoundType::BG_Music);
    // Two effect requests and one music request leave a single play, so the effect switch has no
    // say over music.
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "music");
    EXPECT_TRUE(Plays()[0].loop);
    EXPECT_EQ(Plays()[0].source, "BgmAudio");
}

TEST_F(SoundsControllerTest, StoredSwitchMustBeExactlyOneAtCreationButAnyNonZeroLater) {
    Table(R"([{"type": "Cow", "clip": "sounds/short.wav"}])");
    // The value 2 separates the two rules: it is not exactly one, so both switches start off, yet
    // it is not zero either.
    GlobalPrefs::SetSound(2);
    GlobalPrefs::SetMusic(2);
    SoundsController* c = MakeController();
    EXPECT_FALSE(SoundsController::SoundEffects());
    EXPECT_FALSE(c->BackgroundMusic());
    SoundsController::PlaySound(SoundType::Cow);
    EXPECT_TRUE(Plays().empty());
    // One call turns on both switches; the music side is checked through its flag and the effect
    // side through an actual play.
    SoundsController::SetGameSoundState(true);
    EXPECT_TRUE(c->BackgroundMusic());
    SoundsController::PlaySound(SoundType::Cow);
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundsControllerTest, PoolGrowsToTheOverlapAndSourcesReturnHalfASecondAfterTheirClip) {
    Table(R"([{"type": "Cow", "clip": "sounds/short.wav"}])"); // 0.4 s
    SoundsController* c = MakeController();
    // The ten plays fall in the same moment, so no source can be reused and the pool has to create
    // ten.
    for (int i = 0; i < 10; ++i) SoundsController::PlaySound(SoundType::Cow);
    EXPECT_EQ(OneShotSources(*c), 10);
    EXPECT_EQ(c->IdleSourceCount(), 0u);
    Seconds(0.8); // clip over, but not 0.5 s later yet
    // A source is due back 0.4 + 0.5 = 0.9 s after its start. At 0.8 s none has returned, so this
    // play needs an eleventh.
    SoundsController::PlaySound(SoundType::Cow);
    EXPECT_EQ(OneShotSources(*c), 11);
    Seconds(0.3);
    // At 1.1 s the first ten are back, while the one started at 0.8 s is not due before 1.7 s.
    EXPECT_EQ(c->IdleSourceCount(), 10u);
    for (int i = 0; i < 10; ++i) SoundsController::PlaySound(SoundType::Cow);
    // The ten new plays use up the ten idle sources, so the pool stays at 11 while the record
    // reaches 10 + 1 + 10 = 21.
    EXPECT_EQ(OneShotSources(*c), 11);
    EXPECT_EQ(Plays().size(), 21u);
    // A returned source has no clip until it is taken again.
    Seconds(1.0);
    // More than 0.9 s has passed since the last plays, so this takes a returned source from the
    // pool.
    nudge::AudioSource* idle = c->GetAudioSource();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->Clip(), nullptr);
}

TEST_F(SoundsControllerTest, PauseKeepsFinishedSourcesOutOfThePoolUntilTheGameResumes) {
    Table(R"([{"type": "Cow", "clip": "sounds/short.wav"}])");
    SoundsController* c = MakeController();
    SoundsController::PlaySound(SoundType::Cow);
    // At this scale three real seconds are 0.0003 s of game time, far short of the 0.9 s a source
    // needs before it returns.
    nudge::Time::SetTimeScale(0.0001f);
    Seconds(3.0);
    EXPECT_EQ(c->IdleSourceCount(), 0u);
    SoundsController::PlaySound(SoundType::Cow); // during pause: a new source
    EXPECT_EQ(OneShotSources(*c), 2);
    nudge::Time::SetTimeScale(1.0f);
    // One second at normal speed covers the 0.9 s for both the source from before the pause and
    // the one taken during it.
    Seconds(1.0);
    EXPECT_EQ(c->IdleSourceCount(), 2u);
}

TEST_F(SoundsControllerTest, MusicFadesOutOverHalfASecondAndRestartsFromTheBeginning) {
    Table(R"([{"type": "BG_Music", "clip": "sounds/music.wav", "volume": 0.8}])");
    SoundsController* c = MakeController();
    SoundsController::PlayMusicSound(SoundType::BG_Music);
    nudge::AudioSource* music = c->GetMusicAudioSource();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    SoundsController::SetMusicSoundState(false);
    SoundsController::StopMusicSound(0.5f);
    Seconds(0.25);
    // The limits are wide enough not to pin down the fade's curve; a linear fade from 0.8 would be
    // near 0.4 at this point.
    EXPECT_GT(music->Volume(), 0.1f);
    EXPECT_LT(music->Volume(), 0.7f);
    EXPECT_TRUE(music->IsPlaying());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    EXPECT_FALSE(music->IsPlaying());
    // Reaching zero volume must also stop the source, and do so once.
    EXPECT_EQ(Stops("music"), 1);
    SoundsController::PlayMusicSound(SoundType::BG_Music); // switch off: nothing starts
    EXPECT_FALSE(music->IsPlaying());

    SoundsController::SetMusicSoundState(true);
    SoundsController::PlayMusicSound(SoundType::BG_Music);
    EXPECT_TRUE(music->IsPlaying());
    // The fade left the volume at zero, so a restart has to set it from the table again.
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].clip, "music");
    // Exact equality holds because no frame runs between the play and this check.
    EXPECT_EQ(Plays()[1].realTime, nudge::Time::RealTime()) << "started anew";

    // Restarting while a fade runs ends the fade: the new music keeps playing at full volume.
    SoundsController::StopMusicSound(0.5f);
    Seconds(0.2);
    SoundsController::PlayMusicSound(SoundType::BG_Music);
    // The interrupted fade would have ended 0.3 s into this wait, so one that was still running
    // would have silenced the music by now.
    Seconds(1.0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
}

TEST_F(SoundsControllerTest, VariantsArePickedAtRandomWithThePlainEntrysVolume) {
    // The plain entry supplies the volume and the second array the variants. Pop1 has two variant
    // entries and the first one counts: hearing long would break the set comparison below.
    Table(R"([{"type": "Pop1", "clip": "sounds/v1.wav", "volume": 0.4}])",
          R"([{"type": "Pop1", "clip": ["sounds/v1.wav", "sounds/v2.wav", "sounds/v3.wav"]},
              {"type": "Pop1", "clip": ["sounds/long.wav"]}])");
    SoundsController* c = MakeController();
    // With three equally likely clips, the chance that 60 plays miss one of them is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) SoundsController::PlayMultiSound(SoundType::Pop1);
    std::set<std::string> heard;
    for (const auto& e : Plays()) {
        heard.insert(e.clip);
        EXPECT_FLOAT_EQ(e.volume, 0.4f);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"v1", "v2", "v3"}));
    EXPECT_EQ(c->GetMultiSoundClip(SoundType::Cow), nullptr);
    nudge::LogCapture log;
    SoundsController::PlayMultiSound(SoundType::Cow); // no variants: the clip is null
    EXPECT_TRUE(log.Contains("AudioClip is null"));
}

TEST_F(SoundsControllerTest, DelayedSoundWaitsGameTime) {
    Table(R"([{"type": "Cow", "clip": "sounds/short.wav"}])");
    MakeController();
    // The first wait ends at 0.4 s, before the delay is over, and the second at 0.6 s, after it.
    SoundsController::PlayDelayedSound(SoundType::Cow, 0.5f);
    Seconds(0.4);
    EXPECT_TRUE(Plays().empty());
    Seconds(0.2);
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundsControllerTest, StaticOperationsFindAControllerOfTheSceneAndDoNothingWithoutOne) {
    Table(R"([{"type": "Cow", "clip": "sounds/short.wav"}])");
    GlobalPrefs::SetSound(1);
    // Both the stored and the live switch are on, so the silence that follows can only come from
    // the absence of a controller.
    SoundsController::SetSoundSfxState(true);
    SoundsController::PlaySound(SoundType::Cow); // no controller yet
    EXPECT_TRUE(Plays().empty());
    SoundsController* first = MakeController();
    SoundsController* second = MakeController();
    EXPECT_EQ(SoundsController::Instance(), second) << "the most recently created wins";
    // Destroyed at once rather than at a later point, since the next line looks for a controller
    // without running a frame.
    second->GetObject().DestroyImmediate();
    EXPECT_EQ(SoundsController::Instance(), first) << "found in the scene once the registered one is gone";
}

TEST_F(SoundsControllerTest, ABrokenTableIsReportedWithItsPlaceAndLeavesEverySoundSilent) {
    table = R"({"kind": "data", "type": "SoundsData", "fields": {"m_SoundEffectArray": [{"type": "Moo"}]}})";
    // The capture must start before the controller is made, because the table is loaded and its
    // errors are logged during creation.
    nudge::LogCapture log;
    SoundsController* c = MakeController();
    EXPECT_TRUE(log.Contains("Sounds: fields.m_SoundEffectArray[0].type"));
    EXPECT_TRUE(log.Contains("the sound table \"Sounds\" did not load"));
    // A table with a bad entry is dropped as a whole, so the controller is left with an empty one
    // that still answers lookups.
    EXPECT_TRUE(c->Table().m_SoundEffectArray.empty());
}

} // namespace
