// Sound and haptics of the running game, read from the event log's "Sound" and "Haptic" records:
// the music switch of the settings overlay, the sounds and the haptic of a completed level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

using nlohmann::json;

// Indices of the records named event whose args match every given key.
std::vector<int> Records(const GameRun& run, const std::string& event, const json& match) {
    std::vector<int> out;
    for (int i = 0; i < int(run.records.size()); ++i) {
        const json& r = run.At(i);
        if (r.value("event", "") != event) continue;
        bool ok = true;
        // A key absent from args reads as null and so fails against any non-null value; an empty
        // match keeps every record of the event. The record's args must be an object, since
        // value() throws on other types.
        for (auto it = match.begin(); it != match.end(); ++it) ok = ok && r["args"].value(it.key(), json()) == *it;
        if (ok) out.push_back(i);
    }
    return out;
}

// Takes an index into run.records, as Records returns them, and gives seconds on the same clock as
// run.RealTime.
double At(const GameRun& run, int i) { return run.At(i)["args"]["atRealtime"].get<double>(); }

TEST(SoundFlow, MusicSwitchFadesTheMusicOutAndRestartsItFromTheStart) {
    RunSpec spec;
    spec.args = {"--fresh", "--level", "1"}; // a returning player: the home screen
    spec.script =
        json{{"actions",
              json::array({ClickAt(0.5, "SettingsButton"), ClickAt(1.0, "MusicSwitch"), ClickAt(2.0, "MusicSwitch")})}}
            .dump();
    // 180 frames are 3 s at 60 a second, which leaves a second after the last tap for the restart
    // to be logged.
    spec.frames = 60 * 3;
    GameRun run = RunGame(spec);
    std::vector<int> plays = Records(run, "Sound", {{"kind", "Play"}, {"clip", "bg_music"}});
    std::vector<int> stops = Records(run, "Sound", {{"kind", "Stop"}, {"clip", "bg_music"}});
    // Fatal on a mismatch, because plays[0] and plays[1] are indexed below.
    ASSERT_EQ(plays.size(), 2u) << "at start and when switched on again";
    EXPECT_LT(At(run, plays[0]), 0.1);
    EXPECT_TRUE(run.At(plays[0])["args"]["loop"].get<bool>());
    ASSERT_EQ(stops.size(), 1u);
    // The tap at 1.0 plus the 0.5 s fade gives 1.5, so the music has stopped before the second tap
    // at 2.0.
    EXPECT_NEAR(At(run, stops[0]), 1.5, 0.1) << "faded over 0.5 s, then stopped";
    EXPECT_NEAR(At(run, plays[1]), 2.0, 0.1);
}

TEST(SoundFlow, ACompletedLevelPlaysItsSoundsAndTheUnthrottledHaptic) {
    json solution;
    for (const auto& e : std::filesystem::directory_iterator(SourcePath("content/levels")))
        if (e.path().string().find(".solution.json") != std::string::npos) {
            json doc = json::parse(std::ifstream(e.path()));
            if (doc.value("level", -1) == 0) solution = doc["actions"];
        }
    ASSERT_FALSE(solution.empty());
    RunSpec spec;
    spec.args = {"--fresh"};
    spec.script = json{{"actions", solution}}.dump();
    // No --until here: the win sound comes 0.25 s after OnLevelComplete, so the run has to
    // continue past that event.
    spec.frames = 60 * 25;
    GameRun run = RunGame(spec);
    int complete = run.Find("OnLevelComplete");
    ASSERT_GE(complete, 0);
    const double completedAt = run.RealTime(complete);
    std::vector<int> win = Records(run, "Sound", {{"clip", "on_win"}, {"source", "OneShotAudio"}});
    ASSERT_EQ(win.size(), 1u);
    EXPECT_NEAR(At(run, win[0]) - completedAt, 0.25, 0.05);
    EXPECT_EQ(Records(run, "Sound", {{"clip", "on_confitte_blast"}}).size(), 1u);
    std::vector<int> haptics = Records(run, "Haptic", {{"preset", "MediumImpact"}});
    ASSERT_FALSE(haptics.empty());
    bool atCompletion = false;
    // Other medium impacts may be logged during play; one within 0.02 s, just over a frame (1/60
    // s), is enough.
    for (int h : haptics) atCompletion = atCompletion || std::abs(At(run, h) - completedAt) < 0.02;
    EXPECT_TRUE(atCompletion) << "the completion impact is never throttled";
}

} // namespace
} // namespace nudge_test
