// The shipped sounds: the table names a clip for every sound identifier, every clip decodes, none
// clips or drowns the others, and the background music is a long Ogg Vorbis loop whose join is
// seamless.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/log/log.h"
#include "engine/render/texture_cache.h"
#include "game/audio/sound_types.h"
#include "game/audio/sounds_data.h"

namespace {

using game::SoundType;

// Points into the source tree through a path given at build time, so the tests read the content
// files themselves.
const std::string kContent = std::string(NUDGE_SOURCE_DIR) + "/content";

// The clip as mono samples in -1..1 at the mixer's rate (the mixer must be open).
std::vector<double> Samples(nudge::AudioClip& clip, int& rate) {
    // An empty result means that the mixer is closed or its output is not 16 bit. Callers must
    // check for it before measuring.
    int channels = 0;
    Uint16 format = 0;
    std::vector<double> out;
    if (!Mix_QuerySpec(&rate, &format, &channels) || SDL_AUDIO_BITSIZE(format) != 16) return out;
    Mix_Chunk* chunk = clip.ChunkForPitch(1.0f);
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    // The chunk length is in bytes, and a frame holds one two-byte sample per channel: 4000 bytes
    // of stereo are 1000 frames.
    const size_t frames = chunk->alen / (2 * size_t(channels));
    out.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0.0;
        for (int c = 0; c < channels; ++c) sum += pcm[f * channels + c];
        // Channels are averaged first and then scaled, so the lowest 16-bit value, -32768, becomes
        // exactly -1.
        out[f] = sum / channels / 32768.0;
    }
    return out;
}

// The sum stops at the end of the samples but is still divided by count, so a window reaching past
// the end reads as if padded with silence. The count must not be zero.
double Rms(const std::vector<double>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += s[i] * s[i];
    return std::sqrt(sum / double(count));
}

// Slides a 0.3 s window in steps of about a quarter window: at 44100 Hz that is 13230 samples
// moved by 3308. A shorter clip is measured as one window. The added 1 keeps the step above zero
// for tiny clips, and the floor of 1e-9 turns pure silence into -180 dB instead of a logarithm of
// zero.
double LoudestWindowDb(const std::vector<double>& s, int rate) {
    const size_t w = std::min(s.size(), size_t(0.3 * rate));
    double best = 0.0;
    for (size_t i = 0; i + w <= s.size(); i += w / 4 + 1) best = std::max(best, Rms(s, i, w));
    return 20.0 * std::log10(std::max(best, 1e-9));
}

struct SoundContentTest : ::testing::Test {
    // Taken when the fixture is constructed, before SetUp changes the root, so TearDown can
    // restore it. The content library is cleared at both ends so nothing loaded under one root is
    // reused under the other.
    std::string previousAssets = nudge::ContentAssets::Root();
    void SetUp() override {
        game::RegisterSoundTypes();
        nudge::ContentAssets::SetRoot(kContent);
        nudge::ContentLibrary::Clear();
    }
    void TearDown() override {
        nudge::ContentAssets::SetRoot(previousAssets);
        nudge::ContentLibrary::Clear();
    }
};

TEST_F(SoundContentTest, EveryIdentifierHasAClipThatDecodesAtAFairLoudness) {
    nudge::AudioSystem audio; // SDL's dummy driver in tests: clips decode for the mixer
    ASSERT_NE(audio.Mode(), nudge::AudioMode::Silent);
    nudge::LogCapture log;
    auto table = game::SoundsData::Load("Sounds");
    // The message is built only when the check fails, which means there is at least one line, so
    // index 0 exists.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    std::set<int> covered;
    for (const game::SoundEffect& e : table->m_SoundEffectArray) {
        SCOPED_TRACE(e.clip.Path());
        covered.insert(int(e.type));
        EXPECT_GT(e.volume, 0.2f);
        EXPECT_LE(e.volume, 1.0f);
        auto clip = audio.LoadClip(e.clip.Path());
        ASSERT_NE(clip, nullptr);
        int rate = 0;
        std::vector<double> s = Samples(*clip, rate);
        ASSERT_FALSE(s.empty());
        double peak = 0.0;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.99) << "clips";
        // The Empty sound has to be practically silent. It skips the loudness band, whose lower
        // limit it would fail by design.
        if (e.type == SoundType::Empty) {
            EXPECT_LT(peak, 0.001);
            continue;
        }
        // The limits are relative to full scale: -30 dB is an RMS of about 0.032 and -10 dB about
        // 0.316.
        const double db = LoudestWindowDb(s, rate);
        EXPECT_GT(db, -30.0) << "too quiet next to the others";
        EXPECT_LT(db, -10.0) << "drowns the others";
        EXPECT_LT(clip->Length(), e.type == SoundType::BG_Music ? 120.0f : 6.0f);
    }
    // The set holds distinct types, so a repeated entry cannot make up for a missing identifier.
    EXPECT_EQ(covered.size(), 75u) << "one entry for each of the 75 identifiers";
    for (const game::MultiSoundEffect& m : table->m_MultiSoundEffectArray) {
        EXPECT_GE(m.clip.size(), 2u);
        for (const auto& c : m.clip) EXPECT_NE(audio.LoadClip(c.Path()), nullptr) << c.Path();
    }
}

TEST_F(SoundContentTest, BackgroundMusicIsALongOggLoopWithASeamlessJoin) {
    nudge::AudioSystem audio;
    ASSERT_NE(audio.Mode(), nudge::AudioMode::Silent);
    auto table = game::SoundsData::Load("Sounds");
    std::string path;
    // If the table held several music entries, the last one would be tested.
    for (const game::SoundEffect& e : table->m_SoundEffectArray)
        if (e.type == SoundType::BG_Music) path = e.clip.Path();
    ASSERT_FALSE(path.empty());
    std::ifstream file(kContent + "/" + path, std::ios::binary);
    // Zeroed first, so a file that cannot be opened fails the comparison instead of comparing
    // leftover bytes.
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "OggS");
    auto clip = audio.LoadClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 60.0f);
    int rate = 0;
    std::vector<double> s = Samples(*clip, rate);
    // More than one second of samples guarantees that the look-back of two samples and the
    // tenth-second windows below fit.
    ASSERT_GT(s.size(), size_t(rate));
    // Across the join the wave moves no more sharply than it does within the music: its step and
    // its bend (second difference) stay under what 99.9 % of the music's own samples show.
    const size_t n = s.size();
    // Indices wrap, so position 0 has the last sample as its predecessor. The helpers add n before
    // subtracting because an unsigned index must not drop below zero.
    auto at = [&](size_t i) { return s[i % n]; };
    auto step = [&](size_t i) { return std::fabs(at(i) - at(i + n - 1)); };
    auto bend = [&](size_t i) { return std::fabs(at(i) - 2.0 * at(i + n - 1) + at(i + n - 2)); };
    std::vector<double> steps, bends;
    // Starting at 2 keeps the join out of the reference values, since a bend looks two samples
    // back.
    for (size_t i = 2; i < n; ++i) {
        steps.push_back(step(i));
        bends.push_back(bend(i));
    }
    auto p999 = [](std::vector<double>& v) {
        // A partial sort is enough to put the wanted rank in place: of 100000 values, index 99900
        // is read. It reorders the vector, which no longer needs its time order.
        std::nth_element(v.begin(), v.begin() + v.size() * 999 / 1000, v.end());
        return v[v.size() * 999 / 1000];
    };
    const double bigStep = p999(steps), bigBend = p999(bends);
    EXPECT_LE(step(0), bigStep) << "a click at the loop point";
    // Two bends straddle the join: bend(0) uses samples n-2, n-1 and 0, and bend(1) uses n-1, 0
    // and 1.
    EXPECT_LE(std::max(bend(0), bend(1)), bigBend) << "a click at the loop point";
    // No fade out and in around the join: the music is as loud just before as just after.
    const size_t w = size_t(rate / 10);
    const double before = Rms(s, s.size() - w, w), after = Rms(s, 0, w);
    EXPECT_GT(after / before, 0.5);
    EXPECT_LT(after / before, 2.0);
    // Guards the ratio above, which two nearly silent ends could also satisfy.
    EXPECT_GT(before, 0.01);
}

TEST_F(SoundContentTest, TheSoundsFolderStaysSmall) {
    uintmax_t bytes = 0;
    for (const auto& f : std::filesystem::directory_iterator(kContent + "/sounds"))
        if (f.is_regular_file()) bytes += f.file_size();
    // The limit is 4 MiB, or 4194304 bytes. The iterator does not descend, so files in subfolders
    // are not counted.
    EXPECT_LT(bytes, uintmax_t(4) << 20);
}

} // namespace
