/*
 * Turns a folder into a name-ordered list of replay scripts. The file name alone decides whether a
 * file counts as a solution; its JSON then decides whether it is kept or reported.
 */
#include "bench/support/level_solution.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace nudge::bench {

namespace {

// "LEVEL.solution.json" -> "LEVEL", "LEVEL.solution.WAY.json" -> "LEVEL.WAY"; "" for other files.
std::string SolutionName(const std::string& file) {
    const std::string json = ".json";
    const std::string marker = ".solution";
    if (file.size() <= json.size() || file.compare(file.size() - json.size(), json.size(), json) != 0) return "";
    const std::string stem = file.substr(0, file.size() - json.size());
    const size_t at = stem.find(marker);
    if (at == std::string::npos || at == 0) return "";
    const std::string level = stem.substr(0, at);
    const std::string rest = stem.substr(at + marker.size());
    if (rest.empty()) return level;
    // What follows the marker must be one dot and one word: ".ball" passes, while "s" (from
    // "a.solutions.json"), "." and ".b.c" are refused.
    if (rest[0] != '.' || rest.size() == 1 || rest.find('.', 1) != std::string::npos) return "";
    return level + rest;
}

} // namespace

std::vector<LevelSolution> LevelSolution::FindAll(const std::string& folder, std::vector<std::string>& errors) {
    std::vector<LevelSolution> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and is reported after it.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = SolutionName(e.path().filename().string());
        if (name.empty()) continue;
        // Exceptions are off, so a file that is unreadable or malformed yields a discarded value,
        // caught below.
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(e.path()), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            errors.push_back(e.path().string() + ": not a JSON object");
            continue;
        }
        if (!doc.contains("level") || !doc["level"].is_number_integer()) {
            errors.push_back(e.path().string() + ": no whole-number \"level\"");
            continue;
        }
        const int level = doc["level"].get<int>();
        out.push_back({name, e.path().string(), std::move(doc), level});
    }
    if (ec) errors.push_back(folder + ": " + ec.message());
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(out.begin(), out.end(), [](const LevelSolution& a, const LevelSolution& b) { return a.name < b.name; });
    return out;
}

} // namespace nudge::bench
