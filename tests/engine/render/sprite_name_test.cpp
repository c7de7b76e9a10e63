// Sprite names in content: emoji, built-in shapes or images that stay inside the content folder
// and declare a sane size. The loader refuses the rest at their place, and the texture cache never
// opens them at run time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/log/log.h"
#include "engine/render/image_probe.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_base.h"
#include "engine/render/texture_cache.h"

namespace nudge {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary content folder with good and bad images, and makes it the content
// root. The root is static state shared by the whole process, so TearDown replaces it before the
// folder is deleted.
class SpriteNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/nudge-sprites-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        fs::create_directories(m_dir / "content/art");
        // A sibling of the content folder, so "../outside/secret.png" names a file that really
        // exists and cannot be refused as merely missing.
        fs::create_directories(m_dir / "outside");
        // A PNG header declaring 2 x 2 pixels (the check reads no further).
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    2,    0, 0, 0, 2};
        std::ofstream(m_dir / "content/art/ok.png", std::ios::binary).write(reinterpret_cast<const char*>(png), 24);
        // The same bytes as ok.png, so only its place sets this file apart.
        std::ofstream(m_dir / "outside/secret.png", std::ios::binary).write(reinterpret_cast<const char*>(png), 24);
        std::ofstream(m_dir / "content/art/huge.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="12000" height="12000"/>)";
        // With no width or height, the declared size comes from the viewBox: 20000 x 10. In
        // fine.svg below, the width and height of 64 and 48 count instead of its far larger
        // viewBox.
        std::ofstream(m_dir / "content/art/wide.svg") << R"(<svg viewBox="0 0 20000 10"><rect/></svg>)";
        std::ofstream(m_dir / "content/art/fine.svg") << R"(<svg width="64px" height="48" viewBox="0 0 1e6 1e6"/>)";
        // The link's own name has no ".." and lies under art, so it is caught only by following it
        // to its target.
        fs::create_symlink(m_dir / "outside/secret.png", m_dir / "content/art/escape.png");
        ContentAssets::SetRoot((m_dir / "content").string());
    }
    void TearDown() override {
        ContentAssets::SetRoot("");
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // TearDown.
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

TEST_F(SpriteNameTest, EveryKindOfNameIsCheckedByTheSameRule) {
    struct Case {
        const char* name;
        const char* error; // "" = accepted, else a part of the message
    };
    const Case cases[] = {
        {"", ""},
        {"emoji:⭐", ""},
        {"emoji:", "names its emoji after \"emoji:\""},
        {"shape:roundedBox", ""},
        {"shape:blob", "unknown shape \"blob\""},
        {"art/ok.png", ""},
        {"art/fine.svg", ""},
        {"/etc/passwd", "absolute paths are not allowed"},
        {"../outside/secret.png", "\"..\" is not allowed"},
        {"art/missing.png", "file not found"},
        {"art/escape.png", "a link leads outside the content folder"},
        {"art/huge.svg", "the image declares 12000 x 12000 pixels (at most 4096 on a side)"},
        {"art/wide.svg", "the image declares 20000 x 10 pixels"},
    };
    for (const Case& c : cases) {
        std::string why = SpriteBase::CheckSpriteName(c.name);
        // Accepted names need their own branch: searching for an empty text succeeds in any
        // message, so the find below would pass even for a refusal.
        if (*c.error == '\0')
            EXPECT_EQ(why, "") << c.name;
        else
            EXPECT_NE(why.find(c.error), std::string::npos) << c.name << ": " << why;
    }
}

TEST_F(SpriteNameTest, TheLoaderReportsABadSpriteAtItsPlaceAndTheCacheNeverOpensIt) {
    RegisterRenderTypes();
    LoadResult r = ContentLoader::LoadText(R"({"kind": "template", "root": {"name": "x", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "emoji:🏀"}},
        {"type": "SpriteRenderer", "fields": {"sprite": "/etc/passwd"}},
        {"type": "LineRenderer", "fields": {"material": {"texture": "art/huge.svg"}}}]}})",
                                           "sprites.json");
    // Component 0 is good and adds no error, and the bad one at index 1 does not stop the one at
    // index 2 from being reported. Being an ASSERT, this also guards the indexing below.
    ASSERT_EQ(r.errors.size(), 2u) << (r.errors.empty() ? "" : r.errors.front());
    // rfind from position 0 can match only at the very start, so this tests that the message
    // begins with the file name and the path to the field.
    EXPECT_EQ(r.errors[0].rfind("sprites.json: root.components[1].fields.sprite: expected \"emoji:...\"", 0), 0u)
        << r.errors[0];
    EXPECT_EQ(r.errors[1].rfind("sprites.json: root.components[2].fields.material.texture: \"art/huge.svg\": the image "
                                "declares",
                                0),
              0u)
        << r.errors[1];

    // A null result alone would not tell why an image is absent, so the log checks below also pin
    // the refusal for three of the four names.
    TextureCache cache(nullptr);
    LogCapture log;
    for (const char* name : {"/etc/passwd", "../outside/secret.png", "art/escape.png", "art/huge.svg"})
        EXPECT_EQ(cache.Sprite(name), nullptr) << name;
    EXPECT_TRUE(log.Contains("image '/etc/passwd' is not loaded"));
    EXPECT_TRUE(log.Contains("image 'art/escape.png' is not loaded: it leads outside the content folder"));
    EXPECT_TRUE(log.Contains("image 'art/huge.svg' is not loaded: the image declares 12000 x 12000 pixels"));
}

} // namespace
} // namespace nudge
