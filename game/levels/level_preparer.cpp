#include "game/levels/level_preparer.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/content/content_loader.h"
#include "engine/content/content_template.h"
#include "engine/content/enum_table.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_cache.h"
#include "game/audio/sounds_controller.h"
#include "game/levels/level_controller.h"
#include "game/levels/level_data.h"

namespace game {

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    if (s.size() < t.size()) return false;
    return std::equal(t.rbegin(), t.rend(), s.rbegin(),
                      [](char a, char b) { return a == char(std::tolower(static_cast<unsigned char>(b))); });
}

bool IsPictureName(const std::string& s) {
    return s.compare(0, 6, "emoji:") == 0 || EndsWith(s, ".png") || EndsWith(s, ".svg");
}

struct Collector {
    std::vector<std::string> names;
    std::set<std::string> seen;
    std::set<std::string> templates;

    void Add(const std::string& name) {
        if (seen.insert(name).second) names.push_back(name);
    }

    // Templates named in a list (the levels of the game) load when played: only a template
    // named on its own (an effect, a prop) is looked into.
    void Walk(const nudge::Json& j, bool inList = false) {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (IsPictureName(s))
                Add(s);
            else if (!inList && EndsWith(s, ".json"))
                Nested(s);
        } else if (j.is_array()) {
            for (const nudge::Json& v : j) Walk(v, true);
        } else if (j.is_object()) {
            for (const nudge::Json& v : j) Walk(v, inList);
        }
    }

    // A template named by a field: its pictures too (only when it loads; its errors are for its
    // real use to report).
    void Nested(const std::string& path) {
        if (!templates.insert(path).second) return;
        std::vector<std::string> errors;
        if (auto t = nudge::ContentLibrary::Template(path, &errors)) Template(*t);
    }

    /// Objects named in skip are passed over with everything below them; with only given, just
    /// the objects named there are looked into, with everything below them.
    void Template(const nudge::ContentTemplate& content, const std::set<std::string>& skip = {},
                  const std::set<std::string>* only = nullptr) {
        const auto& objects = content.Objects();
        std::vector<bool> skipped(objects.size(), false), inside(objects.size(), false);
        for (size_t i = 0; i < objects.size(); ++i) {
            const nudge::ContentTemplate::Object& o = objects[i];
            skipped[i] = skip.count(o.name) > 0 || (o.parent >= 0 && skipped[size_t(o.parent)]);
            inside[i] = !only || only->count(o.name) > 0 || (o.parent >= 0 && inside[size_t(o.parent)]);
            if (skipped[i] || !inside[i]) continue;
            for (const nudge::ContentTemplate::Component& c : o.components)
                for (const nudge::ContentTemplate::Value& v : c.values) Walk(v.json);
        }
    }
};

std::vector<std::string>& SceneNames() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

std::vector<std::string> LevelPreparer::PictureNames(const nudge::ContentTemplate& content) {
    Collector c;
    c.templates.insert(content.Path());
    c.Template(content);
    return std::move(c.names);
}

void LevelPreparer::NoteScene(const nudge::ContentTemplate& scene) {
    // Screens a player opens by choice (pause, settings, the level list) or sees only when
    // something went wrong are left to their first use: playing on does not reach them, and the
    // pictures would only take memory.
    static const std::set<std::string> kByChoice = {"Pause", "Setting", "LevelSelection", "NoInternet",
                                                    "Level Error Canvas"};
    Collector c;
    c.templates.insert(scene.Path());
    c.Template(scene, kByChoice);
    SceneNames() = std::move(c.names);
}

const std::vector<std::string>& LevelPreparer::ScenePictures() { return SceneNames(); }

void LevelPreparer::PrepareScene(nudge::Engine& engine) { Prefetch(engine, SceneNames()); }

std::vector<std::string> LevelPreparer::StartPictures(const nudge::ContentTemplate& scene,
                                                      const nudge::ContentTemplate* level) {
    static const std::set<std::string> kFirst = {"Backdrop", "Home"};
    // The hand that shows the first move comes with the level (the level list names it).
    static const std::set<std::string> kLevelViews = {"LevelStart", "InGame", "Level Header", "Levels"};
    Collector c;
    c.templates.insert(scene.Path());
    c.Template(scene, {}, &kFirst);
    if (level) {
        c.templates.insert(level->Path());
        c.Template(*level);
    }
    c.Template(scene, {}, &kLevelViews);
    return std::move(c.names);
}

void LevelPreparer::PrepareStart(nudge::Engine& engine, const nudge::ContentTemplate& scene) {
    std::shared_ptr<const nudge::ContentTemplate> level;
    for (const nudge::ContentTemplate::Object& o : scene.Objects())
        for (const nudge::ContentTemplate::Component& c : o.components)
            if (const auto* levels = dynamic_cast<const LevelController*>(c.scratch.get()))
                if (!level) level = levels->NextLevelTemplate();
    Prefetch(engine, StartPictures(scene, level.get()));
    // Its pre-start sound plays in the frame it loads: decoded a little per frame from now on.
    if (level) SoundsController::PreloadSounds(SoundNames(*level), true);
}

namespace {

const LevelData* DataOf(const nudge::ContentTemplate& level) {
    for (const nudge::ContentTemplate::Object& o : level.Objects())
        for (const nudge::ContentTemplate::Component& c : o.components)
            if (const auto* data = dynamic_cast<const LevelData*>(c.scratch.get())) return data;
    return nullptr;
}

} // namespace

void LevelPreparer::PrepareLevel(nudge::Engine& engine, const nudge::ContentTemplate& level) {
    Prefetch(engine, PictureNames(level));
    SoundsController::PreloadSounds(SoundNames(level), true);
}

std::vector<SoundType> LevelPreparer::SoundNames(const nudge::ContentTemplate& level) {
    // The pre-start sound plays in the frame the level loads, the start sound when it starts,
    // the rest while it is played: in that order.
    std::vector<SoundType> sounds;
    auto add = [&](SoundType s) {
        if (s != SoundType::Empty && std::find(sounds.begin(), sounds.end(), s) == sounds.end()) sounds.push_back(s);
    };
    if (const LevelData* data = DataOf(level)) {
        add(data->sfxPreStart);
        add(data->sfxStart);
    }
    const nudge::EnumTable& table = nudge::EnumTableOf<SoundType>();
    std::function<void(const nudge::Json&)> walk = [&](const nudge::Json& j) {
        int64_t value = 0;
        if (j.is_string() && table.FindValue(j.get_ref<const std::string&>(), value))
            add(SoundType(value));
        else if (j.is_structured())
            for (const nudge::Json& v : j) walk(v);
    };
    for (const nudge::ContentTemplate::Object& o : level.Objects())
        for (const nudge::ContentTemplate::Component& c : o.components)
            for (const nudge::ContentTemplate::Value& v : c.values) walk(v.json);
    return sounds;
}

bool LevelPreparer::Prefetch(nudge::Engine& engine, const std::vector<std::string>& names) {
    auto* render = engine.GetSystem<nudge::RenderSystem>();
    if (!render || !render->HasDevice()) return false;
    render->Device().Textures().Prefetch(names);
    return true;
}

} // namespace game
