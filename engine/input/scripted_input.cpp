/*
 * Loads a JSON script of pointer and key actions and replays it into the input system. LoadFile
 * passes its text to LoadText, which checks every field and sorts the action indexes into two
 * queues, one by frame and one by time. Update then runs once per frame, before the input system
 * reads its event queue: it steps the running drags, collects the due actions and fires them in
 * file order. A fired drag pushes its press and stays in a list that later updates advance.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/strict_json.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

using json = Json;

// Real times are sums of frame steps: allow for the rounding of those sums.
constexpr double kTimeEpsilon = 1e-6;

// Carries a problem from any depth of the readers up to LoadText, which catches it and turns it
// into the error text; it does not leave this file.
struct ParseError {
    std::string path;
    std::string message;
};

[[noreturn]] void Fail(const std::string& path, const std::string& message) { throw ParseError{path, message}; }

double Number(const json& v, const std::string& path) {
    if (!v.is_number()) Fail(path, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(path, "expected a finite number");
    return d;
}

Vec2 Pair(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2) Fail(path, "expected [x, y]");
    return {float(Number(v[0], path + "/0")), float(Number(v[1], path + "/1"))};
}

// Reads at most one of "world", "screen", "object" from obj; required says whether one must be there.
ScriptedInput::Point ReadPoint(const json& obj, const std::string& path, bool required) {
    ScriptedInput::Point p;
    int found = 0;
    if (obj.contains("world")) {
        p.space = ScriptedInput::Point::Space::World;
        p.value = Pair(obj["world"], path + "/world");
        ++found;
    }
    if (obj.contains("screen")) {
        p.space = ScriptedInput::Point::Space::Screen;
        p.value = Pair(obj["screen"], path + "/screen");
        ++found;
    }
    if (obj.contains("object")) {
        const json& o = obj["object"];
        if (!o.is_string() || o.get<std::string>().empty()) Fail(path + "/object", "expected an object name");
        p.space = ScriptedInput::Point::Space::Object;
        p.object = o.get<std::string>();
        ++found;
    }
    // Each form found overwrites the point before it, so the count is what exposes an action that
    // gives two.
    if (found > 1) Fail(path, "give only one of \"world\", \"screen\" or \"object\"");
    if (required && found == 0) Fail(path, "needs a point: \"world\", \"screen\" or \"object\"");
    return p;
}

// Refuses keys outside the list, so a misspelt optional key is reported instead of being silently
// ignored.
void CheckKeys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) Fail(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
}

// SDL key code of a key name: a letter or digit, F1 to F12, or Escape.
int32_t KeyCodeOf(const json& v, const std::string& path) {
    if (v.is_string()) {
        std::string k = v.get<std::string>();
        // The cast matters: the character functions are undefined for negative char values, which
        // non-ASCII bytes can be. "K" and "k" both give 'k', as SDL uses lower-case codes for
        // letters.
        if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0])))
            return std::tolower(static_cast<unsigned char>(k[0]));
        if (k == "Escape") return keys::kEscape;
        if (k.size() >= 2 && k[0] == 'F' && std::isdigit(static_cast<unsigned char>(k[1])) && k.size() <= 3) {
            int n = std::atoi(k.c_str() + 1);
            // Comparing the number written back with the text rejects forms atoi would accept:
            // "F01" reads as 1, but "1" is not "01". The codes are consecutive, so F12 is kF1 +
            // 11.
            if (n >= 1 && n <= 12 && std::to_string(n) == k.substr(1)) return keys::kF1 + (n - 1);
        }
    }
    Fail(path, "expected a key: a letter or digit, F1 to F12, or Escape");
}

ScriptedInput::Action ReadAction(const json& a, const std::string& path) {
    if (!a.is_object()) Fail(path, "expected an object");
    ScriptedInput::Action act;
    // Kept for replay, where an object that cannot be found is logged with its place in the
    // script.
    act.where = path;

    bool hasT = a.contains("t"), hasFrame = a.contains("frame");
    // Equal flags mean both or neither was given, and both cases are errors.
    if (hasT == hasFrame) Fail(path, "needs exactly one of \"t\" (seconds) or \"frame\"");
    if (hasT) {
        act.t = Number(a["t"], path + "/t");
        if (act.t < 0.0) Fail(path + "/t", "must not be negative");
    } else {
        const json& f = a["frame"];
        if (!f.is_number_integer() || f.get<int64_t>() < 1)
            Fail(path + "/frame", "expected a frame number of 1 or more");
        act.byFrame = true;
        act.frame = f.get<uint64_t>();
    }

    if (!a.contains("type")) Fail(path, "needs a \"type\"");
    const json& type = a["type"];
    if (!type.is_string()) Fail(path + "/type", "expected a text");
    const std::string name = type.get<std::string>();
    if (name == "down" || name == "move" || name == "click") {
        act.type = name == "down"   ? ScriptedInput::ActionType::Down
                   : name == "move" ? ScriptedInput::ActionType::Move
                                    : ScriptedInput::ActionType::Click;
        CheckKeys(a, path, {"t", "frame", "type", "world", "screen", "object"});
        act.at = ReadPoint(a, path, true);
    } else if (name == "up") {
        act.type = ScriptedInput::ActionType::Up;
        CheckKeys(a, path, {"t", "frame", "type", "world", "screen", "object"});
        // The point is optional here: a plain "up" releases the pointer where it is.
        act.at = ReadPoint(a, path, false);
    } else if (name == "drag") {
        act.type = ScriptedInput::ActionType::Drag;
        CheckKeys(a, path, {"t", "frame", "type", "from", "to", "duration"});
        for (const char* end : {"from", "to"}) {
            if (!a.contains(end)) Fail(path, std::string("a drag needs \"") + end + "\"");
            const json& e = a[end];
            std::string p = path + "/" + end;
            if (!e.is_object()) Fail(p, "expected {\"world\": [x, y]}, {\"screen\": [x, y]} or {\"object\": name}");
            CheckKeys(e, p, {"world", "screen", "object"});
            (std::string(end) == "from" ? act.from : act.to) = ReadPoint(e, p, true);
        }
        if (!a.contains("duration")) Fail(path, "a drag needs \"duration\" (seconds)");
        act.duration = Number(a["duration"], path + "/duration");
        // Zero is allowed: such a drag presses in one update and reaches its end in the next.
        if (act.duration < 0.0) Fail(path + "/duration", "must not be negative");
    } else if (name == "key") {
        act.type = ScriptedInput::ActionType::Key;
        CheckKeys(a, path, {"t", "frame", "type", "key"});
        if (!a.contains("key")) Fail(path, "a key press needs \"key\"");
        act.key = KeyCodeOf(a["key"], path + "/key");
    } else {
        Fail(path + "/type", "unknown action type \"" + name + "\" (expected down, move, up, click, drag or key)");
    }
    return act;
}

} // namespace

std::unique_ptr<ScriptedInput> ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the input script";
        return nullptr;
    }
    std::error_code ec;
    // Checked before reading, so a huge file is not pulled into memory. If the size cannot be
    // told, loading goes on and the parser's own byte limit applies.
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxScriptBytes) {
        error = path + ": the file is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB (" +
                std::to_string(size) + " bytes)";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

std::unique_ptr<ScriptedInput> ScriptedInput::LoadText(std::string_view text, const std::string& source,
                                                       std::string& error) {
    json root;
    std::vector<std::string> errors;
    StrictJson::Limits limits;
    limits.maxBytes = kMaxScriptBytes;
    limits.maxDepth = kMaxScriptDepth;
    limits.style = StrictJson::PathStyle::Pointer;
    if (!StrictJson::Parse(text, source, limits, root, errors)) {
        error = errors.empty() ? source + ": not valid JSON" : errors.front();
        return nullptr;
    }
    std::unique_ptr<ScriptedInput> script(new ScriptedInput());
    script->m_source = source;
    try {
        if (!root.is_object()) Fail("/", "expected an object with \"actions\"");
        // The empty path makes a bad top-level key read as "/name" in the message.
        CheckKeys(root, "", {"actions", "level"});
        if (auto level = root.find("level"); level != root.end()) {
            if (!level->is_number_integer() || level->get<int64_t>() < 0)
                Fail("/level", "expected a level number (0 or more)");
            // Clamped before narrowing: 3000000000 becomes 2147483647 rather than wrapping.
            script->m_level = int(std::min<int64_t>(level->get<int64_t>(), INT32_MAX));
        }
        if (!root.contains("actions")) Fail("/", "needs \"actions\"");
        const json& actions = root["actions"];
        if (!actions.is_array()) Fail("/actions", "expected an array");
        for (size_t i = 0; i < actions.size(); ++i)
            script->m_actions.push_back(ReadAction(actions[i], "/actions/" + std::to_string(i)));
    } catch (const ParseError& e) {
        error = source + ": " + e.path + ": " + e.message;
        return nullptr;
    }
    // Two queues in due order; equal keys keep file order.
    for (size_t i = 0; i < script->m_actions.size(); ++i)
        (script->m_actions[i].byFrame ? script->m_byFrame : script->m_byTime).push_back(i);
    auto& acts = script->m_actions;
    // The queues hold indexes, not actions. Frames 5, 2, 5 in the file give the order 1, 0, 2.
    std::stable_sort(script->m_byFrame.begin(), script->m_byFrame.end(),
                     [&](size_t a, size_t b) { return acts[a].frame < acts[b].frame; });
    std::stable_sort(script->m_byTime.begin(), script->m_byTime.end(),
                     [&](size_t a, size_t b) { return acts[a].t < acts[b].t; });
    return script;
}

bool ScriptedInput::Due(const Action& a) const {
    // Uses "at or after", so an action whose exact moment fell between two frames still fires.
    // Without the epsilon, steps summing to 0.9999999999 would delay an action at 1.0 by a frame.
    return a.byFrame ? Time::FrameCount() >= a.frame : Time::RealTime() + kTimeEpsilon >= a.t;
}

// Turns a point into screen pixels when the action fires, not at load, so world points and objects
// follow the camera and scene of that moment. False means the object was not found, and the caller
// pushes nothing.
bool ScriptedInput::Resolve(InputSystem& input, const Action& a, const Point& p, Vec2& out) const {
    switch (p.space) {
        case Point::Space::None: out = input.PointerPosition(); return true;
        case Point::Space::Screen: out = p.value; return true;
        case Point::Space::World: out = input.WorldToScreen(p.value); return true;
        case Point::Space::Object: {
            SceneObject* o = Engine::HasCurrent() ? Engine::Current().Find(p.object) : nullptr;
            if (!o) {
                Log::Error(m_source + ": " + a.where + ": no active object named \"" + p.object + "\" at frame " +
                           std::to_string(Time::FrameCount()) + "; action skipped");
                return false;
            }
            out = input.ScreenPointOf(*o);
            return true;
        }
    }
    return false;
}

void ScriptedInput::Fire(InputSystem& input, size_t index) {
    const Action& a = m_actions[index];
    Vec2 p;
    switch (a.type) {
        case ActionType::Down:
            if (Resolve(input, a, a.at, p)) input.PushPointerDown(p.x, p.y);
            break;
        case ActionType::Move:
            if (Resolve(input, a, a.at, p)) input.PushPointerMove(p.x, p.y);
            break;
        case ActionType::Up:
            if (a.at.space == Point::Space::None) {
                // This form takes its position when the queue is read, so moves queued just before
                // it count.
                input.PushPointerUp();
            } else if (Resolve(input, a, a.at, p)) {
                input.PushPointerUp(p.x, p.y);
            }
            break;
        case ActionType::Click:
            // The input system delays the release to the next frame, so the press is seen for one frame.
            if (Resolve(input, a, a.at, p)) {
                input.PushPointerDown(p.x, p.y);
                input.PushPointerUp(p.x, p.y);
            }
            break;
        case ActionType::Key: input.PushKey(a.key); break;
        case ActionType::Drag: {
            Vec2 from, to;
            // Both ends are resolved before the press, so a missing target cannot leave the
            // pointer held down. They stay fixed for the whole drag, even if the object moves.
            if (!Resolve(input, a, a.from, from) || !Resolve(input, a, a.to, to)) break;
            input.PushPointerDown(from.x, from.y);
            // The clock starts at the real firing time rather than the scripted one, so a late
            // start does not shorten the drag.
            m_drags.push_back({index, Time::RealTime(), from, to});
            break;
        }
    }
}

void ScriptedInput::Update(InputSystem& input) {
    // Running drags step first: a drag that started in an earlier frame moves on in this one.
    size_t kept = 0;
    // Unfinished drags are moved down in place over finished ones; kept never passes i, so no
    // unread entry is overwritten.
    for (size_t i = 0; i < m_drags.size(); ++i) {
        RunningDrag& d = m_drags[i];
        const Action& a = m_actions[d.action];
        double elapsed = Time::RealTime() - d.start;
        // With a duration of 0.5 s and 0.2 s elapsed, k is 0.4, and a drag from x 100 to 200 is at
        // 140.
        double k = a.duration > 0.0 ? elapsed / a.duration : 1.0;
        // A long frame may carry k past 1; the drag then ends exactly on its target instead of
        // overshooting.
        if (k + kTimeEpsilon >= 1.0) {
            input.PushPointerMove(d.to.x, d.to.y);
            input.PushPointerUp(d.to.x, d.to.y);
            continue;
        }
        Vec2 p = Vec2::Lerp(d.from, d.to, float(k));
        input.PushPointerMove(p.x, p.y);
        m_drags[kept++] = d;
    }
    m_drags.resize(kept);
    // Actions due now from both queues, pushed in file order.
    std::vector<size_t> due;
    // The queue is sorted, so the first action not yet due ends the search. The cursor only moves
    // forward, so no action fires twice.
    while (m_nextFrame < m_byFrame.size() && Due(m_actions[m_byFrame[m_nextFrame]]))
        due.push_back(m_byFrame[m_nextFrame++]);
    while (m_nextTime < m_byTime.size() && Due(m_actions[m_byTime[m_nextTime]])) due.push_back(m_byTime[m_nextTime++]);
    // Indexes are file positions, so sorting merges the two queues: a due frame action 3 and time
    // action 1 fire as 1, 3.
    std::sort(due.begin(), due.end());
    // Drags begun here missed the stepping above, so their first move comes with the next update.
    for (size_t index : due) Fire(input, index);
}

} // namespace nudge
