#pragma once
// The interface's frame work: brings the layouts of every active canvas up to date after the late
// updates, and draws all canvases in order through a painter (the renderer's overlay calls Draw).

#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/ui/canvas.h"

namespace nudge {

class Engine;
class UiPainter;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : m_engine(engine) {}

    /// Before anything of the frame is drawn: finds the largest element that paints opaque and
    /// tells the painter it will cover its part of the screen (BeginCover); Draw then ends the
    /// cover just before that element. The elements found are the ones the next Draw draws.
    void PrepareFrame(UiPainter& painter) const;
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
    /// The elements PrepareFrame found for the Draw that follows it, and the covering one's index.
    mutable std::vector<UiDrawItem> m_prepared;
    mutable bool m_havePrepared = false;
    mutable uint64_t m_preparedFrame = 0;
    mutable size_t m_coverIndex = 0;
};

} // namespace nudge
