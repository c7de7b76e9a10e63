#include "apps/nudge-tool/solution_check.h"

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/input/scripted_input.h"

namespace nudge::tool {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// Number of levels the game scene lists (-1 with why when it can't be told).
int LevelCount(std::string& why) {
    std::vector<std::string> errors;
    auto scene = ContentLibrary::Template(SolutionCheck::kGameScene, &errors);
    if (!scene) {
        why = std::string("the game scene ") + SolutionCheck::kGameScene + " does not load";
        return -1;
    }
    for (const auto& o : scene->Objects())
        for (const auto& c : o.components) {
            if (c.type->name != "LevelController") continue;
            for (const auto& v : c.values)
                if (v.field->name == "levels" && v.json.is_array()) return int(v.json.size());
        }
    why = std::string("the game scene ") + SolutionCheck::kGameScene + " has no LevelController with levels";
    return -1;
}

} // namespace

bool SolutionCheck::IsScript(const std::string& file, const std::string& text) {
    if (EndsWith(file, ".solution.json")) return true;
    Json j = Json::parse(text, nullptr, false);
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
    if (!EndsWith(file, ".solution.json")) return summary;
    if (script->Level() < 0) {
        errors.push_back(file + ": /: a solution needs \"level\": the 0-based level it solves");
        return {};
    }
    std::string why;
    if (!ContentAssets::Check(AssetKind::ObjectTemplate, kGameScene, why))
        return summary + " for level " + std::to_string(script->Level()) + " (not checked: no " + kGameScene +
               " in the content folder)";
    int count = LevelCount(why);
    if (count < 0) {
        errors.push_back(file + ": /level: can't check the level: " + why);
        return {};
    }
    if (script->Level() >= count) {
        errors.push_back(file + ": /level: level " + std::to_string(script->Level()) + " does not exist (" +
                         kGameScene + " lists " + std::to_string(count) + " levels, 0 to " + std::to_string(count - 1) +
                         ")");
        return {};
    }
    return "solution of level " + std::to_string(script->Level()) + ", " + std::to_string(script->Actions().size()) +
           " actions";
}

} // namespace nudge::tool
