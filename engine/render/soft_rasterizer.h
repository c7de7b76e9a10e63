#pragma once
// Anti-aliased polygon filling straight into an RGBA32 surface, for the software renderer: exact
// pixel coverage from signed-area accumulation (nonzero winding, overlaps merge), one pass per row,
// no triangles. Much faster than SDL's per-triangle software geometry and smoother at the edges.

#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

namespace nudge {

class SoftRasterizer {
public:
    /// Limits drawing to the pixel rectangle [x0, x1) x [y0, y1).
    struct Clip {
        int x0, y0, x1, y1;
    };

    /// Fills the union of the closed contours (screen pixels) with a colour over dst (RGBA32),
    /// blending with straight alpha. Contours of any winding; overlapping contours do not add up.
    static void Fill(SDL_Surface* dst, Clip clip, const std::vector<std::vector<Vec2>>& contours, Color color);
    /// One contour.
    static void Fill(SDL_Surface* dst, Clip clip, const std::vector<Vec2>& contour, Color color);
    /// Fills one contour with a picture (texels: RGBA32, straight alpha) stretched over the screen
    /// rect (destX, destY, destW, destH), nearest texel per pixel, multiplied by tint.
    static void FillTextured(SDL_Surface* dst, Clip clip, const std::vector<Vec2>& contour, const SDL_Surface* texels,
                             float destX, float destY, float destW, float destH, Color tint);
    /// Fills the pixel rectangle [x0, x1) x [y0, y1) with a colour over dst, blended as Fill does;
    /// an opaque colour is written straight.
    static void FillRect(SDL_Surface* dst, Clip clip, int x0, int y0, int x1, int y1, Color color);
    /// A polyline stroke of per-point half widths (mitred joints), as the union of one quad per segment.
    static void Stroke(SDL_Surface* dst, Clip clip, const std::vector<Vec2>& points,
                       const std::vector<float>& halfWidths, bool closed, Color color);
};

} // namespace nudge
