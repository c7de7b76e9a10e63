// Programs and tests that load the game's content call RegisterAllContentTypes; this binary
// references nothing else of the game, so every type it knows came in through that function. It
// must know every type nudge-tool (which links every module whole, as the game does) knows.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/content/type_registry.h"
#include "game/core/game_types.h"

namespace {

TEST(Registration, RegisterAllContentTypesNamesEveryTypeTheToolKnows) {
    game::RegisterAllContentTypes();
    std::set<std::string> registered;
    for (const nudge::TypeInfo* t : nudge::TypeRegistry::All()) registered.insert(t->name);

    std::string cmd = std::string("'") + NUDGE_BIN_DIR + "/nudge-tool' types 2>/dev/null";
    std::FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::set<std::string> tool;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        std::string s = line;
        if (s.empty() || s[0] == ' ') continue; // fields and operations are indented
        tool.insert(s.substr(0, s.find(' ')));
    }
    EXPECT_EQ(pclose(out), 0);
    ASSERT_GT(tool.size(), 10u);
    for (const std::string& name : tool)
        EXPECT_TRUE(registered.count(name))
            << name << " is linked into the game but no module's registration function names it "
            << "(add NUDGE_USE_TYPE / NUDGE_CALL_TYPE lines to the module's *_types.cpp)";
}

} // namespace
