#include "tests/apps/nudge/game_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace nudge_test {

namespace fs = std::filesystem;

int GameRun::Find(const std::string& event, int from) const {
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
        if (r.value("event", "") != "State") continue;
        for (const auto& v : r["args"]["views"])
            if (v == view) return int(i);
    }
    return -1;
}

nlohmann::json GameRun::Progress() const {
    if (records.empty() || records.back().value("event", "") != "RunEnd") return nullptr;
    return records.back()["args"]["progress"];
}

std::string SourcePath(const std::string& relative) { return std::string(NUDGE_SOURCE_DIR) + "/" + relative; }

nlohmann::json ClickAt(double t, const std::string& object) {
    return {{"t", t}, {"type", "click"}, {"object", object}};
}

namespace {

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
    if (!spec.contentDir.empty()) cmd = "NUDGE_CONTENT_DIR=" + Quote(spec.contentDir) + " " + cmd;
    if (spec.frames > 0) cmd += " --frames " + std::to_string(spec.frames);
    if (!spec.prefsFile.empty())
        cmd += " --prefs " + Quote(spec.prefsFile);
    else if (spec.keepPrefs)
        cmd += " --prefs " + Quote(folder + "/prefs.db");
    std::string script = spec.scriptFile;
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
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

GameRun RunGame(const RunSpec& spec) {
    GameRun run;
    char pattern[] = "/tmp/nudge-run-XXXXXX";
    char* dir = mkdtemp(pattern);
    if (!dir) {
        ADD_FAILURE() << "no temporary folder";
        return run;
    }
    run.folder = dir;
    std::string cmd = GameCommand(spec, run.folder);
    int rc = std::system(cmd.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream logFile(run.folder + "/log.txt");
    run.log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
    EXPECT_EQ(run.status, spec.expectStatus) << cmd << "\n" << run.log;
    run.records = ReadEvents(run.folder + "/events.jsonl");
    return run;
}

} // namespace nudge_test
