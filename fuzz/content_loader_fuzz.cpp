// libFuzzer target over the content loader with the game's real types: any input is loaded as a
// template or scene and as a data asset; what loads is instantiated into an engine with a real
// physics world, stepped a few frames, saved, and loaded again (the saved form must load).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/content_saver.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "game/core/game_types.h"

namespace {

nudge::Engine* g_engine = nullptr;

void Setup() {
    game::RegisterAllContentTypes();
    nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    nudge::Log::SetSink([](nudge::LogLevel, std::string_view) {});
    g_engine = new nudge::Engine();
    g_engine->AddSystem(std::make_unique<nudge::TweenSystem>());
    g_engine->AddSystem(std::make_unique<nudge::PhysicsWorld>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!g_engine) Setup();
    std::string text(reinterpret_cast<const char*>(data), size);
    nudge::LoadResult r = nudge::ContentLoader::LoadText(text, "fuzz.json");
    if (r.Ok()) {
        std::vector<nudge::SceneObject*> roots;
        if (r.content->GetKind() == nudge::ContentTemplate::Kind::Scene) {
            roots = nudge::InstantiateScene(*r.content);
        } else if (nudge::SceneObject* root = nudge::Instantiate(*r.content)) {
            roots.push_back(root);
        }
        std::vector<const nudge::SceneObject*> saved(roots.begin(), roots.end());
        if (!saved.empty()) {
            nudge::Json j = nudge::ContentSaver::SaveScene(saved);
            nudge::LoadResult again = nudge::ContentLoader::LoadText(j.dump(), "fuzz-saved.json");
            if (!again.Ok()) {
                nudge::Log::Error("saved tree does not load back: " + again.errors.front());
                std::abort();
            }
        }
        // Bodies, colliders and joints meet Box2D here, where its checks live.
        g_engine->RunFrames(4, 1.0 / 60.0);
        for (nudge::SceneObject* root : g_engine->Roots()) root->DestroyImmediate();
        g_engine->RunFrames(1, 1.0 / 60.0);
    }
    nudge::DataLoadResult d = nudge::ContentLoader::LoadDataText(text, "fuzz-data.json");
    (void)d;
    nudge::ContentLibrary::Clear();
    return 0;
}
