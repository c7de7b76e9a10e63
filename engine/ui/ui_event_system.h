#pragma once
// Routes the primary pointer through the interface: casts it into the canvases, clicks buttons, drags
// scroll views, and tells the game when the pointer is on the interface (a button press grabs no body).

#include <functional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {

class Engine;
class Graphic;
class SceneObject;
class Button;
class ScrollView;

/// State of the primary pointer for one frame, in canvas pixels (y up; see ui_rect.h).
struct UiPointerEvent {
    Vec2 position;
    /// The press started this frame.
    bool down = false;
    /// The pointer is pressed (true on the down frame too).
    bool held = false;
    /// The press ended this frame.
    bool up = false;
};

/// One element under the pointer.
struct UiRaycastHit {
    Handle<Graphic> graphic;
    Handle<SceneObject> object;
    /// Layer of the element's object (kUiLayer for interface objects).
    int layer = 0;
    /// Sorting order of the element's canvas.
    int sortingOrder = 0;
};

class UiEventSystem : public EngineSystem {
public:
    explicit UiEventSystem(Engine& engine) : m_engine(engine) {}

    /// Distance in pixels a press must travel before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    /// Feeds one frame of pointer state (tests call it directly; see SetPointerSource).
    void Process(const UiPointerEvent& event);
    /// Where the pointer state comes from: when set, every frame start processes what it returns.
    /// The system must then come after the input system in the engine's system order.
    using PointerSource = std::function<UiPointerEvent()>;
    void SetPointerSource(PointerSource source) { m_source = std::move(source); }
    void OnFrameBegin() override {
        if (m_source) Process(m_source());
    }
    /// Elements under a canvas point, top-most first: higher canvas order first, then later-drawn
    /// elements first. Only active, enabled raycast targets inside every clip above them count.
    std::vector<UiRaycastHit> RaycastAll(Vec2 point) const;

    /// True when an interface element is under the last pointer position.
    bool IsPointerOverUi() const { return IsPointerOverUi(m_position); }
    bool IsPointerOverUi(Vec2 point) const { return !RaycastAll(point).empty(); }
    /// True when the last processed pointer frame belongs to a press that started on the
    /// interface: game pointer handlers should ignore it (down, held and up frames alike).
    bool PointerConsumedThisFrame() const { return m_consumed; }
    /// Last pointer position given to Process, canvas pixels.
    Vec2 PointerPosition() const { return m_position; }
    /// Maps a point of the logical screen (y down, as windows report) to canvas pixels (y up) of a
    /// canvas of that height (the logical screen's own by default), and back.
    static Vec2 ScreenToCanvas(Vec2 logicalPoint, float canvasHeight);
    static Vec2 ScreenToCanvas(Vec2 logicalPoint);
    static Vec2 CanvasToScreen(Vec2 canvasPoint);

private:
    void PressDown(Vec2 p);
    void PressMove(Vec2 p);
    void PressUp(Vec2 p);
    void CancelPress();
    bool IsOverObject(Vec2 p, const SceneObject& target) const;

    Engine& m_engine;
    PointerSource m_source;
    Vec2 m_position;
    bool m_consumed = false;
    bool m_pressActive = false;
    bool m_pressOnUi = false;
    bool m_dragging = false;
    bool m_clickEligible = false;
    Vec2 m_pressStart;
    Handle<Button> m_pressButton;
    Handle<ScrollView> m_dragTarget;
};

} // namespace nudge
