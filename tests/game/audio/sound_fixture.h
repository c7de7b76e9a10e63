/*
 * SetUp writes sine tones into a temporary folder, makes it the content root and adds the audio
 * and tween systems. A test then supplies the table text, creates a controller, advances time in
 * fixed frames and reads the outcome from the audio record. The table must come before the
 * controller, which loads it during creation. The content root, content library and time scale are
 * shared by the whole process, so SetUp and TearDown both set them.
 */
#pragma once
// A small game scene for the sound tests: an engine with a silent audio system (nothing mixed,
// every play recorded), tweens, an in-memory preference store, a content folder of generated
// tones and a sound table given as text.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/wav_encoder.h"
#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/prefs/scoped_prefs.h"
#include "engine/render/texture_cache.h"
#include "engine/tween/tween_system.h"
#include "game/audio/sound_types.h"
#include "game/audio/sounds_controller.h"

namespace soundtest {

struct SoundScene : ::testing::Test {
    // Declared before the engine and therefore destroyed after it, so the preference store is
    // still there while the engine's objects go away.
    nudge::ScopedPrefs prefs;
    nudge::Engine engine;
    // Owned by the engine; this is a plain pointer that is valid from SetUp until the engine is
    // destroyed.
    nudge::AudioSystem* audio = nullptr;
    std::string table;
    std::string previousRoot = nudge::ContentAssets::Root();
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("nudge_sound_test_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());

    /// Tones of these lengths (seconds) as sounds/<name>.wav.
    void SetUp() override {
        game::RegisterSoundTypes();
        std::filesystem::create_directories(root / "sounds");
        // The first element spells out the pair type, from which the bare braces after it are
        // converted.
        for (auto [name, seconds] : {std::pair<const char*, double>{"short", 0.4},
                                     {"long", 1.0},
                                     {"music", 2.0},
                                     {"v1", 0.2},
                                     {"v2", 0.2},
                                     {"v3", 0.2}})
            nudge::WavEncoder::WriteFile((root / "sounds" / (std::string(name) + ".wav")).string(),
                                         nudge::WavEncoder::Sine(440.0, seconds, 22050, 0.5), 22050, 1);
        nudge::ContentAssets::SetRoot(root.string());
        nudge::ContentLibrary::Clear();
        nudge::AudioSettings s;
        // No sound device is opened; the tests judge plays by the record.
        s.openDevice = false;
        audio = engine.AddSystem(std::make_unique<nudge::AudioSystem>(s));
        engine.AddSystem(std::make_unique<nudge::TweenSystem>());
        // The loader reads the table member at the moment of the request, so text set after SetUp
        // is still seen. Any name other than Sounds gets an empty string.
        audio->SetDataAssetLoader([this](const std::string& name) { return name == "Sounds" ? table : std::string(); });
        nudge::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        // A test may end with the game slowed down, so the scale is restored here too.
        nudge::Time::SetTimeScale(1.0f);
        nudge::ContentAssets::SetRoot(previousRoot);
        nudge::ContentLibrary::Clear();
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    /// A sound table from its entries (JSON text of the two arrays).
    void Table(const std::string& effects, const std::string& variants = "[]") {
        // Both arguments are pasted in as they are and must be complete JSON arrays. A mistake in
        // them surfaces when the controller loads the table.
        table = R"({"kind": "data", "type": "SoundsData", "fields": {"m_SoundEffectArray": )" + effects +
                R"(, "m_MultiSoundEffectArray": )" + variants + "}}";
    }
    game::SoundsController* MakeController() {
        return engine.CreateObject("Sounds")->AddComponent<game::SoundsController>();
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }
    /// Plays and one-shots of the record (stops left out).
    std::vector<nudge::AudioRecord::Entry> Plays() const {
        std::vector<nudge::AudioRecord::Entry> out;
        for (const auto& e : audio->Record().Entries())
            if (e.kind != nudge::AudioRecord::Kind::Stop) out.push_back(e);
        return out;
    }
    int Stops(const std::string& clip) const {
        int n = 0;
        for (const auto& e : audio->Record().Entries())
            if (e.kind == nudge::AudioRecord::Kind::Stop && e.clip == clip) ++n;
        return n;
    }
    // Counts the pooled sources among the controller's children, idle and busy alike;
    // IdleSourceCount tells the two apart.
    int OneShotSources(game::SoundsController& c) const {
        int n = 0;
        for (size_t i = 0; i < c.GetObject().ChildCount(); ++i)
            if (c.GetObject().Child(i)->Name() == "OneShotAudio") ++n;
        return n;
    }
};

} // namespace soundtest
