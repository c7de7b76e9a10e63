// The worked example of docs/content-format.md loads, instantiates and does what the page says.

#include <fstream>
#include <sstream>

#include "tests/engine/content/content_fixture.h"

namespace nudge::test {
namespace {

/// The JSON block after the marker line of the docs page ("" when there is none).
std::string ExampleBlock(const std::string& marker) {
    // If the page cannot be opened, the text stays empty, the marker is not found and the result
    // is "", which the test's first assertion reports.
    std::ifstream in(std::string(NUDGE_SOURCE_DIR) + "/docs/content-format.md");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string page = ss.str();
    size_t at = page.find(marker);
    if (at == std::string::npos) return {};
    // Searching from the marker onwards passes over JSON blocks that come earlier on the page.
    size_t start = page.find("```json\n", at);
    if (start == std::string::npos) return {};
    // Skips the opening fence: three backticks, "json" and the line break make 8 characters. The
    // search for the closing fence then cannot match the opening one.
    start += 8;
    size_t end = page.find("```", start);
    return end == std::string::npos ? std::string() : page.substr(start, end - start);
}

class DocsExampleTest : public ContentTest {};

TEST_F(DocsExampleTest, TheWorkedExampleLoadsAndWorks) {
    std::string text = ExampleBlock("<!-- example: door-level -->");
    ASSERT_FALSE(text.empty());
    LoadResult r = ContentLoader::LoadText(text, "docs/content-format.md example");
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.Ok());
    SceneObject* level = Instantiate(*r.content);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level 042");
    SceneObject* confetti = level->FindChild("Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->ActiveSelf());
    EXPECT_EQ(level->FindChild("Handle/Knob")->GetComponent<Door>()->label, "brass knob");
    auto* e = level->GetComponent<Everything>();
    // Bits 0 and 5 give 1 + 32 = 33.
    EXPECT_EQ(e->mask.bits, (1u << 0) | (1u << 5));
    log.clear();
    e->onGo.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"Door.Open", "Door.Say opened", "Knob.Open"}));
    // Confetti was inactive before the invoke. Switching it on leaves no line in Door's log, so
    // the object itself is checked.
    EXPECT_TRUE(confetti->ActiveSelf());
}

} // namespace
} // namespace nudge::test
