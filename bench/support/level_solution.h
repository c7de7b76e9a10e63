#pragma once
// The levels' shipped solutions, as the benchmarks and the soak replay them: LEVEL.solution.json
// for each level and LEVEL.solution.WAY.json for each further way to solve it (named LEVEL.WAY,
// as scripts/replay-solutions names them).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nudge::bench {

struct LevelSolution {
    std::string name;      ///< "level_23_coconut", or "level_23_coconut.ball" for a further way
    std::string path;      ///< the solution file
    nlohmann::json script; ///< its parsed content
    int level = 0;         ///< its "level" (the level's index)

    /// Every solution in folder, sorted by name. A solution file that cannot be read or has no
    /// whole-number "level" is left out, with a line naming it in errors.
    static std::vector<LevelSolution> FindAll(const std::string& folder, std::vector<std::string>& errors);
};

} // namespace nudge::bench
