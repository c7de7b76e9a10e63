#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_encoder.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

using namespace nudge;

namespace {

// SDL's disk driver writes the mixed output as raw PCM (S16 little-endian, stereo, 44100 Hz), in
// real time, so this proves a sound really reached the mixer's output and at which pitch.
TEST(AudioDiskOutputTest, A880HzToneReachesTheOutput) {
    test::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    const std::string out = dir.File("out.raw");
    const char* oldDriver = std::getenv("SDL_AUDIODRIVER");
    std::string saved = oldDriver ? oldDriver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        Engine engine;
        AudioSystem* audio = engine.AddSystem(std::make_unique<AudioSystem>());
        EXPECT_EQ(audio->Mode(), AudioMode::Device);
        EXPECT_EQ(audio->DriverName(), "disk");
        auto tone = AudioClip::LoadMemory(WavEncoder::Encode(WavEncoder::Sine(880.0, 0.3, 44100, 0.5), 44100, 1),
                                          "tone880", "tone880.wav");
        ASSERT_NE(tone, nullptr);
        SceneObject* o = engine.CreateObject("Speaker");
        AudioSource* src = o->AddComponent<AudioSource>();
        src->PlayOneShot(tone);
        SDL_Delay(600); // the disk driver consumes in real time
    }                   // the engine's teardown closes the mixer, which flushes the file
    if (oldDriver)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(out, std::ios::binary);
    ASSERT_TRUE(in) << "no output file";
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frames = bytes.size() / 4;
    ASSERT_GT(frames, 44100u * 3 / 10) << "less output than the tone";
    std::vector<int16_t> left(frames);
    for (size_t i = 0; i < frames; ++i)
        left[i] = int16_t(uint16_t(uint8_t(bytes[4 * i])) | uint16_t(uint8_t(bytes[4 * i + 1])) << 8);

    size_t loud = 0, first = frames, last = 0;
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        int a = std::abs(int(left[i]));
        peak = std::max(peak, a);
        if (a > 1000) {
            ++loud;
            first = std::min(first, i);
            last = i;
        }
    }
    EXPECT_GT(loud, 44100u / 10) << "the tone is missing from the output";
    EXPECT_NEAR(peak, 16383, 1200);
    // Zero crossings over the loud stretch give the frequency.
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i)
        if ((left[i - 1] < 0) != (left[i] < 0)) ++crossings;
    double seconds = double(last - first) / 44100.0;
    ASSERT_GT(seconds, 0.2);
    EXPECT_NEAR(crossings / 2.0 / seconds, 880.0, 25.0);
}

} // namespace
