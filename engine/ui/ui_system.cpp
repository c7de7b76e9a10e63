#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"

namespace nudge {

void UiSystem::OnLateUpdate() { Canvas::ForceUpdateCanvases(m_engine); }

void UiSystem::Draw(UiPainter& painter) const {
    m_lastDrawn = 0;
    for (Canvas* canvas : Canvas::RootCanvases(m_engine)) {
        for (const UiDrawItem& item : canvas->CollectDrawItems()) {
            painter.SetClip(item.clipped ? &item.clip : nullptr);
            if (item.clipped && item.clip.IsEmpty()) continue;
            item.graphic->Draw(painter, item.tint);
            ++m_lastDrawn;
        }
    }
    painter.SetClip(nullptr);
}

} // namespace nudge
