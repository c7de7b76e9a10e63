#pragma once
// The pointer and keyboard state of the frame. Platform code (the SDL event pump) and scripts push
// raw events at any time; at the start of each frame the system turns the queue into this frame's
// state: the primary pointer went down, is held, went up, and where it is (logical pixels, y down).

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/input/debug_shortcuts.h"
#include "engine/input/screen_mapping.h"

namespace nudge {

class SceneObject;
class ScriptedInput;

class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The most recently created input system that still exists (nullptr when none).
    static InputSystem* Current();

    // --- feeding (main thread) -----------------------------------------------------------------
    /// Primary pointer pressed at logical pixel (x, y), origin top-left, y down.
    void PushPointerDown(float x, float y);
    /// Primary pointer moved (held or hovering).
    void PushPointerMove(float x, float y);
    /// Primary pointer released at (x, y).
    void PushPointerUp(float x, float y);
    /// Primary pointer released where it last was.
    void PushPointerUp();
    /// A key was pressed (SDL keycode value). Debug shortcuts react at the next frame start.
    void PushKey(KeyCode key);
    /// The logical screen pushed points are kept inside (by default the running screen,
    /// Screen::Extent, which grows past 540 x 960 on other shapes): a pointer dragged past the
    /// edge stops at the edge, so it never leaves the world the camera shows.
    void SetScreenSize(Vec2 size) { m_screenSize = size; }
    Vec2 ScreenSize() const;
    /// Events waiting for the next frame.
    size_t PendingEventCount() const { return m_queue.size(); }

    // --- state of the current frame ----------------------------------------------------------
    /// The pointer went down in this frame.
    bool PointerDown() const { return m_down; }
    /// The pointer is pressed (true in the frame it went down, false in the frame it went up).
    bool PointerHeld() const { return m_held; }
    /// The pointer went up in this frame.
    bool PointerUp() const { return m_up; }
    /// Last known pointer position in logical pixels (y down); kept after release.
    Vec2 PointerPosition() const { return m_position; }
    /// The key was pressed in this frame.
    bool KeyDown(KeyCode key) const;

    // --- cameras ---------------------------------------------------------------------------
    /// Replaces the main camera for conversions: the resolver is asked at each conversion and
    /// may return nullptr (then the default orthographic view is used). Without a resolver the
    /// render's main camera (Camera::Main) is used, or the default view when there is none.
    using CameraResolver = std::function<const ScreenMapping*()>;
    void SetMainCamera(CameraResolver resolver) { m_camera = std::move(resolver); }
    /// Logical screen pixel (y down) to world point through the main camera.
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// World point to logical screen pixel (y down) through the main camera.
    Vec2 WorldToScreen(Vec2 world) const;

    /// Where an interface object sits on screen (the UI layer supplies it: the centre of the
    /// element's rect); empty when the object is not an interface element.
    using ScreenPointOfObject = std::function<std::optional<Vec2>(const SceneObject&)>;
    void SetScreenPointOfObject(ScreenPointOfObject fn) { m_screenPointOfObject = std::move(fn); }
    /// The UI layer's point for the object, else its world position through the main camera.
    Vec2 ScreenPointOf(const SceneObject& object) const;

    // --- scripts and shortcuts -------------------------------------------------------------
    /// A script whose due actions are pushed at the start of every frame, before the queue is
    /// read (so they count for that same frame). Replaces any previous script; nullptr removes it.
    void SetScript(std::unique_ptr<ScriptedInput> script);
    /// The script being replayed (nullptr when none).
    ScriptedInput* Script() const { return m_script.get(); }
    /// The developer shortcuts: their flags, keys and callbacks.
    DebugShortcuts& Shortcuts() { return m_shortcuts; }

    /// Drops all queued events and releases the pointer without an up edge (focus lost).
    void Reset();

    /// Runs the script, then turns the queued events into this frame's state.
    void OnFrameBegin() override;

private:
    enum class EventKind { Down, Move, Up, UpHere, Key };
    struct Event {
        EventKind kind;
        Vec2 position;
        KeyCode key = 0;
    };

    std::deque<Event> m_queue;
    bool m_down = false;
    bool m_held = false;
    bool m_up = false;
    /// A pushed point inside the screen; a point that is not a number keeps the last position.
    Vec2 OnScreen(float x, float y) const;

    Vec2 m_position;
    std::optional<Vec2> m_screenSize;
    std::vector<KeyCode> m_keysDown;
    CameraResolver m_camera;
    ScreenPointOfObject m_screenPointOfObject;
    std::unique_ptr<ScriptedInput> m_script;
    DebugShortcuts m_shortcuts;
};

} // namespace nudge
