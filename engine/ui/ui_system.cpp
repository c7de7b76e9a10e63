/*
 * Collects the draw items of the root canvases and paints them in list order, with an optional
 * pass beforehand. PrepareFrame keeps the list and picks the opaque item with the largest visible
 * area; Draw takes that list over and ends the cover on reaching that item. The frame number ties
 * the two together: a Draw with no PrepareFrame in the same frame collects its own list.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"

namespace nudge {

void UiSystem::OnLateUpdate() { Canvas::ForceUpdateCanvases(m_engine); }

namespace {
std::vector<UiDrawItem> CollectAll(const Engine& engine) {
    std::vector<UiDrawItem> all;
    for (Canvas* canvas : Canvas::RootCanvases(engine)) {
        std::vector<UiDrawItem> items = canvas->CollectDrawItems();
        all.insert(all.end(), items.begin(), items.end());
    }
    return all;
}
} // namespace

void UiSystem::PrepareFrame(UiPainter& painter) const {
    m_prepared = CollectAll(m_engine);
    m_havePrepared = true;
    m_preparedFrame = Time::FrameCount();
    // The list's size stands for "no cover", an index the loop in Draw never reaches.
    m_coverIndex = m_prepared.size();
    UiRect best;
    float bestRadius = 0.0f, bestArea = 0.0f;
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        const UiDrawItem& item = m_prepared[i];
        UiRect rect;
        float radius = 0.0f;
        if (!item.graphic->PaintsOpaque(item.tint, rect, radius)) continue;
        // Candidates compete by what clipping leaves: 500 x 400 clipped to 500 x 100 counts 50000
        // and loses to an unclipped 300 x 200 at 60000.
        UiRect seen = item.clipped ? rect.Intersect(item.clip) : rect;
        float area = seen.width * seen.height;
        if (area > bestArea) {
            bestArea = area;
            // The unclipped rectangle is kept because the rounded corners belong to it; the clip
            // goes to BeginCover separately.
            best = rect;
            bestRadius = radius;
            m_coverIndex = i;
        }
    }
    if (m_coverIndex == m_prepared.size()) return;
    const UiDrawItem& cover = m_prepared[m_coverIndex];
    painter.BeginCover(best, bestRadius, cover.clipped ? &cover.clip : nullptr);
}

void UiSystem::Draw(UiPainter& painter) const {
    m_lastDrawn = 0;
    std::vector<UiDrawItem> items;
    size_t coverIndex = 0;
    // The elements found for this frame's cover (none left from an earlier frame's).
    if (m_havePrepared && m_preparedFrame == Time::FrameCount()) {
        items.swap(m_prepared);
        coverIndex = m_coverIndex;
    } else {
        items = CollectAll(m_engine);
        coverIndex = items.size();
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        // The covering element paints over what was left undrawn under it.
        if (i == coverIndex) painter.EndCover();
        painter.SetClip(item.clipped ? &item.clip : nullptr);
        if (item.clipped && item.clip.IsEmpty()) continue;
        item.graphic->Draw(painter, item.tint);
        ++m_lastDrawn;
    }
    m_havePrepared = false;
    // Runs even after the loop has ended the cover, so painters must accept a repeated EndCover.
    painter.EndCover();
    painter.SetClip(nullptr);
    items.clear();
    m_prepared.swap(items); // keeps the capacity for the next frame
}

} // namespace nudge
