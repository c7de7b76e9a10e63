#pragma once
// A recorded sequence of pointer actions replayed frame by frame (headless runs, demos, tests).
// The file is JSON:
//   {"actions": [
//     {"t": 1.25, "type": "down", "world": [0, 1]},          // t: real seconds since the run began
//     {"t": 1.3,  "type": "move", "screen": [270, 480]},     // screen: logical pixels, y down
//     {"t": 1.5,  "type": "up"},                              // up without a point: where it is
//     {"t": 2.0,  "type": "click", "object": "PlayButton"},  // down now, up the next frame
//     {"frame": 120, "type": "drag", "from": {"world": [0, 0]}, "to": {"screen": [100, 200]},
//      "duration": 0.5},                                      // down, a move every frame, up
//     {"t": 3.0, "type": "key", "key": "s"}                  // a key press: a letter, digit, F1-F12, Escape
//   ]}
// An action is due in the first frame whose Time::RealTime() reaches t, or whose
// Time::FrameCount() reaches frame (the first frame is 1). Due actions are pushed in file order.
// A solution file also names its level: {"level": 2, "actions": [...]}. Scripts are at most
// kMaxScriptBytes long and nest at most kMaxScriptDepth brackets deep.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace nudge {

class InputSystem;

class ScriptedInput {
public:
    static constexpr size_t kMaxScriptBytes = 4u << 20;
    static constexpr int kMaxScriptDepth = 16;

    enum class ActionType { Down, Move, Up, Click, Drag, Key };

    /// A point of an action: a screen pixel, a world point, or a named scene object.
    struct Point {
        enum class Space { None, Screen, World, Object };
        Space space = Space::None;
        Vec2 value;
        std::string object; ///< name or path for Engine::Find
    };

    struct Action {
        ActionType type = ActionType::Down;
        bool byFrame = false; ///< due by frame number, else by real time
        uint64_t frame = 0;
        double t = 0.0;        ///< real seconds
        Point at;              ///< down, move, up, click
        Point from, to;        ///< drag
        double duration = 0.0; ///< drag, real seconds
        int32_t key = 0;       ///< key: SDL key code
        std::string where;     ///< JSON path of the action ("/actions/3"), for messages
    };

    /// Reads a script file. On failure returns nullptr and sets error to a message naming the file
    /// and the JSON path ("level1.json: /actions/2/t: expected a number").
    static std::unique_ptr<ScriptedInput> LoadFile(const std::string& path, std::string& error);
    /// Parses script text; source names it in messages.
    static std::unique_ptr<ScriptedInput> LoadText(std::string_view json, const std::string& source,
                                                   std::string& error);

    /// Pushes every action due now (by Time::FrameCount and Time::RealTime) into the input, and
    /// the next step of every running drag. The input system calls this at each frame start.
    void Update(InputSystem& input);

    const std::vector<Action>& Actions() const { return m_actions; }
    const std::string& Source() const { return m_source; }
    /// The level a solution file is for (0-based), or -1 when the script names none.
    int Level() const { return m_level; }
    /// Every action was pushed and no drag is running.
    bool Finished() const {
        return m_nextFrame == m_byFrame.size() && m_nextTime == m_byTime.size() && m_drags.empty();
    }

private:
    struct RunningDrag {
        size_t action;
        double start;
        Vec2 from, to;
    };
    ScriptedInput() = default;
    bool Due(const Action& a) const;
    bool Resolve(InputSystem& input, const Action& a, const Point& p, Vec2& out) const;
    void Fire(InputSystem& input, size_t index);

    std::string m_source;
    std::vector<Action> m_actions;
    int m_level = -1;
    // Action indices by due frame and by due time; the cursors pass the ones already pushed.
    std::vector<size_t> m_byFrame, m_byTime;
    size_t m_nextFrame = 0, m_nextTime = 0;
    std::vector<RunningDrag> m_drags;
};

} // namespace nudge
