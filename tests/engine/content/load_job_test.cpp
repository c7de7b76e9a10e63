// Loading a file a piece at a time: the same template, or the same error lines, as loading it
// at once, also when other files are loaded between the pieces (as other frames do).

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/content_load_job.h"
#include "tests/engine/content/content_fixture.h"

namespace nudge::test {
namespace {

// Everything instantiation uses of a loaded file, as text (or its errors).
std::string Describe(const LoadResult& r) {
    std::string s;
    for (const std::string& e : r.errors) s += "error: " + e + "\n";
    if (!r.content) return s + "(no content)\n";
    for (const ContentTemplate::Object& o : r.content->Objects()) {
        s += o.name + " tag=" + o.tag + " layer=" + std::to_string(o.layer) + " active=" + std::to_string(o.active) +
             " parent=" + std::to_string(o.parent) + " children=" + std::to_string(o.children.size()) +
             " at=" + std::to_string(o.position.x) + "," + std::to_string(o.position.y) + "\n";
        for (const ContentTemplate::Component& c : o.components) {
            s += "  " + (c.type ? c.type->name : std::string("?")) + (c.enabled ? "" : " (off)") + "\n";
            for (const ContentTemplate::Value& v : c.values)
                s += "    " + (v.field ? v.field->name : std::string("?")) + " = " + v.json.dump() + " (" + v.path +
                     ", scope " + std::to_string(v.scope) + ")\n";
        }
    }
    return s;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Steps a job to its end, loading other files between the pieces; counts the pieces.
LoadResult Stepped(ContentLoadJob& job, int& pieces) {
    pieces = 0;
    while (true) {
        ++pieces;
        const bool more = job.Step();
        ContentLoader::LoadFile("templates/piece.json");
        ContentLibrary::Template("templates/plain.json");
        if (!more) break;
    }
    EXPECT_TRUE(job.Done());
    return job.Finish();
}

using LoadJobTest = ContentTest;

TEST_F(LoadJobTest, SteppedFilesLoadAsTheyDoAtOnce) {
    // The test content folder (nesting, references, every field shape) by path.
    for (const char* path : {"templates/everything.json", "templates/piece.json", "templates/plain.json",
                             "templates/loop_a.json", "templates/none.json", "../outside.json"}) {
        SCOPED_TRACE(path);
        const std::string atOnce = Describe(ContentLoader::LoadFile(path));
        ContentLibrary::Clear();
        ContentLoadJob job(path);
        int pieces = 0;
        EXPECT_EQ(Describe(Stepped(job, pieces)), atOnce);
        ContentLibrary::Clear();
    }
    // Every broken file of the error table, by text.
    const std::filesystem::path bad = std::filesystem::path(NUDGE_SOURCE_DIR) / "tests/content_bad";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bad)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string name = "content_bad/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string text = ReadText(entry.path());
        const std::string atOnce = Describe(ContentLoader::LoadText(text, name));
        ContentLoadJob job(text, name);
        int pieces = 0;
        EXPECT_EQ(Describe(Stepped(job, pieces)), atOnce);
    }
    EXPECT_GE(files, 10);
}

TEST_F(LoadJobTest, AFileIsReadInSeveralPiecesAndAFailureEndsTheJob) {
    // Read, parse, build, check: a good file is not done in one or two pieces.
    ContentLoadJob good("templates/everything.json");
    int pieces = 0;
    LoadResult r = Stepped(good, pieces);
    EXPECT_TRUE(r.Ok()) << Describe(r);
    EXPECT_GE(pieces, 3);
    EXPECT_FALSE(good.Step()); // spent

    // A missing file ends at its first piece, a text that is no JSON at its first (the parse).
    ContentLoadJob missing("templates/none.json");
    EXPECT_FALSE(missing.Step());
    ASSERT_EQ(missing.Finish().errors.size(), 1u);
    ContentLoadJob notJson("{\"kind\": ", "broken.json");
    EXPECT_FALSE(notJson.Step());
    EXPECT_FALSE(notJson.Finish().Ok());

    // Finished half-way: the rest is done at once, same result.
    ContentLoadJob half("templates/everything.json");
    half.Step();
    half.Step();
    EXPECT_EQ(Describe(half.Finish()), Describe(ContentLoader::LoadFile("templates/everything.json")));
}

} // namespace
} // namespace nudge::test
