#pragma once
// Polygon helpers for drawing: triangulation of simple polygons (ear clipping), outward normals
// for feathered edges, and polyline strips.

#include <vector>

#include "engine/core/math.h"

namespace nudge {

class Tessellator {
public:
    /// Twice the signed area (positive when counter-clockwise in a y-up frame).
    static float SignedArea2(const std::vector<Vec2>& pts);
    static bool IsConvex(const std::vector<Vec2>& pts);
    /// Triangle indices covering a simple polygon of either winding. Degenerate or
    /// self-intersecting input still gives triangles (a fan for what cannot be clipped).
    static void Triangulate(const std::vector<Vec2>& pts, std::vector<int>& indices);
    /// Per-vertex offset directions pointing out of a closed polygon, scaled so that edges move
    /// by one unit (miters clamped to 'miterLimit' units).
    static void OutwardOffsets(const std::vector<Vec2>& pts, std::vector<Vec2>& offsets, float miterLimit = 2.0f);
    /// Per-vertex left-side offsets of a polyline of unit half-width (mitred, clamped).
    static void StrokeOffsets(const std::vector<Vec2>& pts, bool closed, std::vector<Vec2>& offsets,
                              float miterLimit = 2.0f);
    /// True when segments ab and cd cross (touching at shared end points does not count).
    static bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
    /// True when any two non-neighbouring edges of the closed polygon cross.
    static bool SelfIntersects(const std::vector<Vec2>& pts);
    /// Removes consecutive points closer than eps (and a closing duplicate).
    static void RemoveDuplicates(std::vector<Vec2>& pts, float eps);
};

} // namespace nudge
