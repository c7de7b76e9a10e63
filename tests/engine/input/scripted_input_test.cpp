/*
 * Tests input scripts from JSON text to the pointer state that game code sees. The parse tests
 * check that a bad script gives no object and an error naming the file and the place, and that a
 * good one keeps its actions with their fields. The replay tests load a script into an
 * InputSystem, run frames with a fixed step, and let a Probe component record the pointer in each
 * update. Those records go into a global vector which the fixture clears, and the checks look up
 * frames in it by number. An action is timed either in seconds or by frame number, and both kinds
 * meet on one timeline.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"

using namespace nudge;

namespace {

struct ErrorCase {
    const char* text;
    const char* expected; // part of the message after "script.json: "
};

// Places are slash-separated paths into the document with array indexes from 0, so
// /actions/1/world is the second action's point. Syntax errors have no such path and give line and
// column from 1: the first text is 13 characters long and fails at column 14, just past its end.
TEST(ScriptedInputParseTest, BadScriptsNameTheFileAndThePlace) {
    // The rows go from broken syntax through missing, mistyped and unknown keys to numbers. 1e400
    // is legal JSON grammar but beyond the range of a double, so it needs a refusal of its own, as
    // do NaN and Infinity, which JSON doesn't have.
    const ErrorCase cases[] = {
        {"{\"actions\": [", "not valid JSON at line 1, column 14"},
        {"{\n \"actions\": [\n  {\"t\": 1, \"type\": \"down\" \"world\": [0,0]}]}", "not valid JSON at line 3"},
        {"[]", "/: expected an object with \"actions\""},
        {"{}", "/: needs \"actions\""},
        {"{\"actions\": {}}", "/actions: expected an array"},
        {"{\"actions\": [], \"extra\": 1}", "/extra: unknown key \"extra\""},
        {"{\"actions\": [3]}", "/actions/0: expected an object"},
        {"{\"actions\": [{\"type\": \"up\"}]}", "/actions/0: needs exactly one of \"t\" (seconds) or \"frame\""},
        {"{\"actions\": [{\"t\": 1, \"frame\": 2, \"type\": \"up\"}]}", "/actions/0: needs exactly one of"},
        {"{\"actions\": [{\"t\": \"soon\", \"type\": \"up\"}]}", "/actions/0/t: expected a number"},
        {"{\"actions\": [{\"t\": -1, \"type\": \"up\"}]}", "/actions/0/t: must not be negative"},
        {"{\"actions\": [{\"frame\": 0, \"type\": \"up\"}]}", "/actions/0/frame: expected a frame number of 1 or more"},
        {"{\"actions\": [{\"frame\": 2.5, \"type\": \"up\"}]}", "/actions/0/frame: expected a frame number"},
        {"{\"actions\": [{\"t\": 1}]}", "/actions/0: needs a \"type\""},
        {"{\"actions\": [{\"t\": 1, \"type\": 4}]}", "/actions/0/type: expected a text"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"tap\"}]}", "/actions/0/type: unknown action type \"tap\""},
        {"{\"actions\": [{\"t\": 1, \"type\": \"down\"}]}", "/actions/0: needs a point"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"up\"}, {\"t\": 2, \"type\": \"move\", \"world\": [1]}]}",
         "/actions/1/world: expected [x, y]"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"move\", \"screen\": [1, \"a\"]}]}",
         "/actions/0/screen/1: expected a number"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"click\", \"object\": \"\"}]}",
         "/actions/0/object: expected an object name"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"click\", \"object\": \"A\", \"world\": [0, 0]}]}",
         "/actions/0: give only one of"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"down\", \"wrld\": [0, 0]}]}", "/actions/0/wrld: unknown key \"wrld\""},
        {"{\"actions\": [{\"t\": 1, \"type\": \"drag\", \"to\": {\"world\": [0, 0]}, \"duration\": 1}]}",
         "/actions/0: a drag needs \"from\""},
        {"{\"actions\": [{\"t\": 1, \"type\": \"drag\", \"from\": [0, 0], \"to\": {\"world\": [0, 0]}, \"duration\": "
         "1}]}",
         "/actions/0/from: expected {\"world\""},
        {"{\"actions\": [{\"t\": 1, \"type\": \"drag\", \"from\": {\"world\": [0, 0]}, \"to\": {}, \"duration\": 1}]}",
         "/actions/0/to: needs a point"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"drag\", \"from\": {\"world\": [0, 0]}, \"to\": {\"world\": [1, 0]}}]}",
         "/actions/0: a drag needs \"duration\""},
        {"{\"actions\": [{\"t\": 1, \"type\": \"drag\", \"from\": {\"world\": [0, 0]}, \"to\": {\"world\": [1, 0]}, "
         "\"duration\": -2}]}",
         "/actions/0/duration: must not be negative"},
        {"{\"actions\": [{\"t\": 1e400, \"type\": \"up\"}]}",
         "not valid JSON at line 1, column 20: the number 1e400 is too large"},
        {"{\"actions\": [{\"t\": -2E+999, \"type\": \"up\"}]}", "the number -2E+999 is too large"},
        {"{\"actions\": [{\"t\": NaN, \"type\": \"up\"}]}",
         "not valid JSON at line 1, column 20: NaN is not a JSON number"},
        {"{\"actions\": [{\"t\": -Infinity, \"type\": \"up\"}]}", "-Infinity is not a JSON number"},
        {"{\"actions\": [{\"t\": 1, \"type\": \"up\", \"t\": 2}]}",
         "/actions/0/t: the key \"t\" appears more than once"},
        {"{\"level\": \"two\", \"actions\": []}", "/level: expected a level number"},
        {"{\"level\": -1, \"actions\": []}", "/level: expected a level number"},
    };
    for (const ErrorCase& c : cases) {
        std::string error;
        auto script = ScriptedInput::LoadText(c.text, "script.json", error);
        EXPECT_EQ(script, nullptr) << c.text;
        // rfind with position 0 can match at the very start only, which makes this a "starts with"
        // check.
        EXPECT_EQ(error.rfind("script.json: ", 0), 0u) << error;
        // A substring is enough, so a row may give just the part of the message that matters to
        // it.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "text: " << c.text << "\nerror: " << error;
    }
}

// Both limits must hold before the parser runs, since a recursive parser could exhaust the stack
// on deep nesting. Each text is well-formed JSON, so it isn't a syntax error that turns it away.
TEST(ScriptedInputParseTest, DeepNestingAndHugeScriptsAreRefusedBeforeParsing) {
    // A solution file with a "level" used to be re-serialized, which recursed once per bracket.
    std::string deep =
        "{\"level\": 0, \"actions\": [], \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    // About 200,000 bytes is far below the size limit, so the depth limit is what answers here.
    EXPECT_EQ(ScriptedInput::LoadText(deep, "deep.json", error), nullptr);
    EXPECT_EQ(error, "deep.json: nesting deeper than 16 levels");

    // The padding alone is as long as the limit, and the wrapper adds 15 bytes, which puts the
    // text just above it.
    std::string big = "{\"actions\": [" + std::string(ScriptedInput::kMaxScriptBytes, ' ') + "]}";
    EXPECT_EQ(ScriptedInput::LoadText(big, "big.json", error), nullptr);
    EXPECT_NE(error.find("big.json: the file is larger than 4 MB"), std::string::npos) << error;

    // An ordinary script with a level still loads after the two refusals, although the same error
    // string is passed in again.
    auto solution = ScriptedInput::LoadText(R"({"level": 2, "actions": [{"t": 1, "type": "up"}]})", "s.json", error);
    ASSERT_NE(solution, nullptr) << error;
    EXPECT_EQ(solution->Level(), 2);
    EXPECT_EQ(solution->Actions().size(), 1u);
}

// Actions stay in file order with their fields as written. Object names are kept as text, because
// looking one up needs a running scene.
TEST(ScriptedInputParseTest, ReadsEveryActionKindAndMissingFileIsNamed) {
    std::string error;
    auto script = ScriptedInput::LoadText(R"({"actions": [
        {"t": 1.25, "type": "down", "world": [0, 1]},
        {"t": 1.3, "type": "move", "screen": [270, 480]},
        {"t": 1.5, "type": "up"},
        {"t": 2.0, "type": "click", "object": "PlayButton"},
        {"frame": 120, "type": "drag", "from": {"world": [0, 0]}, "to": {"object": "Goal"}, "duration": 0.5}
    ]})",
                                          "ok.json", error);
    ASSERT_NE(script, nullptr) << error;
    const auto& a = script->Actions();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].type, ScriptedInput::ActionType::Down);
    EXPECT_EQ(a[0].at.space, ScriptedInput::Point::Space::World);
    EXPECT_EQ(a[1].at.value, Vec2(270, 480));
    // An "up" may leave out its point and then has the space None, whereas "down" without a point
    // is refused in the error table.
    EXPECT_EQ(a[2].at.space, ScriptedInput::Point::Space::None);
    EXPECT_EQ(a[3].at.object, "PlayButton");
    EXPECT_TRUE(a[4].byFrame);
    EXPECT_EQ(a[4].frame, 120u);
    EXPECT_EQ(a[4].to.object, "Goal");
    EXPECT_DOUBLE_EQ(a[4].duration, 0.5);

    EXPECT_EQ(ScriptedInput::LoadFile("no/such/script.json", error), nullptr);
    EXPECT_EQ(error, "no/such/script.json: cannot open the input script");
}

// Writes each frame's pointer state as seen by behaviours.
struct Sample {
    // The frame number as the engine counts it, starting at 1 for the first frame run.
    uint64_t frame;
    bool down, held, up;
    Vec2 pos;
};
// Global because the engine creates the probe itself, with no way to hand it a vector. Tests that
// run a second engine must save and clear it themselves.
std::vector<Sample> g_samples;

class Probe : public Behaviour {
public:
    // Samples during the update, so the checks see what a game component would see in that frame
    // and not the state left after it.
    void OnUpdate() override {
        g_samples.push_back({Time::FrameCount(), Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                             Input::PointerPosition()});
    }
};

class ScriptedReplayTest : public ::testing::Test {
protected:
    // Clearing comes first: At() turns a frame number into an index, and leftovers from an earlier
    // test would shift each lookup.
    void SetUp() override {
        g_samples.clear();
        input = engine.AddSystem(std::make_unique<InputSystem>());
        engine.CreateObject("probe")->AddComponent<Probe>();
    }
    // Parses the text and hands the script over to the input system. A failed ASSERT leaves just
    // this helper, not the calling test, which then goes on without a script.
    void Load(const std::string& text) {
        std::string error;
        auto script = ScriptedInput::LoadText(text, "replay.json", error);
        ASSERT_NE(script, nullptr) << error;
        input->SetScript(std::move(script));
    }
    // Frame 1 is at index 0. A frame that hasn't run makes at() throw instead of reading past the
    // end.
    const Sample& At(uint64_t frame) const { return g_samples.at(frame - 1); }
    Engine engine;
    InputSystem* input = nullptr;
};

// 0.25 s falls on frame 5, 0.30 s on frame 6 and 0.40 s on frame 8. The move at 0.30 s stands last
// in the file yet must run before the one for frame 7, so the due moment decides the order and not
// the place in the file.
TEST_F(ScriptedReplayTest, TimedAndFramedActionsLandOnExactFrames) {
    // dt 0.05: frame k runs at real time k * 0.05.
    Load(R"({"actions": [
        {"t": 0.25, "type": "down", "world": [1, 1]},
        {"frame": 7, "type": "move", "screen": [100, 50]},
        {"t": 0.40, "type": "up"},
        {"t": 0.30, "type": "move", "screen": [90, 40]}
    ]})");
    engine.RunFrames(10, 0.05);
    ASSERT_EQ(g_samples.size(), 10u);
    for (uint64_t f = 1; f <= 4; ++f) EXPECT_FALSE(At(f).held) << f;
    EXPECT_TRUE(At(5).down);
    EXPECT_TRUE(At(5).held);
    // World (1, 1) through the default view, at 96 px per unit: 270 + 96 = 366 and 480 - 96 = 384.
    EXPECT_EQ(At(5).pos, Vec2(366, 384));
    EXPECT_FALSE(At(6).down);
    EXPECT_EQ(At(6).pos, Vec2(90, 40));
    EXPECT_EQ(At(7).pos, Vec2(100, 50));
    EXPECT_TRUE(At(7).held);
    EXPECT_TRUE(At(8).up);
    EXPECT_FALSE(At(8).held);
    // The release has no point, so the position of the last move stays.
    EXPECT_EQ(At(8).pos, Vec2(100, 50));
    EXPECT_FALSE(At(9).up);
    EXPECT_TRUE(input->Script()->Finished());
}

// Among actions due together the later one in the file wins, since its move is pushed last. In
// frame 2 that is the timed one and in frame 4 the framed one, so neither kind has priority. The
// move at 0.0 s is third in the file but already applies in frame 1.
TEST_F(ScriptedReplayTest, ActionsDueInTheSameFrameArePushedInFileOrder) {
    // Frame 2 runs at real time 0.1: both moves are due then, whichever way they are timed.
    Load(R"({"actions": [
        {"frame": 2, "type": "move", "screen": [10, 10]},
        {"t": 0.1, "type": "move", "screen": [20, 20]},
        {"t": 0.0, "type": "move", "screen": [5, 5]},
        {"t": 0.2, "type": "move", "screen": [30, 30]},
        {"frame": 4, "type": "move", "screen": [40, 40]}
    ]})");
    engine.RunFrames(4, 0.05);
    EXPECT_EQ(At(1).pos, Vec2(5, 5));
    EXPECT_EQ(At(2).pos, Vec2(20, 20));
    EXPECT_EQ(At(4).pos, Vec2(40, 40));
    EXPECT_TRUE(input->Script()->Finished());
}

// A click is a press in its own frame and a release in the next one. The button's world position
// would give (174, 480), so reading (200, 700) shows that the interface hook was used.
TEST_F(ScriptedReplayTest, ClickOnNamedObjectPressesForOneFrame) {
    SceneObject* button = engine.CreateObject("PlayButton");
    button->SetPosition({-1, 0, 0});
    input->SetScreenPointOfObject([](const SceneObject& o) -> std::optional<Vec2> {
        if (o.Name() == "PlayButton") return Vec2{200, 700};
        return std::nullopt;
    });
    engine.CreateObject("Crate")->SetPosition({0, -1, 0});
    Load(R"({"actions": [
        {"frame": 3, "type": "click", "object": "PlayButton"},
        {"frame": 6, "type": "click", "object": "Crate"}
    ]})");
    engine.RunFrames(8, 1.0 / 60.0);
    EXPECT_TRUE(At(3).down);
    EXPECT_EQ(At(3).pos, Vec2(200, 700));
    EXPECT_TRUE(At(4).up);
    EXPECT_FALSE(At(5).held);
    EXPECT_TRUE(At(6).down);
    // The crate is one unit below the centre: 480 + 96 = 576.
    EXPECT_EQ(At(6).pos, Vec2(270, 576)) << "no interface point: world position through the camera";
    EXPECT_TRUE(At(7).up);
}

// 0.1 s at 0.025 s per frame is four frames, so the pointer goes a quarter of the way in each.
// Frame 3 is at 100 + 25 = 125 and 100 + 50 = 150, frame 5 at three quarters, and frame 6 releases
// on the end point itself.
TEST_F(ScriptedReplayTest, DragMovesEveryFrameAndReleasesAtTheEnd) {
    Load(R"({"actions": [
        {"frame": 2, "type": "drag", "from": {"screen": [100, 100]}, "to": {"screen": [200, 300]}, "duration": 0.1}
    ]})");
    engine.RunFrames(8, 0.025); // the drag lasts four frames
    EXPECT_TRUE(At(2).down);
    EXPECT_EQ(At(2).pos, Vec2(100, 100));
    EXPECT_TRUE(At(3).held);
    EXPECT_FLOAT_EQ(At(3).pos.x, 125.0f);
    EXPECT_FLOAT_EQ(At(3).pos.y, 150.0f);
    EXPECT_FLOAT_EQ(At(5).pos.x, 175.0f);
    EXPECT_TRUE(At(5).held);
    EXPECT_TRUE(At(6).up);
    EXPECT_EQ(At(6).pos, Vec2(200, 300));
    EXPECT_FALSE(At(7).held);
    EXPECT_TRUE(input->Script()->Finished());
}

// Names are looked up when the action falls due, so a missing object shows up during the run, as a
// log line with the action's path and the frame. No press is made in its place.
TEST_F(ScriptedReplayTest, MissingObjectIsReportedAndSkipped) {
    // Has to exist before the frames run in order to collect the message.
    LogCapture log;
    Load(R"({"actions": [{"frame": 2, "type": "click", "object": "Nowhere"}]})");
    engine.RunFrames(4, 0.02);
    EXPECT_TRUE(log.Contains("replay.json: /actions/0: no active object named \"Nowhere\" at frame 2"));
    for (const Sample& s : g_samples) EXPECT_FALSE(s.held);
}

TEST_F(ScriptedReplayTest, ReplayIsIdenticalRunToRun) {
    // 0.37 s isn't a whole number of frames at 60 per second (22.2), so the drag's in-between
    // positions come from uneven fractions, where a difference between runs would show.
    const std::string text = R"({"actions": [
        {"t": 0.1, "type": "drag", "from": {"world": [0, 0]}, "to": {"world": [2, -3]}, "duration": 0.37},
        {"t": 0.9, "type": "click", "screen": [10, 10]}
    ]})";
    Load(text);
    engine.RunFrames(60, 1.0 / 60.0);
    // A copy, because the second run records into the same global vector.
    std::vector<Sample> first = g_samples;

    Engine second;
    g_samples.clear();
    // Created after the fixture's system, which is still alive, so this one becomes current and
    // the second probe reads it through the facade.
    InputSystem* in2 = second.AddSystem(std::make_unique<InputSystem>());
    second.CreateObject("probe")->AddComponent<Probe>();
    std::string error;
    in2->SetScript(ScriptedInput::LoadText(text, "again.json", error));
    second.RunFrames(60, 1.0 / 60.0);
    ASSERT_EQ(g_samples.size(), first.size());
    int edges = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].down, g_samples[i].down) << i;
        EXPECT_EQ(first[i].up, g_samples[i].up) << i;
        EXPECT_EQ(first[i].pos, g_samples[i].pos) << i;
        edges += first[i].down + first[i].up;
    }
    // A press and a release for the drag and the same for the click. Without this count, two runs
    // in which nothing happened would also pass as identical.
    EXPECT_EQ(edges, 4);
}

} // namespace
