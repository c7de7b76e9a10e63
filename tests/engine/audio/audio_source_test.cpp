/*
 * Drives audio sources through a real engine and checks what they leave in the audio system's
 * record of plays and stops, along with the count of sounds still playing. The parameterised tests
 * run twice, once with an output device requested and once silent, so playback state has to come
 * out the same whether or not anything is mixed. Time moves only through the frames a test runs,
 * which lets clip ends be checked against exact sums of frame steps. A separate test covers a
 * source that is given its clip name before an audio system exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_encoder.h"
#include "engine/core/engine.h"

using namespace nudge;

namespace {

// Encodes a mono 440 Hz sine in memory, so the length is exact and no sound file is needed; the
// name is what the record entries are later matched by.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds) {
    return AudioClip::LoadMemory(WavEncoder::Encode(WavEncoder::Sine(440.0, seconds, 22050, 0.5), 22050, 1), name,
                                 name + ".wav");
}

class AudioSourceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        AudioSettings s;
        s.openDevice = !GetParam(); // false: silent mode, nothing is mixed
        audio = engine.AddSystem(std::make_unique<AudioSystem>(s));
    }
    // The object is inactive while the component is added, because play-on-awake defaults to true
    // and acts on activation; the flag has to be set before that.
    AudioSource* MakeSource(const std::string& name, bool playOnAwake = false) {
        SceneObject* o = engine.CreateObject(name);
        o->SetActive(false);
        auto* src = o->AddComponent<AudioSource>();
        src->SetPlayOnAwake(playOnAwake);
        o->SetActive(true);
        return src;
    }
    // The parameter means silent, so it is inverted here; channel numbers are checked only when
    // this is true.
    bool Mixed() const { return !GetParam(); }
    Engine engine;
    AudioSystem* audio = nullptr;
};

TEST_P(AudioSourceTest, PlayIsRecordedAndEndsWithTheClip) {
    AudioSource* src = MakeSource("Speaker");
    src->SetClip(Tone("beep", 0.3));
    src->SetVolume(0.5f);
    engine.RunFrames(5, 0.02);
    src->Play();
    ASSERT_EQ(audio->Record().Entries().size(), 1u);
    const AudioRecord::Entry& e = audio->Record().Entries().back();
    EXPECT_EQ(e.kind, AudioRecord::Kind::Play);
    EXPECT_EQ(e.clip, "beep");
    EXPECT_EQ(e.source, "Speaker");
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    // Five frames of 0.02 s ran before Play, hence 0.1 s and frame 5.
    EXPECT_DOUBLE_EQ(e.realTime, 0.1);
    EXPECT_EQ(e.frame, 5u);
    EXPECT_EQ(e.channel >= 0, Mixed());

    EXPECT_TRUE(src->IsPlaying());
    engine.RunFrames(14, 0.02); // 0.28 s of 0.3
    EXPECT_TRUE(src->IsPlaying());
    // Sixteen frames make 0.32 s, just past the 0.3 s clip.
    engine.RunFrames(2, 0.02);
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

TEST_P(AudioSourceTest, LoopPlaysUntilStopAndStopIsRecorded) {
    AudioSource* src = MakeSource("Music");
    src->SetClip(Tone("loop", 0.1));
    src->SetLoop(true);
    src->SetMusic(true);
    src->Play();
    // One second is ten lengths of the 0.1 s clip, so only looping can keep it playing.
    engine.RunFrames(50, 0.02);
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    ASSERT_EQ(audio->Record().Entries().size(), 2u);
    EXPECT_TRUE(audio->Record().Entries()[0].loop);
    EXPECT_EQ(audio->Record().Entries()[1].kind, AudioRecord::Kind::Stop);
    EXPECT_EQ(audio->Record().Entries()[1].clip, "loop");
    if (Mixed()) {
        EXPECT_EQ(audio->Record().Entries()[0].channel, 0) << "music has its own channel";
    }
}

TEST_P(AudioSourceTest, StartingMusicElsewhereStopsTheOldMusic) {
    AudioSource* a = MakeSource("A");
    AudioSource* b = MakeSource("B");
    for (AudioSource* s : {a, b}) {
        s->SetClip(Tone("m", 1.0));
        s->SetLoop(true);
        s->SetMusic(true);
    }
    a->Play();
    b->Play();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
}

TEST_P(AudioSourceTest, ManyOneShotsOverlapOnTheirOwnChannels) {
    AudioSource* src = MakeSource("Sfx");
    auto pop = Tone("pop", 0.4);
    // No frame runs in between, so none of the 0.4 s sounds can end before the counts below.
    for (int i = 0; i < 40; ++i) src->PlayOneShot(pop, 0.5f);
    EXPECT_EQ(audio->Record().PlayCount("pop"), 40);
    EXPECT_EQ(audio->PlayingCount(), 40u);
    EXPECT_TRUE(src->IsPlaying());
    if (Mixed()) {
        std::set<int> channels;
        for (const auto& e : audio->Record().Entries()) channels.insert(e.channel);
        EXPECT_EQ(channels.size(), 40u) << "the mixer grows past its 32 first channels";
        EXPECT_EQ(channels.count(-1), 0u);
        EXPECT_EQ(channels.count(0), 0u) << "one-shots never take the music channel";
    }
    EXPECT_EQ(audio->Record().Entries().front().kind, AudioRecord::Kind::OneShot);
    EXPECT_FLOAT_EQ(audio->Record().Entries().front().volume, 0.5f);
    // Stop also ends the source's one-shots, not just a clip begun with Play.
    src->Stop();
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

TEST_P(AudioSourceTest, PlayOnAwakeFollowsActivation) {
    SceneObject* o = engine.CreateObject("Bgm");
    o->SetActive(false);
    auto* src = o->AddComponent<AudioSource>();
    src->SetClip(Tone("bgm", 2.0));
    EXPECT_TRUE(src->PlayOnAwake()) << "default";
    EXPECT_EQ(audio->Record().Entries().size(), 0u);
    o->SetActive(true);
    EXPECT_TRUE(src->IsPlaying());
    o->SetActive(false);
    EXPECT_FALSE(src->IsPlaying()) << "a deactivated source stops";
    o->SetActive(true);
    // Each activation starts the clip anew, so two activations give two plays.
    EXPECT_EQ(audio->Record().PlayCount("bgm"), 2);
    o->Destroy();
    // One frame is far shorter than the 2 s clip, so the zero count comes from the destruction and
    // not from the clip running out.
    engine.Frame(0.02);
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

TEST_P(AudioSourceTest, NoClipNoPlayAndClipByName) {
    AudioSource* src = MakeSource("Empty");
    src->Play();
    src->PlayOneShot(nullptr);
    EXPECT_EQ(audio->Record().Entries().size(), 0u);
    audio->SetClipLocator([](const std::string& name) {
        return name == "pop" ? std::string(NUDGE_SOURCE_DIR) + "/content/sounds/pop_1.ogg" : std::string();
    });
    EXPECT_TRUE(src->SetClipByName("pop"));
    EXPECT_EQ(src->ClipName(), "pop");
    EXPECT_FALSE(src->SetClipByName("missing"));
    // A failed lookup clears the clip set before it instead of leaving "pop" in place.
    EXPECT_EQ(src->Clip(), nullptr);
}

TEST(AudioSourceLateSystemTest, ClipSetByNameBeforeTheSystemLoadsAtPlay) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Early");
    o->SetActive(false);
    auto* src = o->AddComponent<AudioSource>();
    // The call reports failure but keeps the path, which is what lets the clip load later.
    EXPECT_FALSE(src->SetClipByName("sounds/pop_1.ogg")); // no audio system yet
    EXPECT_EQ(src->ClipPath(), "sounds/pop_1.ogg");
    AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    // The locator must be in place before activation, since that is when the kept path is resolved
    // and played.
    audio->SetClipLocator([](const std::string& name) { return std::string(NUDGE_SOURCE_DIR) + "/content/" + name; });
    o->SetActive(true); // plays on awake
    EXPECT_EQ(audio->Record().PlayCount("pop_1"), 1);
    EXPECT_TRUE(src->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioSourceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "Mixed"; });

} // namespace
