#pragma once
// Low-level 2D drawing over an SDL renderer: anti-aliased polygons and lines, textures, text lines
// and clip rects, in screen space (logical pixels, y down) or in world space through a camera view.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect_f.h"
#include "engine/render/soft_rasterizer.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace nudge {

class FontCache;
class SpriteBlitter;
class TextureCache;

/// Mirror flags for textured draws.
enum class FlipMode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

/// A world-space view: what a camera sees. Screen = logical pixels of the device.
struct WorldView {
    Vec2 center;                   ///< world point at the centre of the screen
    float orthographicSize = 5.0f; ///< half the visible height in world units
};

class RenderDevice {
public:
    /// Draws through an existing renderer (a window's). The device does not own it.
    /// logicalWidth x logicalHeight is the drawing area in logical pixels (usually 540 x 960).
    RenderDevice(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// A device that owns an offscreen RGBA surface and SDL's software renderer (headless runs and
    /// tests: pixel output is reproducible). Returns nullptr (and logs) on failure.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);

    SDL_Renderer* Sdl() const { return m_renderer; }
    /// Drawing area in logical pixels.
    int Width() const { return m_width; }
    /// A window device follows the window's logical screen (offscreen devices keep their surface's size).
    void SetLogicalSize(int width, int height);
    int Height() const { return m_height; }
    /// The offscreen target (CreateOffscreen only; nullptr for a window device).
    SDL_Surface* Surface() const { return m_surface; }
    /// Offscreen devices: until EndLayer, shapes and sprites are drawn into layer (an RGBA32
    /// surface of the device's size) instead of the screen; draws that only SDL can do are skipped.
    /// False (nothing changes) on a window device, with a render target set, or inside a layer.
    bool BeginLayer(SDL_Surface* layer);
    /// Ends the layer; false when a draw was skipped (the layer is then incomplete).
    bool EndLayer();
    /// The offscreen surface with all pending drawing done, for writing pixels straight into it;
    /// nullptr for a window device, inside a layer or with a render target set.
    SDL_Surface* DirectSurface();
    TextureCache& Textures() { return *m_textures; }
    FontCache& Fonts() { return *m_fonts; }

    // --- frame ---------------------------------------------------------------------------
    /// Fills the whole drawing area (ignores clips and the drawing space).
    void Clear(Color color);
    /// Reads the drawing area as a new RGBA32 surface (caller frees it with SDL_FreeSurface).
    SDL_Surface* ReadPixels() const;
    /// Writes the current drawing area to a PNG file; false (and an error log) on failure.
    bool SavePng(const std::string& file) const;

    /// Output pixels per logical pixel (2 on a high-DPI window at twice the size; 1 offscreen).
    /// Text is rasterised at this resolution so it stays sharp when the picture is scaled up.
    void SetPixelScale(float scale);
    float PixelScale() const { return m_pixelScale; }
    /// Changes whenever text measured through this device could measure differently (another
    /// device, another pixel scale); never 0.
    uint64_t MeasureStamp() const { return m_measureStamp; }

    // --- drawing space -------------------------------------------------------------------
    /// Coordinates are logical pixels from the top-left, y down (the default).
    void SetScreenSpace();
    /// Coordinates are world units seen through the view, y up; lengths scale with the view.
    void SetWorldSpace(const WorldView& view);
    bool InWorldSpace() const { return m_world; }
    const WorldView& View() const { return m_view; }
    /// Screen pixels per world unit of the current world view (1 in screen space).
    float PixelsPerUnit() const { return m_world ? m_ppu : 1.0f; }
    /// A point of the current space in screen pixels, and back.
    Vec2 ToScreen(Vec2 p) const;
    Vec2 FromScreen(Vec2 screen) const;
    /// World point to screen pixels and back for any view (no state change).
    Vec2 WorldToScreen(const WorldView& view, Vec2 world) const;
    Vec2 ScreenToWorld(const WorldView& view, Vec2 screen) const;

    // --- shapes (current space; edges feathered by about one pixel) ------------------------
    /// Fills a simple polygon (convex or concave, either winding). Self-intersecting outlines
    /// fill only partly.
    void FillPolygon(const std::vector<Vec2>& points, Color color);
    /// Fills a convex polygon with one colour per vertex (gradients).
    void FillConvexGradient(const std::vector<Vec2>& points, const std::vector<Color>& colors);
    /// Axis-aligned rectangle; in world space r.y is the bottom edge. Not feathered when
    /// pixel-aligned in screen space.
    void FillRect(RectF r, Color color);
    /// Rectangle with circular corners of the given radius (clamped to half the short side).
    void FillRoundedRect(RectF r, float radius, Color color);
    void FillCircle(Vec2 center, float radius, Color color);
    /// A polyline of the given width (mitred joints, butt ends); closed joins the last to the first.
    void DrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false);
    /// A polyline whose width changes per point (widths.size() == points.size()).
    void DrawPolyline(const std::vector<Vec2>& points, const std::vector<float>& widths, Color color, bool closed);
    /// Outline of a rectangle, width inside the rect.
    void DrawRectOutline(RectF r, float width, Color color);

    // --- textures (smooth when scaled or rotated) -------------------------------------------
    /// Draws the whole texture with its pivot at position; size in current units; rotation in
    /// degrees counter-clockwise in world space (clockwise on screen in screen space, as y is down).
    /// pivot is normalised in the image, (0,0) its top-left. tint multiplies the texels.
    void DrawTexture(const Texture& texture, Vec2 position, Vec2 size, float rotationDegrees = 0.0f,
                     Color tint = Color{}, FlipMode flip = FlipMode::None, Vec2 pivot = {0.5f, 0.5f});
    /// Draws a part of the texture (src in texels) into a screen-space rect (no rotation).
    void DrawTextureRect(const Texture& texture, RectF src, RectF dest, Color tint = Color{});
    /// Screen-space convenience: the whole texture stretched over dest.
    void DrawTexture(const Texture& texture, RectF dest, Color tint = Color{});
    /// Triangles with texture coordinates (u,v in [0,1]); nearest-neighbour sampled. For strips.
    void DrawTexturedTriangles(const Texture& texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                               const std::vector<int>& indices, Color tint);

    /// Screen space: the texture stretched over dest, shown only inside the polygon (screen pixels,
    /// a fan around its first point); partly filled images. tint multiplies the texels.
    void DrawTexturePolygon(const Texture& texture, RectF dest, const std::vector<Vec2>& screenPoints, Color tint);

    // --- text (one line, no wrapping; the UI breaks lines) ---------------------------------
    /// Width and height of the line box (height = the font's line height) in current units.
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style);
    TextMetrics Metrics(const TextStyle& style);
    /// Draws one line; anchor is normalised in the line box: (0,0) puts the box's top-left at
    /// position, (0.5,0.5) centres it. rotation as in DrawTexture.
    void DrawTextLine(std::string_view utf8, Vec2 position, const TextStyle& style, Vec2 anchor = {0.0f, 0.0f},
                      float rotationDegrees = 0.0f);

    // --- clipping (screen-space rects, nested clips intersect) ------------------------------
    void PushClip(RectF screenRect);
    void PopClip();
    /// The current clip in screen pixels (the whole area when none is pushed).
    RectF CurrentClip() const;
    /// Drops every pushed clip.
    void ResetClips();
    int ClipDepth() const { return int(m_clips.size()); }

    /// Screen-space polygon fill (points already in pixels); the points are cleaned in place.
    void FillScreenPolygon(std::vector<Vec2>& screenPoints, Color color);

    // --- covers (offscreen devices) ----------------------------------------------------------
    /// Promises that the screen pixels [x0, x1) x [y0, y1) are painted opaque later in this frame,
    /// over everything drawn until EndCover: until then drawing may leave those pixels as they are
    /// (the finished picture is the same, the hidden part costs nothing). Kept by Clear; ignored
    /// by window devices and inside layers.
    void BeginCover(SoftRasterizer::Clip pixels);
    void EndCover() { m_covered = false; }
    bool Covered() const { return m_covered; }
    /// Off: BeginCover is ignored and everything is drawn (pictures to compare against).
    void AllowCovers(bool on) { m_coversAllowed = on; }
    /// Covers that took effect so far.
    int CoversBegun() const { return m_coversBegun; }

    // --- counters (reset by Clear) ---------------------------------------------------------
    int DrawCallCount() const { return m_drawCalls; }
    /// Bytes of resampled sprite images kept for the software path.
    size_t CachedSpriteBytes() const;

private:
    /// The surface direct drawing goes to: the open layer, else the offscreen surface.
    SDL_Surface* DrawTarget() const { return m_layer ? m_layer : m_surface; }
    /// True (and the layer marked incomplete) when a layer is open: SDL can't draw into it.
    bool RefusedByLayer();
    void ApplyClip();
    /// True (and the clip in pixels) when shapes are rasterised straight into the offscreen surface.
    bool DrawsDirectly(SoftRasterizer::Clip& clip);
    float ToScreenLength(float len) const { return m_world ? len * m_ppu : len; }
    /// True when the cover applies to the current target and hides all of [x0, x1) x [y0, y1).
    bool HiddenByCover(float x0, float y0, float x1, float y1) const;
    /// The parts of clip the cover leaves visible (up to four, in out); the count.
    int UncoveredParts(SoftRasterizer::Clip clip, SoftRasterizer::Clip out[4]) const;
    /// True when the cover applies to what is drawn now and meets clip.
    bool CoverMeets(SoftRasterizer::Clip clip) const;
    /// Calls draw(part) for each part of clip the cover leaves visible (clip itself when the
    /// cover does not meet it); for draws whose every pixel depends on nothing but itself.
    template <class Draw>
    void DrawUncovered(SoftRasterizer::Clip clip, Draw&& draw);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr; // owned by offscreen devices
    bool m_ownsRenderer = false;
    int m_width;
    int m_height;
    bool m_world = false;
    WorldView m_view;
    float m_ppu = 1.0f;
    float m_pixelScale = 1.0f;
    uint64_t m_measureStamp = 0;
    std::vector<RectF> m_clips;
    bool m_clipEmpty = false;
    std::vector<SDL_Vertex> m_vertices; // scratch buffer for geometry
    std::vector<Vec2> m_outline;        // scratch: outlines of rounded rects and circles
    std::vector<Vec2> m_screenPoints;   // scratch: a polygon in screen pixels
    std::shared_ptr<int> m_alive;       // expires with the renderer (textures watch it)
    int m_drawCalls = 0;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<FontCache> m_fonts;
    std::unique_ptr<SpriteBlitter> m_blitter;
    SDL_Surface* m_layer = nullptr; // not owned; see BeginLayer
    bool m_layerMissed = false;
    bool m_covered = false;
    bool m_coversAllowed = true;
    int m_coversBegun = 0;
    SoftRasterizer::Clip m_cover{0, 0, 0, 0};
};

} // namespace nudge
