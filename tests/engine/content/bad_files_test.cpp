// The loader's error lines for a table of broken files (tests/content_bad/): each error names
// the file, the JSON path and what was expected, and every error of a file is reported.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/content/content_fixture.h"

namespace nudge::test {
namespace {

class BadFilesTest : public ContentTest {
protected:
    // Reads from the source tree directly, not through the content root. A file that cannot be
    // opened gives an empty string, which the caller has to check for, since empty text would also
    // fail to load and look like a valid case.
    static std::string ReadBad(const std::string& name) {
        std::ifstream in(std::string(NUDGE_SOURCE_DIR) + "/tests/content_bad/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// One row of the table: a broken file and pieces of the error lines it must give. The pieces are
// searched for as substrings, so a row can leave out the parts of a line that do not matter to it.
struct BadCase {
    const char* file;
    /// Every one of these must appear in some error line, in this order of lines.
    std::vector<std::string> expected;
};

// Several texts may be checked for one file: they must appear in this order (two may share a line).

const BadCase kCases[] = {
    {"not_json.json", {"content_bad/not_json.json: not valid JSON at line 2, column 1"}},
    {"unknown_component.json",
     {"content_bad/unknown_component.json: root.components[0].type: unknown component \"Dor\" (did you mean "
      "\"Door\"?)"}},
    {"unknown_field.json",
     {"root.components[0].fields.lable: unknown field \"lable\" of Door (fields: label, openCount)"}},
    {"unknown_operation.json",
     {"root.components[1].fields.onGo[0].operation: unknown operation \"Slam\" of Door (operations: Open, OpenBy"}},
    {"wrong_type.json",
     {"fields.i: expected a whole number, got \"three\"", "fields.v2: expected [x, y], got an array of 1",
      "fields.color: expected a colour \"#RRGGBB\""}},
    {"bad_enum.json",
     {"fields.mood: expected a Mood name (Calm, Happy, Angry) or number, got \"Sleepy\"",
      "fields.moods[1]: expected a Mood value, got 5 which has no name"}},
    {"unresolved_ref.json", {"fields.obj: unresolved reference: no object or component has id 99 in this file"}},
    {"duplicate_id.json", {"root.children[1].id: duplicate id 3 (first used at root.children[0].id)"}},
    {"several_errors.json",
     // The file's structure is checked first, then the field values.
     {"root.colour: unknown object key \"colour\"", "root.components[1].type: unknown component \"Nope\"",
      "root.children[0].name: expected a string, got 7", "root.components[0].fields.label: expected a string, got 5"}},
    {"absolute_asset.json", {"fields.sprite: expected a usable sprite path, got \"/etc/passwd\": absolute paths"}},
    {"escape_asset.json", {"fields.sprite: expected a usable sprite path", "\"..\" is not allowed"}},
    {"missing_asset.json", {"fields.sprite: expected a usable sprite path, got \"sprites/none.png\": file not found"}},
    {"wrong_component_ref.json", {"fields.door: expected reference to Door: object \"Plain\" has no such component"}},
    {"callback_args.json",
     {"fields.onGo[0]: operation SetCount takes an argument (int): give \"arg\"",
      "fields.onGo[1].arg: expected true or false for SetFlag, got \"yes\""}},
    {"callback_target.json",
     {"fields.onGo[0].target: expected the object to call: object \"Plain\" has no Door component"}},
    {"self_nesting.json",
     {"root.children[0].template: object template \"templates/loop_a.json\" did not load",
      "the template contains itself (templates/loop_a.json -> templates/loop_b.json -> templates/loop_a.json)"}},
    {"bad_override.json",
     {"root.children[0].overrides[0].object: the instance has no object \"Nope\"",
      "root.children[0].overrides[1].fields.label: expected a string, got 3"}},
    {"wrong_kind.json", {"kind: expected \"kind\": \"template\" or \"scene\", got \"level\""}},
    {"bad_layer.json",
     {"root.layer: expected a layer number 0..31 or a layer name, got 40",
      "fields.layer: expected a layer number 0..31 or a layer name, got unknown layer \"Nowhere\"",
      "fields.mask[1]: expected a layer number 0..31 or a layer name, got 33"}},
    {"bad_nested.json",
     {"root.children[0].template: object template \"data/numbers.json\" did not load",
      "root.children[1].template: expected a usable object template path, got \"templates/missing.json\": file not "
      "found"}},
};

TEST_F(BadFilesTest, EveryBrokenFileGivesItsErrorLines) {
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.file);
        std::string text = ReadBad(c.file);
        ASSERT_FALSE(text.empty());
        // The name passed here is the one that the error lines start with.
        LoadResult r = ContentLoader::LoadText(text, std::string("content_bad/") + c.file);
        EXPECT_EQ(r.content, nullptr);
        ASSERT_FALSE(r.errors.empty());
        // The search only moves forward and stays on a line that matched. For escape_asset.json
        // both texts can therefore be found in the same line, while a text that occurs only before
        // the current line counts as missing.
        size_t line = 0;
        for (const std::string& want : c.expected) {
            while (line < r.errors.size() && r.errors[line].find(want) == std::string::npos) ++line;
            std::string all;
            for (const auto& e : r.errors) all += "\n  " + e;
            // When the search has run off the end, no later text could be found either, so the
            // test stops here and prints every line it got.
            ASSERT_LT(line, r.errors.size()) << "missing: " << want << "\ngot:" << all;
        }
        // A line either starts with the file's name or is indented by two spaces as a continuation
        // of the one before.
        for (const auto& e : r.errors) EXPECT_EQ(e.rfind("content_bad/", 0) == 0 || e.rfind("  ", 0) == 0, true) << e;
    }
}

TEST_F(BadFilesTest, HostileInputIsRefusedWithoutCrashing) {
    // A parser that recursed once per bracket could use up the stack on 100000 of them; the limit
    // of 200 levels has to stop it long before that.
    std::string deep(100000, '[');
    EXPECT_NE(Errors(deep).front().find("nesting deeper than 200 levels"), std::string::npos);
    EXPECT_FALSE(Errors("").empty());
    EXPECT_FALSE(Errors("null").empty());
    // A key written twice would silently keep one of the two values.
    std::vector<std::string> twice = Errors(R"({"kind": "template", "root": {"name": "a", "name": "b"}})");
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_NE(twice[0].find("test.json: root.name: the key \"name\" appears more than once"), std::string::npos)
        << twice[0];
    // The numbers are valid JSON but too large for their fields: 18446744073709551615 is the
    // largest unsigned 64-bit value, and 1e39 is beyond the largest float, about 3.4e38. They must
    // give errors, not wrapped or infinite values.
    EXPECT_FALSE(Errors(R"({"kind": "template", "root": {"components": [{"type": "Everything",
        "fields": {"i": 1e300, "f": -1e300, "ints": [18446744073709551615], "v3": [1e39, 0]}}]}})")
                     .empty());
    // Three bad fields give three errors, so the first one does not end the reading of the others.
    EXPECT_EQ(Errors(R"({"kind": "template", "root": {"components": [{"type": "Everything",
        "fields": {"i": 1e300, "f": 1e300, "s": 1}}]}})")
                  .size(),
              3u);
}

TEST_F(BadFilesTest, NestingCannotMultiplyObjectsWithoutBoundAndLinksCannotLeaveTheFolder) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/nudge-nesting-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path dir = pattern;
    fs::create_directories(dir / "content");
    // Each file nests the one before twelve times: 13, 157, 1885, 22621 objects.
    std::ofstream(dir / "content/t0.json") << R"({"kind": "template", "root": {"name": "leaf"}})";
    for (int k = 1; k <= 5; ++k) {
        std::string children;
        for (int i = 0; i < 12; ++i)
            children += std::string(i ? ", " : "") + "{\"template\": \"t" + std::to_string(k - 1) + ".json\"}";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the library reads it.
        std::ofstream(dir / ("content/t" + std::to_string(k) + ".json"))
            << R"({"kind": "template", "root": {"name": "n", "children": [)" << children << "]}}";
    }
    // A valid template, so the refusal below can only come from where the link leads and not from
    // a missing or broken file.
    std::ofstream(dir / "outside.json") << R"({"kind": "template", "root": {"name": "secret"}})";
    fs::create_symlink(dir / "outside.json", dir / "content/link.json");
    ContentAssets::SetRoot((dir / "content").string());
    // Drops templates loaded under an earlier root, so that the names below are read from this
    // folder. It is called again at the end, before the folder is deleted.
    ContentLibrary::Clear();

    std::vector<std::string> errors;
    EXPECT_NE(ContentLibrary::Template("t3.json", &errors), nullptr);
    // t5.json fails through t4.json. There the root and ten copies of t3.json make 1 + 10 * 1885 =
    // 18851 objects, and the eleventh copy would make 20736, over the limit of 20000. That copy is
    // children[10], the path in the message.
    EXPECT_EQ(ContentLibrary::Template("t5.json", &errors), nullptr);
    bool capped = false;
    for (const std::string& e : errors)
        capped = capped || e.find(
                               "t4.json: root.children[10].template: nested templates expand to more than 20000 "
                               "objects") != std::string::npos;
    EXPECT_TRUE(capped) << (errors.empty() ? "" : errors.front());

    // Emptied so that front() below is the line for link.json and not one left over from t5.json.
    errors.clear();
    EXPECT_EQ(ContentLibrary::Template("link.json", &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "link.json: a link leads outside the content folder");
    ContentLibrary::Clear();
    // With an error_code, remove_all reports a failed cleanup without throwing, so it cannot fail
    // the test. It removes the link itself and does not follow it.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(BadFilesTest, DataAssetErrorsNameTheFileAndField) {
    auto r = ContentLoader::LoadDataText(
        R"({"kind": "data", "type": "NumberTable", "fields": {"numbers": [1, "x"], "extra": 1}})", "data/bad.json");
    EXPECT_FALSE(r.Ok());
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0], "data/bad.json: fields.numbers[1]: expected a whole number, got \"x\"");
    // Only the start of the line is compared: rfind at position 0 returns 0 just when the line
    // begins with this text.
    EXPECT_EQ(r.errors[1].rfind("data/bad.json: fields.extra: unknown field \"extra\" of NumberTable", 0), 0u);
    auto wrong = ContentLoader::LoadDataText(R"({"kind": "data", "type": "Door"})", "data/door.json");
    // Door is a known component type, as the table above shows, but that does not make it a data
    // asset type. at(0) throws when there is no error at all, which also fails the test.
    EXPECT_EQ(wrong.errors.at(0), "data/door.json: type: expected the name of a data asset type, got \"Door\"");
}

TEST_F(BadFilesTest, AssetPathsStayInsideTheContentFolder) {
    struct PathCase {
        const char* path;
        bool safe;
    };
    // "a/.." would end up inside the folder and is still refused, so the rule is about the ".."
    // part itself and not about where the path leads. Backslashes, empty parts and line breaks are
    // refused even without any climbing.
    const PathCase cases[] = {
        {"sprites/box.png", true},
        {"a/b/c.png", true},
        {"", false},
        {"/abs/olute.png", false},
        {"C:/win.png", false},
        {"../up.png", false},
        {"a/../../b.png", false},
        {"a/..", false},
        {"a\\b.png", false},
        {"a//b.png", false},
        {"line\nbreak.png", false},
    };
    for (const PathCase& c : cases) {
        std::string why;
        EXPECT_EQ(ContentAssets::IsSafePath(c.path, why), c.safe) << c.path << " " << why;
        // The reason is filled in exactly when the path is refused. why is new in each round, so
        // no text can carry over from the case before.
        EXPECT_EQ(why.empty(), c.safe) << c.path;
    }
}

TEST_F(BadFilesTest, AssetResolversDecideWhatLoads) {
    // Accepts every path that does not contain "box", without looking for a file, and sets the
    // error only when it refuses.
    class NoBoxes final : public AssetResolver {
    public:
        bool Check(AssetKind, const std::string& path, const std::string&, std::string& error) const override {
            if (path.find("box") == std::string::npos) return true;
            error = "boxes are not allowed";
            return false;
        }
    };
    // Resolvers are set per kind of asset, so this one judges the sprite field and leaves the clip
    // field alone; that is why just one error is expected.
    ContentAssets::SetResolver(AssetKind::Sprite, std::make_shared<NoBoxes>());
    auto errors = Errors(R"({"kind": "template", "root": {"components": [{"type": "Everything",
        "fields": {"sprite": "sprites/box.png", "clip": "sounds/pop.wav"}}]}})");
    // Taken out before the checks, because a failed ASSERT would leave the test early and keep the
    // resolver in place for later tests. The last check shows that the same sprite is accepted
    // again.
    ContentAssets::SetResolver(AssetKind::Sprite, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(
        errors[0].find("fields.sprite: expected a usable sprite path, got \"sprites/box.png\": boxes are not allowed"),
        std::string::npos)
        << errors[0];
    EXPECT_TRUE(Errors(R"({"kind": "template", "root": {"components": [{"type": "Everything",
        "fields": {"sprite": "sprites/box.png"}}]}})")
                    .empty());
}

} // namespace
} // namespace nudge::test
