// libFuzzer target over the sound table: the input is handed to the game as its "Sounds" data
// asset, a sound controller loads it as in the game scene, and every sound id is played once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/audio/sounds_controller.h"
#include "game/core/game_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool setup = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game::RegisterAllContentTypes();
        nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
        nudge::Log::SetSink([](nudge::LogLevel, std::string_view) {});
        return true;
    }();
    (void)setup;
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        nudge::Engine engine;
        auto* audio = engine.AddSystem(std::make_unique<nudge::AudioSystem>());
        audio->SetDataAssetLoader([&text](const std::string&) { return text; });
        engine.CreateObject("Sounds")->AddComponent<game::SoundsController>();
        engine.RunFrames(1, 1.0 / 60.0);
        game::SoundsController::SetSoundEffects(true);
        for (int id = 0; id < 75; ++id) {
            game::SoundsController::PlaySound(game::SoundType(id));
            game::SoundsController::PlayMultiSound(game::SoundType(id));
        }
        engine.RunFrames(2, 1.0 / 60.0);
    }
    nudge::ContentLibrary::Clear();
    return 0;
}
