#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"

namespace nudge {

namespace {
// Live systems in creation order; the newest is the current one.
std::vector<InputSystem*>& LiveSystems() {
    static std::vector<InputSystem*> live;
    return live;
}
const OrthographicMapping& DefaultMapping() {
    static const OrthographicMapping mapping;
    return mapping;
}
} // namespace

InputSystem::InputSystem() { LiveSystems().push_back(this); }

InputSystem::~InputSystem() {
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

InputSystem* InputSystem::Current() {
    auto& live = LiveSystems();
    return live.empty() ? nullptr : live.back();
}

Vec2 InputSystem::ScreenSize() const {
    return m_screenSize ? *m_screenSize : Vec2{float(Screen::Width()), float(Screen::Height())};
}

Vec2 InputSystem::OnScreen(float x, float y) const {
    if (std::isnan(x) || std::isnan(y)) return m_position;
    const Vec2 size = ScreenSize();
    return {std::min(std::max(x, 0.0f), size.x), std::min(std::max(y, 0.0f), size.y)};
}

void InputSystem::PushPointerDown(float x, float y) { m_queue.push_back({EventKind::Down, OnScreen(x, y)}); }
void InputSystem::PushPointerMove(float x, float y) { m_queue.push_back({EventKind::Move, OnScreen(x, y)}); }
void InputSystem::PushPointerUp(float x, float y) { m_queue.push_back({EventKind::Up, OnScreen(x, y)}); }
void InputSystem::PushPointerUp() { m_queue.push_back({EventKind::UpHere, {}}); }
void InputSystem::PushKey(KeyCode key) { m_queue.push_back({EventKind::Key, {}, key}); }

bool InputSystem::KeyDown(KeyCode key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

Vec2 InputSystem::ScreenToWorld(Vec2 screen) const {
    if (m_camera) {
        if (const ScreenMapping* m = m_camera()) return m->ScreenToWorld(screen);
    } else if (const Camera* c = Camera::Main()) {
        return c->ScreenToWorldPoint(screen);
    }
    return DefaultMapping().ScreenToWorld(screen);
}

Vec2 InputSystem::WorldToScreen(Vec2 world) const {
    if (m_camera) {
        if (const ScreenMapping* m = m_camera()) return m->WorldToScreen(world);
    } else if (const Camera* c = Camera::Main()) {
        return c->WorldToScreenPoint(world);
    }
    return DefaultMapping().WorldToScreen(world);
}

Vec2 InputSystem::ScreenPointOf(const SceneObject& object) const {
    if (m_screenPointOfObject)
        if (auto p = m_screenPointOfObject(object)) return *p;
    return WorldToScreen(object.Position().xy());
}

void InputSystem::SetScript(std::unique_ptr<ScriptedInput> script) { m_script = std::move(script); }

void InputSystem::Reset() {
    m_queue.clear();
    m_down = m_held = m_up = false;
    m_keysDown.clear();
}

void InputSystem::OnFrameBegin() {
    m_down = false;
    m_up = false;
    m_keysDown.clear();
    if (m_script) m_script->Update(*this);

    // A frame sees at most one press edge: a release that follows a press in the same frame (or a
    // press after a release) waits for the next frame, together with everything queued after it.
    // So the shortest tap is down+held in one frame and up in the next, and no edge is ever lost.
    bool edgeThisFrame = false;
    while (!m_queue.empty()) {
        const Event e = m_queue.front();
        bool pressEdge = (e.kind == EventKind::Down && !m_held);
        bool releaseEdge = ((e.kind == EventKind::Up || e.kind == EventKind::UpHere) && m_held);
        if ((pressEdge || releaseEdge) && edgeThisFrame) break;
        m_queue.pop_front();
        switch (e.kind) {
            case EventKind::Down:
                m_position = e.position;
                if (pressEdge) {
                    m_down = true;
                    m_held = true;
                    edgeThisFrame = true;
                }
                break;
            case EventKind::Move: m_position = e.position; break;
            case EventKind::Up:
            case EventKind::UpHere:
                if (e.kind == EventKind::Up) m_position = e.position;
                if (releaseEdge) {
                    m_up = true;
                    m_held = false;
                    edgeThisFrame = true;
                }
                break;
            case EventKind::Key:
                m_keysDown.push_back(e.key);
                m_shortcuts.HandleKey(e.key);
                break;
        }
    }
    // The world's frame follows a banner that came or went only while no finger is down (a press
    // or a release this frame counts as down), so what the finger holds stays under it.
    Screen::FollowReservedRoom(Time::UnscaledDeltaTime(), m_held || m_down || m_up);
}

} // namespace nudge
