// The soft-body authoring commands of nudge-tool on a template file: the chain an author runs
// builds the ring, a command run twice saves the same file, and wrong paths or objects are
// clear errors that leave the file alone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Runs the tool through the shell, so callers must quote paths themselves. Standard error is
// merged into the returned text because the tests look for error messages there. If the shell
// cannot be started, status keeps the caller's value, which is why callers begin with -1.
std::string RunTool(const std::string& args, int& status) {
    std::string out;
    FILE* p = popen((std::string(NUDGE_BIN_DIR) + "/nudge-tool " + args + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = pclose(p);
    // A tool ended by a signal has no exit code; -1 keeps a crash from passing as the exit code 1
    // of a reported error.
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// An unreadable file gives an empty string, not a failure.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own copy of the template in a fresh folder, since the commands save into the
// file they are given. The source data stays unchanged and tests can run side by side.
struct SoftCommands : ::testing::Test {
    std::string dir, file;
    void SetUp() override {
        // mkdtemp writes the final name into its argument, so this must be a writable array and
        // not a string literal.
        char tmpl[] = "/tmp/nudge-soft-XXXXXX";
        dir = mkdtemp(tmpl);
        file = dir + "/blob.json";
        fs::copy_file(std::string(NUDGE_SOURCE_DIR) + "/tests/apps/nudge-tool/data/unbuilt_surface.json", file);
    }
    void TearDown() override { fs::remove_all(dir); }
    int Tool(const std::string& command, const std::string& object, std::string* out = nullptr) {
        int status = -1;
        std::string text = RunTool(command + " '" + file + "' '" + object + "'", status);
        if (out) *out = text;
        return status;
    }
};

// The result points into o, so the document must outlive it; null means no child has that name.
const nlohmann::json* Child(const nlohmann::json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (const auto& c : o["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

} // namespace

TEST_F(SoftCommands, TheAuthoringChainBuildsTheRingAndARepeatSavesTheSameFile) {
    std::string out;
    // The order matters: the untouched template has too few points to build on, as the error test
    // shows, and each later command works on the file the previous one saved. ASSERT stops at the
    // first failing link.
    ASSERT_EQ(Tool("generate-circle", "Outline", &out), 0) << out;
    ASSERT_EQ(Tool("build-soft-body", ".", &out), 0) << out;
    ASSERT_EQ(Tool("generate-anchors", ".", &out), 0) << out;
    ASSERT_EQ(Tool("cache-values", ".", &out), 0) << out;

    const nlohmann::json doc = nlohmann::json::parse(Read(file));
    const nlohmann::json& root = doc["root"];
    const nlohmann::json* joints = Child(root, "joints");
    ASSERT_NE(joints, nullptr);
    // Fatal on purpose, because the loop indexes eight children.
    ASSERT_EQ((*joints)["children"].size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const auto& seg = (*joints)["children"][size_t(i)];
        EXPECT_EQ(seg["name"], "[Point]: 0" + std::to_string(i + 1));
        std::vector<std::string> types;
        for (const auto& c : seg["components"]) types.push_back(c["type"]);
        // Comparing whole vectors checks the order of the components as well as their presence.
        EXPECT_EQ(types, (std::vector<std::string>{"CapsuleCollider2D", "RigidBody2D", "HingeJoint2D"}));
    }
    const nlohmann::json* anchors = Child(root, "Anchors");
    ASSERT_NE(anchors, nullptr);
    int springs = 0;
    // The comparison adds 1 for a spring and 0 for any other component.
    for (const auto& c : (*anchors)["components"]) springs += c["type"] == "SpringJoint2D";
    EXPECT_EQ(springs, 4); // every second segment (one skipped between anchors)
    EXPECT_EQ(root["components"][0]["fields"]["points"].size(), 8u);

    // Load, run, save, load: a second cache-values changes nothing, to the byte.
    const std::string once = Read(file);
    ASSERT_EQ(Tool("cache-values", ".", &out), 0) << out;
    EXPECT_EQ(Read(file), once);

    // Calls RunTool directly because check takes a file but no object.
    int status = -1;
    out = RunTool("check '" + file + "'", status);
    EXPECT_EQ(status, 0) << out;
}

TEST_F(SoftCommands, WrongPathsAndObjectsAreErrorsThatLeaveTheFileAlone) {
    // One snapshot serves all cases, since none of them may change the file.
    const std::string before = Read(file);
    struct Case {
        const char* command;
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        {"build-soft-body", "Nowhere/Else", "no object \"Nowhere/Else\""},
        {"generate-anchors", "Outline", "has no SoftSurface or SoftSurfaceObj"},
        {"generate-circle", ".", "has no CircleGenerator"},
        {"make-nodes", "Outline", "has no SoftBody"},
        {"set-height", ".", "has no SSC_HeightHandler"},
        // The spline is still empty: too few points to build on.
        {"build-soft-body", ".", "too few points"},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output; all cases share the same assertion lines.
        SCOPED_TRACE(std::string(c.command) + " " + c.object);
        std::string out;
        EXPECT_EQ(Tool(c.command, c.object, &out), 1);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(Read(file), before);
    }
    int status = -1;
    const std::string missing = RunTool("build-soft-body '" + dir + "/missing.json' .", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(missing.find("cannot be read"), std::string::npos) << missing;
    const std::string help = RunTool("make-nodes --help", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("SoftBody"), std::string::npos) << help;
}
