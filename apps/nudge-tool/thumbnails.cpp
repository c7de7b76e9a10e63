/*
 * Draws each level offscreen, shrinks the frame into a PNG and stores a hash of the level file in
 * an index, so a later check needs no rendering. WriteThumbnails reads the game scene once and
 * hands its framing objects to RenderLevel for each level; CheckThumbnails compares the index with
 * fresh hashes. Both rely on IndexPath and LevelFingerprint, so a change to either puts the
 * existing index out of use until the pictures are written again. Paths stay relative to the
 * content root until ContentFile is applied.
 */
#include "apps/nudge-tool/thumbnails.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/render/render_device.h"
#include "engine/tween/tween_system.h"
#include "game/screens/level_selection.h"
#include "game/screens/level_starter.h"

namespace nudge::tool {

namespace fs = std::filesystem;

namespace {

// Bumped when pictures are drawn differently, so every index entry goes out of date.
constexpr const char* kPictureFormat = "thumbnails-1 180x320";
// The picture is the 540 x 960 reference screen shrunk three times (each pixel the mean of 3 x 3).
constexpr int kShrink = 3;
// Objects of the game scene that frame every picture: the camera (sky colour) and the backdrop.
const char* const kFramingObjects[] = {"Main Camera", "CM Main", "Backdrop"};

// ok tells only whether the file opened. A missing file gives an empty string, which an empty file
// gives too, so callers must look at ok.
std::string ReadFile(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = bool(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path ContentFile(const std::string& contentPath) { return fs::path(ContentAssets::Root()) / contentPath; }

// The index sits beside the first level's picture: "levels/thumbnails/a.png" gives
// "levels/thumbnails/index.txt". The fixed folder serves an empty list, which has no picture to go
// by.
std::string IndexPath(const std::vector<std::string>& levels) {
    std::string folder = levels.empty() ? "levels/thumbnails/" : game::LevelSelection::PictureOf(levels.front());
    return folder.substr(0, folder.find_last_of('/') + 1) + "index.txt";
}

// "fingerprint  level_01_basket.json" lines.
std::map<std::string, std::string> ReadIndex(const fs::path& file) {
    // A missing index leaves the map empty, so the check reports each listed level as missing.
    // Fields are split at whitespace, so a level's file name must contain none.
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    std::string hash, name;
    while (in >> hash >> name) out[name] = hash;
    return out;
}

// Searches depth first, an object's own components before its children. The result points into o,
// so the parsed document must outlive it.
const nlohmann::json* FindController(const nlohmann::json& o) {
    if (o.is_object()) {
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c.value("type", "") == "LevelController") return &c;
        if (o.contains("children"))
            for (const auto& ch : o["children"])
                if (const nlohmann::json* found = FindController(ch)) return found;
    }
    return nullptr;
}

// The framing objects of the game scene as a scene of their own.
std::string FramingScene(const nlohmann::json& gameScene) {
    // Only top-level objects are compared by name, and each match is copied whole with its
    // children. They keep the order they have in the game scene.
    nlohmann::json scene = {{"kind", "scene"}, {"version", 1}, {"objects", nlohmann::json::array()}};
    for (const auto& o : gameScene["objects"])
        for (const char* name : kFramingObjects)
            if (o.value("name", "") == name) scene["objects"].push_back(o);
    return scene.dump();
}

// Mean of each kShrink x kShrink block of an RGBA32 surface.
SDL_Surface* Shrink(SDL_Surface* src) {
    // src must have four bytes per pixel. Integer division drops edge pixels that don't fill a
    // block; 540 x 960 gives exactly 180 x 320.
    int w = src->w / kShrink, h = src->h / kShrink;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                // Rows are found through pitch, the bytes per row, since a surface may pad its
                // rows beyond w * 4.
                const auto* row = static_cast<const uint8_t*>(src->pixels) + (y * kShrink + dy) * src->pitch;
                for (int dx = 0; dx < kShrink; ++dx)
                    for (int c = 0; c < 4; ++c) sum[c] += row[(x * kShrink + dx) * 4 + c];
            }
            auto* dst = static_cast<uint8_t*>(out->pixels) + y * out->pitch + x * 4;
            // Adding half the divisor rounds to nearest: a sum of 14 gives (14 + 4) / 9 = 2, where
            // plain division gives 1. The largest sum, 9 * 255, still gives 255.
            for (int c = 0; c < 4; ++c) dst[c] = uint8_t((sum[c] + kShrink * kShrink / 2) / (kShrink * kShrink));
        }
    return out;
}

// Each call builds its own engine and app, so objects of one level can't show up in the next
// picture. app is declared after engine and is therefore destroyed first, while the engine it was
// given still exists.
bool RenderLevel(const std::string& framing, const std::string& level, const fs::path& png, std::ostream& err) {
    Engine engine;
    engine.AddSystem(std::make_unique<TweenSystem>());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    AppOptions options;
    options.headless = true;
    options.contentRoot = ContentAssets::Root();
    options.installPhysicsDebugView = false;
    App app(engine, options);
    if (!app.Ok()) {
        err << level << ": no offscreen screen to draw on\n";
        return false;
    }
    app.Connect();
    LoadResult scene = ContentLoader::LoadText(framing, "scenes/game.json");
    LoadResult tmpl = ContentLoader::LoadFile(level);
    // Both loads are judged together, so the errors of the framing scene and of the level are
    // printed in one go.
    if (!scene.Ok() || !tmpl.Ok()) {
        for (const std::string& e : scene.errors) err << e << "\n";
        for (const std::string& e : tmpl.errors) err << e << "\n";
        err << level << ": not drawn\n";
        return false;
    }
    InstantiateScene(*scene.content);
    SceneObject* instance = Instantiate(*tmpl.content);
    if (!instance) {
        err << level << ": could not be instantiated\n";
        return false;
    }
    // The start target would cover the middle of every picture.
    for (game::LevelStarter* s : instance->GetComponentsInChildren<game::LevelStarter>(true))
        s->GetObject().SetActive(false);
    // The picture shows the level after two steps of 1/60 s, not the untouched template.
    app.Step(1.0 / 60.0);
    app.Step(1.0 / 60.0);
    SDL_Surface* frame = app.Device().ReadPixels();
    SDL_Surface* picture = frame ? Shrink(frame) : nullptr;
    // The && chain skips saving when reading or shrinking gave no surface. IMG_SavePNG returns 0
    // on success.
    bool ok = picture && IMG_SavePNG(picture, png.string().c_str()) == 0;
    if (!ok) err << png.string() << ": could not be written: " << SDL_GetError() << "\n";
    if (picture) SDL_FreeSurface(picture);
    if (frame) SDL_FreeSurface(frame);
    return ok;
}

} // namespace

std::vector<std::string> LevelList(const std::string& scenePath, std::ostream& err) {
    bool ok = false;
    std::string text = ReadFile(ContentFile(scenePath), ok);
    if (!ok) {
        err << scenePath << ": can't be read\n";
        return {};
    }
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing; it then
    // ends in the same error as a scene without a controller.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* controller = nullptr;
    if (!doc.is_discarded() && doc.contains("objects"))
        for (const auto& o : doc["objects"])
            if ((controller = FindController(o))) break;
    if (!controller || !controller->contains("fields") || !(*controller)["fields"].contains("levels") ||
        !(*controller)["fields"]["levels"].is_array()) {
        err << scenePath << ": no LevelController with a \"levels\" list\n";
        return {};
    }
    // controller points into doc, so the paths are copied out before doc goes away. Entries that
    // aren't strings are skipped.
    std::vector<std::string> out;
    for (const auto& l : (*controller)["fields"]["levels"])
        if (l.is_string()) out.push_back(l.get<std::string>());
    return out;
}

std::string LevelFingerprint(const std::string& fileBytes) {
    // Each byte is XORed in and then multiplied, wrapping at 64 bits. The order and both constants
    // decide the result, so changing them makes each stored fingerprint mismatch.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    mix(kPictureFormat);
    mix(fileBytes);
    // Room for 16 digits and the terminator; %016llx pads with zeros, so a small hash keeps the
    // full width.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

int WriteThumbnails(const std::vector<std::string>& levels, std::ostream& out, std::ostream& err) {
    bool sceneOk = false;
    std::string sceneText = ReadFile(ContentFile("scenes/game.json"), sceneOk);
    nlohmann::json scene = nlohmann::json::parse(sceneText, nullptr, false);
    if (!sceneOk || scene.is_discarded() || !scene.contains("objects")) {
        err << "scenes/game.json: can't be read as JSON\n";
        // One more than the number of levels, so the failure is nonzero even for an empty list.
        return int(levels.size()) + 1;
    }
    const std::string framing = FramingScene(scene);
    int failed = 0;
    std::ostringstream index;
    for (const std::string& level : levels) {
        bool ok = false;
        std::string bytes = ReadFile(ContentFile(level), ok);
        fs::path png = ContentFile(game::LevelSelection::PictureOf(level));
        // An error in making the folder isn't reported here; it shows when the PNG can't be saved.
        std::error_code ec;
        fs::create_directories(png.parent_path(), ec);
        if (!ok || !RenderLevel(framing, level, png, err)) {
            if (!ok) err << level << ": can't be read\n";
            // A failed level gets no index line, so the check calls it missing even if an older
            // PNG is still there.
            ++failed;
            continue;
        }
        index << LevelFingerprint(bytes) << "  " << fs::path(level).filename().string() << "\n";
        out << "wrote " << game::LevelSelection::PictureOf(level) << "\n";
    }
    // The index is replaced as a whole, so it lists just the levels drawn in this call. The
    // temporary stream closes at the end of the statement.
    std::ofstream(ContentFile(IndexPath(levels))) << index.str();
    return failed;
}

int CheckThumbnails(const std::vector<std::string>& levels, std::ostream& out, std::ostream& err) {
    const std::string indexPath = IndexPath(levels);
    std::map<std::string, std::string> index = ReadIndex(ContentFile(indexPath));
    int problems = 0;
    for (const std::string& level : levels) {
        const std::string name = fs::path(level).filename().string();
        const std::string picture = game::LevelSelection::PictureOf(level);
        bool ok = false;
        std::string bytes = ReadFile(ContentFile(level), ok);
        auto entry = index.find(name);
        // The picture and its index line are both required. The branches exclude each other, so a
        // level adds at most one problem.
        if (!fs::exists(ContentFile(picture)) || entry == index.end()) {
            err << picture << ": missing (no picture of " << level << ")\n";
            ++problems;
        } else if (!ok || entry->second != LevelFingerprint(bytes)) {
            err << picture << ": out of date with " << level << "\n";
            ++problems;
        }
        // Entries that belong to a listed level are taken out, so what remains after the loop is
        // stale.
        if (entry != index.end()) index.erase(entry);
    }
    for (const auto& [name, hash] : index) {
        err << indexPath << ": " << name << " is not in the level list any more\n";
        ++problems;
    }
    if (problems > 0)
        err << "level pictures are not up to date: run ./scripts/thumbnails\n";
    else
        out << levels.size() << " level pictures are up to date\n";
    return problems;
}

} // namespace nudge::tool
