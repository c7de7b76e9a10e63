#pragma once
// Checks a level's solution file (levels/*.solution.json): it must read as scripted input, name
// its level, and that level must be one the game scene lists.

#include <string>
#include <vector>

namespace nudge::tool {

class SolutionCheck {
public:
    /// The game scene whose level list a solution's "level" must fall in.
    static constexpr const char* kGameScene = "scenes/game.json";

    /// True when file (by its name or its text) is scripted input rather than a content file.
    static bool IsScript(const std::string& file, const std::string& text);
    /// Checks the solution text of file; adds error lines "FILE: PLACE: message" to errors and
    /// returns a one-line summary when it is good.
    static std::string Check(const std::string& file, const std::string& text, std::vector<std::string>& errors);
};

} // namespace nudge::tool
