#pragma once
// Checks a level's solution file (levels/LEVEL.solution.json, and LEVEL.solution.WAY.json for each
// further way to solve it): it must read as scripted input and name its level, one the game scene
// lists at the place of levels/LEVEL.json.

#include <string>
#include <vector>

namespace nudge::tool {

class SolutionCheck {
public:
    /// The game scene whose level list a solution's "level" must fall in.
    static constexpr const char* kGameScene = "scenes/game.json";

    /// LEVEL of a solution file name LEVEL.solution.json or LEVEL.solution.WAY.json (WAY: lower-case
    /// letters, digits and '-'); "" for any other name.
    static std::string LevelStem(const std::string& file);
    /// True when file (by its name or its text) is scripted input rather than a content file.
    static bool IsScript(const std::string& file, const std::string& text);
    /// Checks the solution text of file; adds error lines "FILE: PLACE: message" to errors and
    /// returns a one-line summary when it is good.
    static std::string Check(const std::string& file, const std::string& text, std::vector<std::string>& errors);
};

} // namespace nudge::tool
