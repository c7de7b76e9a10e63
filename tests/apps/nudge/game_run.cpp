/*
 * Runs the game as a child process through the shell and turns the files it leaves behind into
 * data a test can query. RunGame makes a temporary folder, lets GameCommand build the command line
 * (which also writes any script text there), waits for the program, then loads log.txt and
 * events.jsonl into a GameRun. The query methods scan those records in order, so the index one
 * returns can serve as the start of the next search. Each folder made goes on one process-wide
 * list, which is dealt with at exit.
 */
#include "tests/apps/nudge/game_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace nudge_test {

namespace fs = std::filesystem;

namespace {

// The run folders this process made, removed at its end when every test passed.
struct RunFolders {
    std::vector<std::string> paths;
    ~RunFolders() {
        const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
        const bool passed = unit && unit->Passed();
        for (const std::string& p : paths) {
            // The error_code overload keeps a failed removal from throwing out of a destructor.
            std::error_code ec;
            if (passed) fs::remove_all(p, ec);
        }
        if (!passed && !paths.empty())
            std::fprintf(stderr, "a test failed: the %zu game run folders stay for a look, the last %s\n", paths.size(),
                         paths.back().c_str());
    }
};

// Built on first use, after the test framework's own singleton, so it is destroyed before it and
// can still ask for the result.
RunFolders& Folders() {
    static RunFolders folders;
    return folders;
}

} // namespace

std::string RunFolder(const std::string& name) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (name + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) return "";
    Folders().paths.push_back(pattern);
    return pattern;
}

int GameRun::Find(const std::string& event, int from) const {
    // A from of -1, as a failed search returns, starts at record 0; cast straight to size_t it
    // would skip the loop.
    for (size_t i = size_t(std::max(from, 0)); i < records.size(); ++i)
        if (records[i].value("event", "") == event) return int(i);
    return -1;
}

int GameRun::Count(const std::string& event, int from) const {
    int n = 0;
    for (size_t i = size_t(std::max(from, 0)); i < records.size(); ++i)
        if (records[i].value("event", "") == event) ++n;
    return n;
}

std::vector<std::string> GameRun::BusEvents() const {
    std::vector<std::string> out;
    for (const auto& r : records)
        if (r.value("kind", "") == "bus") out.push_back(r["event"].get<std::string>());
    return out;
}

int GameRun::FindView(const std::string& view, int from) const {
    for (size_t i = size_t(std::max(from, 0)); i < records.size(); ++i) {
        const auto& r = records[i];
        // Other records are skipped before args is touched, because [] on a const json needs the
        // key to exist.
        if (r.value("event", "") != "State") continue;
        for (const auto& v : r["args"]["views"])
            if (v == view) return int(i);
    }
    return -1;
}

nlohmann::json GameRun::Progress() const {
    // Without a closing RunEnd record the result is a json null, so a lookup in it compares
    // unequal instead of crashing.
    if (records.empty() || records.back().value("event", "") != "RunEnd") return nullptr;
    return records.back()["args"]["progress"];
}

std::string SourcePath(const std::string& relative) { return std::string(NUDGE_SOURCE_DIR) + "/" + relative; }

nlohmann::json ClickAt(double t, const std::string& object) {
    return {{"t", t}, {"type", "click"}, {"object", object}};
}

namespace {

// Makes one shell word: it's becomes 'it'\''s', closing the quotes around an escaped one.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

} // namespace

std::string GameCommand(const RunSpec& spec, const std::string& folder) {
    std::string events = folder + "/events.jsonl";
    std::string cmd = Quote(std::string(NUDGE_BIN_DIR) + "/nudge") + " --headless" +
                      (spec.render ? "" : " --no-render") + " --events-out " + Quote(events);
    // The assignment must precede the program name for the shell to put it in the environment.
    if (!spec.contentDir.empty()) cmd = "NUDGE_CONTENT_DIR=" + Quote(spec.contentDir) + " " + cmd;
    if (spec.frames > 0) cmd += " --frames " + std::to_string(spec.frames);
    if (!spec.prefsFile.empty())
        cmd += " --prefs " + Quote(spec.prefsFile);
    else if (spec.keepPrefs)
        cmd += " --prefs " + Quote(folder + "/prefs.db");
    std::string script = spec.scriptFile;
    // Script text wins over scriptFile. The temporary stream closes at the end of its statement,
    // so the file is complete before the game starts.
    if (!spec.script.empty()) {
        script = folder + "/input.json";
        std::ofstream(script) << spec.script;
    }
    if (!script.empty()) cmd += " --input " + Quote(script);
    if (!spec.loadingScene) cmd += " --skip-loading";
    for (const std::string& a : spec.args) cmd += " " + Quote(a);
    return cmd + " > " + Quote(folder + "/log.txt") + " 2>&1";
}

std::vector<nlohmann::json> ReadEvents(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    // A missing file gives no records; a malformed line throws.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

GameRun RunGame(const RunSpec& spec) {
    GameRun run;
    run.folder = RunFolder("nudge-run");
    if (run.folder.empty()) {
        ADD_FAILURE() << "no temporary folder";
        return run;
    }
    std::string cmd = GameCommand(spec, run.folder);
    int rc = std::system(cmd.c_str());
    // system returns a wait status, not the exit code, so it is decoded first.
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream logFile(run.folder + "/log.txt");
    run.log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
    EXPECT_EQ(run.status, spec.expectStatus) << cmd << "\n" << run.log;
    run.records = ReadEvents(run.folder + "/events.jsonl");
    return run;
}

} // namespace nudge_test
