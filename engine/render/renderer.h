#pragma once
// Base of every world drawable (sprites, lines, spline shapes, world text): its place in the draw
// order and how sprite masks affect it.

#include <cstdint>
#include <vector>

#include "engine/content/enum_table.h"
#include "engine/core/component.h"
#include "engine/render/rect_f.h"

namespace nudge {

class RenderDevice;
template <typename T>
class TypeBuilder;

/// How sprite masks cut a renderer.
enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };
NUDGE_ENUM_TABLE(MaskInteraction, {"None", MaskInteraction::None},
                 {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
                 {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask})

class Renderer : public Component {
public:
    Renderer();
    /// Content fields: sortingLayer, sortingOrder, maskInteraction.
    static void Describe(TypeBuilder<Renderer>& t);

    /// Coarse draw order: higher layers draw later (on top). Usual values 0..10.
    int sortingLayer = 0;
    /// Order within the layer: higher draws later. Ties keep creation order.
    int sortingOrder = 0;
    /// Masks hide this renderer outside (or inside) the active sprite masks.
    MaskInteraction maskInteraction = MaskInteraction::None;

    /// Sequence number given at construction (ties in the draw order).
    uint64_t CreationOrder() const { return m_creationOrder; }

    /// Draws itself; the device is in the camera's world space.
    virtual void Draw(RenderDevice& device) = 0;
    /// Screen-space rectangle that holds everything Draw paints (used to cut masked renderers);
    /// empty when nothing is drawn.
    virtual RectF ScreenBounds(RenderDevice& device) = 0;
    /// Masks are collected separately and never drawn as ordinary renderers.
    virtual bool IsMask() const { return false; }

protected:
    /// Screen rectangle around world points (seen through the device's view), grown by margin
    /// pixels on every side; empty for no points.
    static RectF ScreenBoxOf(const RenderDevice& device, const std::vector<Vec2>& worldPoints, float margin);

private:
    uint64_t m_creationOrder;
};

} // namespace nudge
