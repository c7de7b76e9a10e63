#pragma once
// The interface's frame work: brings the layouts of every active canvas up to date after the late
// updates, and draws all canvases in order through a painter (the renderer's overlay calls Draw).

#include "engine/core/engine_system.h"

namespace nudge {

class Engine;
class UiPainter;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : m_engine(engine) {}

    /// Draws every active root canvas in sorting order, each element with its clip and tint.
    void Draw(UiPainter& painter) const;
    /// Number of elements drawn by the last Draw.
    int LastDrawnCount() const { return m_lastDrawn; }

    /// Id of the render overlay that draws this system (0: none yet); set by UiSetup.
    int OverlayId() const { return m_overlayId; }
    void SetOverlayId(int id) { m_overlayId = id; }

    void OnLateUpdate() override;

private:
    Engine& m_engine;
    int m_overlayId = 0;
    mutable int m_lastDrawn = 0;
};

} // namespace nudge
