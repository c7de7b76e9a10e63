/*
 * Recognises input scripts and checks that a level's solution names the right level. IsScript()
 * decides by file name first and by content second; Check() then loads the script and, only if
 * LevelStem() finds a level in the name, compares its level number with the list in the game
 * scene. Problems are added to errors and the returned summary is then empty, so callers should
 * look at errors first.
 */
#include "apps/nudge-tool/solution_check.h"

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/input/scripted_input.h"

namespace nudge::tool {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The levels the game scene lists, in play order (false with why when it can't be told).
bool LevelList(std::vector<std::string>& levels, std::string& why) {
    std::vector<std::string> errors;
    auto scene = ContentLibrary::Template(SolutionCheck::kGameScene, &errors);
    if (!scene) {
        why = std::string("the game scene ") + SolutionCheck::kGameScene + " does not load";
        return false;
    }
    for (const auto& o : scene->Objects())
        for (const auto& c : o.components) {
            // Controllers without a "levels" array are passed over, and the first one that has it
            // supplies the whole list.
            if (c.type->name != "LevelController") continue;
            for (const auto& v : c.values)
                if (v.field->name == "levels" && v.json.is_array()) {
                    // An entry that is not text becomes an empty string instead of being dropped,
                    // so each position still equals its level number.
                    for (const auto& l : v.json) levels.push_back(l.is_string() ? l.get<std::string>() : "");
                    return true;
                }
        }
    why = std::string("the game scene ") + SolutionCheck::kGameScene + " has no LevelController with levels";
    return false;
}

} // namespace

// Returns the part before ".solution.", or an empty text if the name does not fit.
// "level_001.solution.fast-2.json" gives "level_001"; "level_001.solution.Fast.json" gives nothing
// because of the capital.
std::string SolutionCheck::LevelStem(const std::string& file) {
    // Without a slash find_last_of() gives npos, and adding 1 wraps to 0, which keeps the whole
    // name.
    const std::string name = file.substr(file.find_last_of('/') + 1);
    const size_t at = name.find(".solution.");
    if (at == 0 || at == std::string::npos || !EndsWith(name, ".json")) return {};
    const size_t wayStart = at + 10, wayEnd = name.size() - 5; // after ".solution.", before ".json"
    // With no way name, one dot serves as the end of ".solution." and the start of ".json". For
    // "x.solution.json" wayStart is 11 and wayEnd is 10.
    if (wayStart == wayEnd + 1) return name.substr(0, at);     // LEVEL.solution.json
    if (wayStart >= wayEnd) return {};
    for (size_t i = wayStart; i < wayEnd; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return {};
    }
    return name.substr(0, at);
}

bool SolutionCheck::IsScript(const std::string& file, const std::string& text) {
    // The name alone is enough, so a solution with broken JSON is still reported as a script.
    if (!LevelStem(file).empty()) return true;
    Json j = Json::parse(text, nullptr, false);
    // Broken JSON gives a discarded value, which is not an object, so the answer is false.
    return j.is_object() && j.contains("actions") && !j.contains("kind");
}

std::string SolutionCheck::Check(const std::string& file, const std::string& text, std::vector<std::string>& errors) {
    std::string error;
    auto script = ScriptedInput::LoadText(text, file, error);
    if (!script) {
        errors.push_back(error);
        return {};
    }
    std::string summary = "input script, " + std::to_string(script->Actions().size()) + " actions";
    const std::string stem = LevelStem(file);
    // A script that is not named after a level needs no level number, and loading is its whole
    // check.
    if (stem.empty()) return summary;
    if (script->Level() < 0) {
        errors.push_back(file + ": /: a solution needs \"level\": the 0-based level it solves");
        return {};
    }
    std::string why;
    // A missing game scene is no error, so solutions can be checked without the full content. A
    // scene that is present but does not load does fail the file, just below.
    if (!ContentAssets::Check(AssetKind::ObjectTemplate, kGameScene, why))
        return summary + " for level " + std::to_string(script->Level()) + " (not checked: no " + kGameScene +
               " in the content folder)";
    std::vector<std::string> levels;
    if (!LevelList(levels, why)) {
        errors.push_back(file + ": /level: can't check the level: " + why);
        return {};
    }
    const int count = int(levels.size());
    // Numbers start at 0: with 3 levels, 2 is the last valid one and 3 is refused.
    if (script->Level() >= count) {
        errors.push_back(file + ": /level: level " + std::to_string(script->Level()) + " does not exist (" +
                         kGameScene + " lists " + std::to_string(count) + " levels, 0 to " + std::to_string(count - 1) +
                         ")");
        return {};
    }
    // A solution of a listed level names that level's place (levels/LEVEL.json).
    const std::string levelFile = "levels/" + stem + ".json";
    // If b.json is listed at position 1 and b.solution.json says level 0, the error names level 1.
    // A stem that is not in the list matches nothing and passes.
    for (int i = 0; i < count; ++i)
        if (levels[size_t(i)] == levelFile && i != script->Level()) {
            errors.push_back(file + ": /level: " + levelFile + " is level " + std::to_string(i) + " in " + kGameScene +
                             ", not " + std::to_string(script->Level()));
            return {};
        }
    return "solution of level " + std::to_string(script->Level()) + ", " + std::to_string(script->Actions().size()) +
           " actions";
}

} // namespace nudge::tool
