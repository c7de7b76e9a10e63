/*
 * Opens AudioSystem in several ways and checks how clips load by name, stream, resample, preload
 * and leave the cache. Most tests use a system on its own; the ones that need frames to advance
 * add it to an Engine. Sounds come from the content folder, after ContentAssets::SetRoot, or from
 * sine tones encoded in memory. Many checks read SDL_mixer's own state, such as Mix_PlayingMusic,
 * Mix_QuerySpec or a chunk's bytes. That state is shared by the whole process and needs a system
 * with an open device alive at that moment. Changes to SDL_AUDIODRIVER are made before the system
 * is constructed.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_assets.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_encoder.h"
#include "engine/core/asset_epoch.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/texture_cache.h"

using namespace nudge;

namespace {

// Sets an environment variable for the length of a test and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the storage getenv points to. The comma keeps both assignments under the one if.
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        setenv(name, value, 1);
    }
    // Nested scopes on one variable unwind in reverse order, so the outermost one puts back the
    // value from before the test.
    ~ScopedEnv() {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    // Tells a variable that was unset from one that was set to an empty string: the first is
    // removed again, the second is set back.
    bool m_had = false;
};

// The same rate, 22050, goes to the generator and to the encoder; if the two differed, the clip's
// length would no longer be the seconds asked for.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds, double hz = 440.0) {
    return AudioClip::LoadMemory(WavEncoder::Encode(WavEncoder::Sine(hz, seconds, 22050, 0.5), 22050, 1), name,
                                 name + ".wav");
}

TEST(AudioSystemTest, OpensTheDummyDriverWithManyChannels) {
    // SDL's dummy driver needs no sound hardware, so this runs the same on a build machine.
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio;
    EXPECT_EQ(AudioSystem::Current(), &audio);
    EXPECT_EQ(audio.Mode(), AudioMode::Dummy);
    EXPECT_EQ(audio.DriverName(), "dummy");
    // SDL_mixer starts with 8 channels, so 32 or more shows that the system raised the number
    // itself.
    EXPECT_GE(audio.MixChannelCount(), 32);
}

TEST(AudioSystemTest, WithoutASoundCardTheDummyDriverOpensQuietlyWithOneLogLine) {
    if (AudioSystem::SoundOutputFound()) GTEST_SKIP() << "this machine has a sound card or a sound server";
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    // Copied because unsetenv may invalidate the pointer. After this, asked is used only to tell
    // whether the variable was set.
    std::string old = asked ? asked : "";
    unsetenv("SDL_AUDIODRIVER");
    // What the sound drivers print goes to stderr, past the log: catch the file descriptor.
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    std::fflush(stderr);
    // dup keeps a second descriptor for the real stderr, then dup2 points descriptor 2 at the
    // temporary file, so that C libraries writing there are caught as well. The flushes before
    // each switch keep buffered text on its own side.
    int saved = dup(2);
    dup2(fileno(caught), 2);
    LogCapture log;
    AudioMode mode;
    {
        // The system lives only in this block, so what the drivers print while closing is caught
        // along with what they print while opening; mode is copied out for the checks below.
        AudioSystem audio;
        mode = audio.Mode();
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    if (asked) setenv("SDL_AUDIODRIVER", old.c_str(), 1);
    std::rewind(caught);
    std::string printed;
    // c is an int so that EOF stays distinct from the byte 0xFF.
    for (int c; (c = std::fgetc(caught)) != EOF;) printed += char(c);
    std::fclose(caught);
    EXPECT_EQ(mode, AudioMode::Dummy);
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    int audioLines = 0;
    // rfind with position 0 can match only at the start of the text, so a line that mentions
    // "audio:" further on adds nothing.
    for (const auto& line : log.Lines()) audioLines += line.text.rfind("audio:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(audioLines, 1);
}

TEST(AudioSystemTest, FallsBackToDummyWhenTheDriverDoesNotOpen) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    {
        AudioSystem audio;
        EXPECT_EQ(audio.Mode(), AudioMode::Dummy);
        EXPECT_TRUE(log.Contains("using the dummy driver"));
    }
    // The fallback must not stick: the next system asks for the driver named again.
    ScopedEnv disk("SDL_AUDIODRIVER", "dummy");
    AudioSystem again;
    EXPECT_EQ(again.Mode(), AudioMode::Dummy);
}

TEST(AudioSystemTest, ContentSoundsLoadByNameWithTheirLengths) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    struct Case {
        const char* name;
        float seconds;
    };
    // Some sounds appear under two spellings: pop_1 bare and with its extension, button_click bare
    // and with folder and extension. Both must find the same length.
    const Case cases[] = {{"pop_1", 0.16f},       {"button_click", 0.12f}, {"cow", 1.7f},
                          {"bg_music", 64.0f},    {"pop_1.ogg", 0.16f},    {"sounds/button_click.ogg", 0.12f},
                          {"water_drip_1", 0.35f}};
    // The second round opens no device. Lengths must still be right then, although the clips carry
    // no samples.
    for (bool silent : {false, true}) {
        AudioSettings s;
        s.openDevice = !silent;
        AudioSystem audio(s);
        for (const Case& c : cases) {
            auto clip = audio.LoadClip(c.name);
            ASSERT_NE(clip, nullptr) << c.name;
            EXPECT_NEAR(clip->Length(), c.seconds, 0.02f) << c.name << (silent ? " (silent)" : "");
            EXPECT_EQ(clip->HasSamples(), !silent);
        }
        // Equal shared_ptrs mean one clip object, not just two clips with equal content.
        EXPECT_EQ(audio.LoadClip("pop_1"), audio.LoadClip("pop_1")) << "cached";
        // The clip's name is the bare file name: the folder and the extension of the request are
        // dropped.
        EXPECT_EQ(audio.LoadClip("sounds/button_click.ogg")->Name(), "button_click");
        LogCapture log;
        EXPECT_EQ(audio.LoadClip("no_such_sound"), nullptr);
        EXPECT_TRUE(log.Contains("no sound file for the clip \"no_such_sound\""));
    }
}

TEST(AudioSystemTest, BrokenSoundBytesAreRejectedWithTheirName) {
    AudioSystem audio;
    LogCapture log;
    // The second argument is the clip's name; the third is what the error line names as the
    // source.
    EXPECT_EQ(AudioClip::LoadMemory({'h', 'e', 'l', 'l', 'o'}, "x", "sounds/x.wav"), nullptr);
    EXPECT_TRUE(log.Contains("sounds/x.wav: not a WAV or OGG sound"));
    std::vector<uint8_t> truncated = WavEncoder::Encode(WavEncoder::Sine(440, 0.1, 22050, 0.5), 22050, 1);
    // Thirty bytes keep the RIFF and WAVE marks at the start but end before any samples. The bytes
    // are recognised as a WAV and then fail in decoding, which gives a different message from the
    // one above.
    truncated.resize(30);
    EXPECT_EQ(AudioClip::LoadMemory(truncated, "y", "sounds/y.wav"), nullptr);
    EXPECT_TRUE(log.Contains("sounds/y.wav: cannot decode the sound"));
    EXPECT_EQ(AudioClip::LoadFile("no/such/file.ogg", "z"), nullptr);
    EXPECT_TRUE(log.Contains("no/such/file.ogg: cannot open the sound file"));
}

TEST(AudioSystemTest, PitchResamplesAndShortensTheVoice) {
    Engine engine;
    AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    auto clip = Tone("tone", 0.5);
    ASSERT_NE(clip, nullptr);
    Mix_Chunk* normal = clip->ChunkForPitch(1.0f);
    Mix_Chunk* doubled = clip->ChunkForPitch(2.0f);
    ASSERT_NE(doubled, normal);
    // Both chunks are in the device's format, so byte counts compare like lengths: double pitch
    // leaves half the bytes.
    EXPECT_NEAR(double(doubled->alen) / normal->alen, 0.5, 0.01);
    // 2.004 rounds to 2.00, so it finds the chunk made for 2.0.
    EXPECT_EQ(clip->ChunkForPitch(2.004f), doubled) << "cached per 1/100 step";
    // Pitch is held within 0.1 to 4: 9 comes down to 4 and 0 goes up to 0.1, which also keeps a
    // zero pitch from asking for an endless sound.
    EXPECT_FLOAT_EQ(AudioClip::QuantizePitch(9.0f), 4.0f);
    EXPECT_FLOAT_EQ(AudioClip::QuantizePitch(0.0f), 0.1f);

    AudioSystem::PlayRequest r;
    // The request takes a plain pointer, so clip must stay alive through the frames below.
    r.clip = clip.get();
    r.pitch = 2.0f;
    AudioSystem::VoiceId v = audio->Play(r);
    engine.RunFrames(12, 0.02); // 0.24 s of the 0.25 s at double speed
    EXPECT_TRUE(audio->IsPlaying(v));
    // The 13th frame brings the time to 0.26 s, past the 0.25 s end of the voice.
    engine.RunFrames(1, 0.02);
    EXPECT_FALSE(audio->IsPlaying(v));
    EXPECT_FLOAT_EQ(audio->Record().Entries().back().pitch, 2.0f);
}

TEST(AudioSystemTest, LongMusicStreamsWhileShortSoundsAreDecodedWhole) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    Engine engine;
    AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    auto music = audio->LoadClip("bg_music");
    auto pop = audio->LoadClip("pop_1");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(music->Streamed());
    EXPECT_TRUE(music->HasSamples());
    EXPECT_NEAR(music->Length(), 64.0f, 0.02f);
    EXPECT_FALSE(pop->Streamed());

    AudioSystem::PlayRequest r;
    r.clip = music.get();
    r.music = true;
    r.loop = true;
    r.volume = 0.5f;
    AudioSystem::VoiceId v = audio->Play(r);
    EXPECT_EQ(audio->ChannelOf(v), 0) << "music keeps its channel number in the record";
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_Playing(0)) << "the music channel's chunk voice stays free";
    // Passing -1 reads the music volume without changing it. MIX_MAX_VOLUME is 128, so a volume of
    // 0.5 gives 64 and the 0.25 below gives 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio->SetVolume(v, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    engine.RunFrames(100, 0.02);
    EXPECT_TRUE(audio->IsPlaying(v)) << "a looping stream never runs out";

    // Short music on the music channel replaces the stream; the stream replaces it again.
    r.clip = pop.get();
    // Only the clip has changed in r: it still asks for looping music. pop_1 is not streamed, so
    // it sounds as a chunk on channel 0 while SDL_mixer's music stays silent.
    AudioSystem::VoiceId shortMusic = audio->Play(r);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_FALSE(audio->IsPlaying(v));
    r.clip = music.get();
    v = audio->Play(r);
    EXPECT_FALSE(audio->IsPlaying(shortMusic));
    EXPECT_FALSE(Mix_Playing(0));
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->Stop(v);
    EXPECT_FALSE(Mix_PlayingMusic());

    // As an effect, or pitched, the long clip is decoded whole once and mixed on a channel.
    AudioSystem::PlayRequest fx;
    fx.clip = music.get();
    fx.pitch = 1.5f;
    fx.music = true;
    AudioSystem::VoiceId pitched = audio->Play(fx);
    EXPECT_FALSE(Mix_PlayingMusic());
    // Music again goes to channel 0, but as a chunk: a pitch other than 1 cannot use the stream,
    // even for a long clip.
    EXPECT_TRUE(Mix_Playing(0));
    audio->Stop(pitched);
    Mix_Chunk* whole = music->ChunkForPitch(1.0f);
    ASSERT_NE(whole, nullptr);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    // Bytes per sample times channels times rate gives bytes per second, and dividing alen by that
    // gives seconds. At 16-bit stereo and 44100 Hz a second takes 176400 bytes, so 64 s would be
    // 11289600 bytes.
    EXPECT_NEAR(double(whole->alen) / (double(SDL_AUDIO_BITSIZE(format) / 8 * channels) * freq), 64.0, 0.02);

    // Long music from bytes in memory (no file) streams from its own copy of them.
    std::ifstream file(ContentAssets::Root() + "/sounds/bg_music.ogg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto fromMemory = AudioClip::LoadMemory(bytes, "music", "music.ogg");
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_TRUE(fromMemory->Streamed());
    // Assigning the same size overwrites the buffer in place. A clip that still pointed into it
    // would now read zeros, and the play and the decode below would fail.
    bytes.assign(bytes.size(), 0);
    r.clip = fromMemory.get();
    v = audio->Play(r);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->Stop(v);
    EXPECT_NE(fromMemory->ChunkForPitch(1.0f), nullptr);
}

TEST(AudioSystemTest, EveryShippedClipDecodesWholeWithTheSmallestDeviceBuffer) {
    // The decode must not depend on the device's buffer (the dummy device runs a small one).
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    // Filled by a system without a device and compared later with what a real decode yields, so
    // the expected lengths do not come from the code path under test. The inner block closes that
    // first system before the second one opens.
    std::map<std::string, float> lengths; // from the files' headers
    {
        AudioSettings silent;
        silent.openDevice = false;
        AudioSystem audio(silent);
        for (const auto& entry : std::filesystem::directory_iterator(ContentAssets::Root() + "/sounds"))
            if (entry.path().extension() == ".ogg") {
                auto clip = audio.LoadClip(entry.path().stem().string());
                ASSERT_NE(clip, nullptr) << entry.path();
                lengths[clip->Name()] = clip->Length();
            }
    }
    // Guards against a wrong or nearly empty folder, with which the loop below would pass after
    // checking next to nothing.
    ASSERT_GT(lengths.size(), 50u);
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioSettings small;
    // A decode that worked one device buffer at a time and stopped early would show here as a
    // chunk shorter than its header says.
    small.bufferFrames = 64;
    AudioSystem audio(small);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    const double bytesPerSecond = double(SDL_AUDIO_BITSIZE(format) / 8 * channels) * freq;
    for (const auto& [name, length] : lengths) {
        auto clip = audio.LoadClip(name);
        ASSERT_NE(clip, nullptr) << name;
        Mix_Chunk* chunk = clip->ChunkForPitch(1.0f);
        ASSERT_NE(chunk, nullptr) << name;
        EXPECT_NEAR(double(chunk->alen) / bytesPerSecond, length, 0.01) << name;
    }
}

// The mixer's samples of each clip, loaded at once by a system of its own.
std::vector<std::vector<uint8_t>> SamplesLoadedAtOnce(const std::vector<std::string>& names) {
    std::vector<std::vector<uint8_t>> samples;
    AudioSystem audio;
    for (const std::string& n : names) {
        // The clip pointer is a temporary that ends with this statement; the system's cache keeps
        // the clip, and with it the chunk, alive for the copy on the next line.
        Mix_Chunk* c = audio.LoadClip(n)->ChunkForPitch(1.0f);
        samples.emplace_back(c->abuf, c->abuf + c->alen);
    }
    // These are copies, so they stay valid after the system and its clips are gone.
    return samples;
}

TEST(AudioSystemTest, PreloadedClipsAreTheSameAsClipsLoadedAtOnce) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    const std::vector<std::string> names = {"on_win", "claps", "sounds/pop_1.ogg"};
    const std::vector<std::vector<uint8_t>> direct = SamplesLoadedAtOnce(names);
    {
        AudioSystem audio;
        LogCapture log;
        // The list also holds a repeat, a streamed clip and a name without a file; none of them
        // may disturb the other clips.
        audio.Preload({"on_win", "claps", "sounds/pop_1.ogg", "bg_music", "no_such_sound", "on_win"});
        for (size_t i = 0; i < names.size(); ++i) {
            auto clip = audio.LoadClip(names[i]); // waits for the decode when it is still running
            ASSERT_NE(clip, nullptr) << names[i];
            Mix_Chunk* c = clip->ChunkForPitch(1.0f);
            ASSERT_EQ(c->alen, direct[i].size()) << names[i];
            EXPECT_EQ(std::memcmp(c->abuf, direct[i].data(), c->alen), 0) << names[i];
            EXPECT_EQ(audio.LoadClip(names[i]), clip) << "cached";
        }
        EXPECT_EQ(audio.LoadClip("claps")->Name(), "claps");
        EXPECT_TRUE(audio.LoadClip("bg_music")->Streamed()) << "long music still streams";
        // The sounds in the list have all been fetched by now, and the name without a file does
        // not hold the count up.
        EXPECT_EQ(audio.PreloadsPending(), 0u);
        EXPECT_EQ(audio.LoadClip("no_such_sound"), nullptr);
        EXPECT_TRUE(log.Contains("no sound file for the clip \"no_such_sound\""));
    }
    // A system that goes away while it decodes ahead does not wait for the queue.
    AudioSystem busy;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(ContentAssets::Root() + "/sounds"))
        if (entry.path().extension() == ".ogg") all.push_back(entry.path().stem().string());
    // The whole folder is queued so that work is left when the count is read. The system is then
    // destroyed at the end of the test with that queue still open.
    busy.Preload(all);
    EXPECT_GT(busy.PreloadsPending(), 0u);
}

TEST(AudioSystemTest, ClipsDecodedInStepsAreTheSameAsClipsLoadedAtOnce) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    const std::vector<std::string> names = {"on_win", "claps", "sounds/pop_1.ogg"};
    const std::vector<std::vector<uint8_t>> direct = SamplesLoadedAtOnce(names);
    // A failed ASSERT leaves only this lambda, not the test. The sizes are compared before the
    // bytes, so memcmp cannot read past the end of direct[i].
    auto same = [&](AudioSystem& audio, size_t i) {
        auto clip = audio.LoadClip(names[i]);
        ASSERT_NE(clip, nullptr) << names[i];
        Mix_Chunk* c = clip->ChunkForPitch(1.0f);
        ASSERT_EQ(c->alen, direct[i].size()) << names[i];
        EXPECT_EQ(std::memcmp(c->abuf, direct[i].data(), c->alen), 0) << names[i];
        EXPECT_EQ(audio.LoadClip(names[i])->Name(), clip->Name());
    };
    {
        // Stepped through by updates: a long clip takes several, then every clip is ready.
        AudioSystem audio;
        LogCapture log;
        audio.PreloadInSteps({"on_win", "claps", "sounds/pop_1.ogg", "bg_music", "no_such_sound", "claps"});
        // Six names give three clips in steps, because the second claps is not queued again.
        EXPECT_EQ(audio.StepsPending(), 3u) << "music streams; a missing clip is left to LoadClip";
        int updates = 0;
        // The limit turns a decode that never finishes into a failed check below instead of a
        // hanging test.
        while (audio.StepsPending() > 0 && updates < 10000) {
            audio.OnUpdate();
            ++updates;
        }
        EXPECT_EQ(audio.StepsPending(), 0u);
        // With three clips, more than three updates means that at least one update ended without
        // finishing a clip, so the work really was spread out.
        EXPECT_GT(updates, 3);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        for (size_t i = 0; i < names.size(); ++i) same(audio, i);
        EXPECT_TRUE(audio.LoadClip("bg_music")->Streamed());
    }
    {
        // Asked for in the middle of its steps, or before any, a clip is finished at once; one
        // queued for the background moves to the steps.
        AudioSystem audio;
        audio.Preload({"claps"});
        audio.PreloadInSteps({"on_win", "claps", "sounds/pop_1.ogg"});
        audio.OnUpdate();
        // The clip queued last is asked for first, so LoadClip has to finish it out of turn and
        // leave the others' steps intact.
        for (size_t i : {size_t(2), size_t(0), size_t(1)}) same(audio, i);
        EXPECT_EQ(audio.StepsPending(), 0u);
        EXPECT_EQ(audio.PreloadsPending(), 0u);
    }
    // A system that goes away with clips still in steps frees them.
    AudioSystem closing;
    closing.PreloadInSteps({"on_win", "claps"});
    closing.OnUpdate();
}

TEST(AudioSystemTest, ClipsNoRecentLevelAskedForGoUnlessHeldOrSoundingAndLoadAgainTheSame) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio;
    // A new stretch of play, then the frames the cache waits before it lets go.
    auto nextLevel = [&] {
        AssetEpoch::Next();
        // Runs kSettleFrames + 1 updates, one more than the settling time, so the cache has had
        // its chance to release when this returns.
        for (int i = 0; i <= AssetEpoch::kSettleFrames; ++i) audio.OnUpdate();
    };
    auto bytesOf = [](AudioClip& c) {
        Mix_Chunk* chunk = c.ChunkForPitch(1.0f);
        return std::vector<uint8_t>(chunk->abuf, chunk->abuf + chunk->alen);
    };
    std::shared_ptr<AudioClip> held = audio.LoadClip("claps"); // a source holds it
    std::shared_ptr<AudioClip> loose = audio.LoadClip("pop_1");
    ASSERT_TRUE(held && loose);
    const std::vector<uint8_t> looseBytes = bytesOf(*loose);
    // pop_1 is now held by the cache alone, which makes it the one clip here that may go. Its
    // bytes were copied first for the comparison after it is loaded again.
    loose.reset();
    // A looping one-shot whose clip nobody holds: sounding, so it stays.
    AudioSystem::PlayRequest r;
    // get() on the temporary leaves no owner outside the system, so only the playing voice can be
    // what keeps this clip from being released.
    r.clip = audio.LoadClip("on_win").get();
    r.loop = true;
    const AudioSystem::VoiceId voice = audio.Play(r);
    EXPECT_EQ(audio.LoadClip("no_such_sound"), nullptr);
    nextLevel();
    EXPECT_EQ(audio.ReleasedClipCount(), 0u) << "the previous level's clips stay";
    // Marks claps as wanted in the second level without loading it through LoadClip.
    audio.Preload({"claps"}); // asked for ahead in this level: kept
    nextLevel();
    EXPECT_EQ(audio.ReleasedClipCount(), 1u) << "only pop_1: held, sounding and failed names stay";
    EXPECT_EQ(audio.LoadClip("claps"), held);
    std::shared_ptr<AudioClip> again = audio.LoadClip("pop_1");
    ASSERT_TRUE(again);
    EXPECT_EQ(bytesOf(*again), looseBytes) << "loaded again, the same sound";
    audio.Stop(voice);
    nextLevel();
    nextLevel();
    // pop_1 was last asked for two levels back, which was enough to release it before, but again
    // still holds it. The count therefore rises from 1 to 2 through on_win alone.
    EXPECT_EQ(audio.ReleasedClipCount(), 2u) << "on_win once it stopped (pop_1 was asked for again)";
}

TEST(AudioSystemTest, OutlivingSdlQuitIsHarmless) {
    // The application host quits SDL before the engine (and its systems) goes away.
    auto audio = std::make_unique<AudioSystem>();
    auto clip = Tone("late", 0.2);
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    auto music = audio->LoadClip("bg_music");
    AudioSystem::PlayRequest r;
    r.clip = clip.get();
    audio->Play(r);
    r.clip = music.get();
    r.music = true;
    audio->Play(r);
    // A voice on a channel and a music stream are both active at this point. The system goes next
    // and the clips after it, so each has to release its mixer data with SDL already shut down.
    SDL_Quit();
    audio.reset();
    clip.reset();
    music.reset();
    AudioSystem again;
    EXPECT_EQ(again.Mode(), AudioMode::Dummy);
}

TEST(AudioSystemTest, DataAssetsComeFromTheInstalledLoader) {
    AudioSystem audio;
    EXPECT_EQ(audio.LoadDataAsset("Sounds"), "");
    // Writing std::string("{}") makes the whole conditional a std::string, so the plain literal in
    // the other branch converts to it.
    audio.SetDataAssetLoader([](const std::string& name) { return name == "Sounds" ? std::string("{}") : ""; });
    EXPECT_EQ(audio.LoadDataAsset("Sounds"), "{}");
    EXPECT_EQ(audio.LoadDataAsset("Other"), "");
}

} // namespace
