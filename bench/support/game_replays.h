#pragma once
// What the programs that replay the levels' solutions in the game (bench-game, soak-levels) set
// up first: the source tree's content folder, the game's content types, headless ads (a simulated
// viewer closes each ad, so the ways through a rewarded ad play on) and the solutions themselves.
// Built into those programs (it needs the game application's sources).

#include <string>
#include <vector>

#include "bench/support/level_solution.h"

namespace nudge::bench {

struct GameReplays {
    std::string content;                  ///< the content folder
    std::vector<LevelSolution> solutions; ///< sorted by name
    int failures = 0;                     ///< set-up errors, each printed on standard error

    /// Sets everything up; false (with a line on standard error) when there is nothing to replay.
    bool SetUp();
};

} // namespace nudge::bench
