/*
 * Draws shapes, pictures and text given in screen or world space, by one of two routes. A device
 * with its own surface has most draws written straight into memory by the rasterizer and the
 * blitter; the others, and those aimed at a render target, go through SDL. SDL queues its
 * commands, so the queue is flushed before each switch to direct writing, which keeps the draws in
 * order. The clip stack, the active layer and the cover are shared state that limits or redirects
 * later draws. Clear marks the start of a frame, and the drawing space must be set before anything
 * is drawn in it.
 */
#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/soft_rasterizer.h"
#include "engine/render/sprite_blitter.h"
#include "engine/render/tessellator.h"
#include "engine/render/texture_cache.h"

namespace nudge {

namespace {

// Width of the alpha ring added outside filled shapes, in screen pixels.
constexpr float kFeather = 1.0f;

// Values are clamped to 0..1 and rounded: 0.5 becomes 128. alphaScale lets thin lines fade without
// changing their colour.
SDL_Color ToSdl(Color c, float alphaScale = 1.0f) {
    auto ch = [](float v) { return Uint8(std::lround(math::Clamp01(v) * 255.0f)); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a * alphaScale)};
}

// Source of measure stamps: every device and every pixel scale change takes a new one.
uint64_t g_lastMeasureStamp = 0;

// Segments of a full circle: screen radius 21 gives 19, radius 5 is raised to 10 and radius 200 is
// held at 96.
int CircleSegments(float screenRadius) { return math::Clamp(int(std::ceil(screenRadius * 0.9f)), 10, 96); }

// Both ends are included, so segs = 4 adds 5 points. segs must not be 0, as it divides the angle.
void AppendArc(std::vector<Vec2>& out, Vec2 c, float r, float a0, float a1, int segs) {
    for (int i = 0; i <= segs; ++i) {
        float a = a0 + (a1 - a0) * float(i) / float(segs);
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
}

} // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
    : m_renderer(renderer), m_width(logicalWidth), m_height(logicalHeight) {
    m_alive = std::make_shared<int>(0);
    m_measureStamp = ++g_lastMeasureStamp;
    Texture::SetRendererToken(renderer, m_alive);
    // Blending is the resting state of the renderer: code that turns it off for a fill turns it
    // back on afterwards.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_textures = std::make_unique<TextureCache>(renderer);
    m_fonts = std::make_unique<FontCache>(renderer);
    m_blitter = std::make_unique<SpriteBlitter>();
}

// The order matters: the caches go while their renderer still exists, because SDL_DestroyRenderer
// frees its textures, and the surface goes last because the software renderer draws into it. A
// renderer passed in by the caller is left alone.
RenderDevice::~RenderDevice() {
    m_fonts.reset();
    m_textures.reset();
    if (m_ownsRenderer && m_renderer) SDL_DestroyRenderer(m_renderer);
    Texture::SetRendererToken(m_renderer, {});
    m_alive.reset();
    if (m_surface) SDL_FreeSurface(m_surface);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("offscreen surface failed: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer draws into this same surface, which is what lets direct writes and SDL
    // commands build one picture.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("software renderer failed: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor merely borrows the renderer; the two assignments below hand it and the
    // surface over to the device. Until then this function has to free them on failure.
    auto device = std::make_unique<RenderDevice>(renderer, width, height);
    device->m_surface = surface;
    device->m_ownsRenderer = true;
    return device;
}

// An offscreen device keeps its size, as it must match its surface. After a change, SetWorldSpace
// has to run again, because it derives m_ppu from the height.
void RenderDevice::SetLogicalSize(int width, int height) {
    if (m_surface || width < 1 || height < 1) return;
    m_width = width;
    m_height = height;
}

// --- frame -----------------------------------------------------------------------------------

void RenderDevice::Clear(Color color) {
    // A clear meant for the screen can't go into a layer; the refusal is reported by EndLayer.
    if (RefusedByLayer()) return;
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_Color c = ToSdl(color);
    // What a cover hides is painted over later: only the rest is cleared.
    SoftRasterizer::Clip parts[4];
    int n = UncoveredParts({0, 0, m_width, m_height}, parts);
    if (SDL_Surface* target = DirectSurface()) {
        // Written straight: SDL's software fill is several times slower than the memory allows.
        const Uint8 bytes[4] = {c.r, c.g, c.b, c.a};
        Uint32 value;
        // Copying the bytes in R, G, B, A order gives the RGBA32 layout on little- and big-endian
        // machines alike.
        std::memcpy(&value, bytes, 4);
        for (int i = 0; i < n; ++i) {
            const SoftRasterizer::Clip& p = parts[i];
            for (int y = std::max(p.y0, 0); y < std::min(p.y1, target->h); ++y) {
                Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
                std::fill(row + std::max(p.x0, 0), row + std::min(p.x1, target->w), value);
            }
        }
    } else {
        // Without this a translucent clear colour would blend with the last frame instead of
        // replacing it.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_Rect rects[4];
        for (int i = 0; i < n; ++i)
            rects[i] = {parts[i].x0, parts[i].y0, parts[i].x1 - parts[i].x0, parts[i].y1 - parts[i].y0};
        SDL_RenderFillRects(m_renderer, rects, n);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
    m_drawCalls = 0;
    // The clear doubles as the frame boundary for the three caches, so it should run once per
    // frame.
    m_fonts->EndFrame();
    m_blitter->EndFrame();
    m_textures->EndFrame();
}

size_t RenderDevice::CachedSpriteBytes() const { return m_blitter->CachedBytes(); }

// Returns a new RGBA32 copy of the frame, or null on failure; the caller frees it. The flush makes
// queued draws part of the picture.
SDL_Surface* RenderDevice::ReadPixels() const {
    SDL_RenderFlush(m_renderer);
    int w = 0, h = 0;
    if (m_surface) {
        w = m_surface->w;
        h = m_surface->h;
    } else {
        SDL_Rect vp;
        SDL_RenderGetViewport(m_renderer, &vp);
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetScale(m_renderer, &sx, &sy);
        // The viewport is in logical units: 640x360 at a scale of 2 is read as 1280x720 pixels.
        w = int(std::lround(vp.w * sx));
        h = int(std::lround(vp.h * sy));
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (m_surface) {
        SDL_Surface* src = m_surface;
        // The copy must keep alpha as drawn, not blend it.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, nullptr, out, nullptr);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    } else if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        Log::Error(std::string("reading the frame failed: ") + SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

// False when the frame can't be read or the file can't be written; the copy is freed in both
// outcomes of the write.
bool RenderDevice::SavePng(const std::string& file) const {
    SDL_Surface* s = ReadPixels();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) Log::Error("screenshot '" + file + "' could not be written: " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// --- drawing space ---------------------------------------------------------------------------

void RenderDevice::SetPixelScale(float scale) {
    // A scale of 0.1 or less, or NaN, counts as 1, so text sizes are never divided by zero.
    float s = scale > 0.1f ? scale : 1.0f;
    // Returning here keeps the old stamp, so setting the same scale each frame doesn't make
    // earlier measurements look out of date.
    if (s == m_pixelScale) return;
    m_pixelScale = s;
    m_measureStamp = ++g_lastMeasureStamp;
}

void RenderDevice::SetScreenSpace() { m_world = false; }

void RenderDevice::SetWorldSpace(const WorldView& view) {
    m_world = true;
    m_view = view;
    // orthographicSize is half the visible height: 720 pixels at size 5 give 720 / 10 = 72 pixels
    // per unit. The lower limit prevents a division by zero.
    float size = std::max(view.orthographicSize, 0.001f);
    m_view.orthographicSize = size;
    m_ppu = float(m_height) / (2.0f * size);
}

// Works for the view passed in, whatever space the device is in. At 1280x720 with size 5 and the
// centre at the origin, (1, 1) lands on (712, 288); y is subtracted because screen y runs down.
Vec2 RenderDevice::WorldToScreen(const WorldView& view, Vec2 w) const {
    float ppu = float(m_height) / (2.0f * std::max(view.orthographicSize, 0.001f));
    return {(w.x - view.center.x) * ppu + float(m_width) * 0.5f, float(m_height) * 0.5f - (w.y - view.center.y) * ppu};
}

// The inverse of WorldToScreen, with the same lower limit on the size: (712, 288) leads back to
// (1, 1).
Vec2 RenderDevice::ScreenToWorld(const WorldView& view, Vec2 s) const {
    float ppu = float(m_height) / (2.0f * std::max(view.orthographicSize, 0.001f));
    return {(s.x - float(m_width) * 0.5f) / ppu + view.center.x, (float(m_height) * 0.5f - s.y) / ppu + view.center.y};
}

// The same mapping as WorldToScreen, but with the scale SetWorldSpace stored. Screen-space points
// pass through unchanged.
Vec2 RenderDevice::ToScreen(Vec2 p) const {
    if (!m_world) return p;
    return {(p.x - m_view.center.x) * m_ppu + float(m_width) * 0.5f,
            float(m_height) * 0.5f - (p.y - m_view.center.y) * m_ppu};
}

Vec2 RenderDevice::FromScreen(Vec2 s) const { return m_world ? ScreenToWorld(m_view, s) : s; }

// --- shapes ----------------------------------------------------------------------------------

bool RenderDevice::BeginLayer(SDL_Surface* layer) {
    // Layers don't nest, and a layer has the size of the surface, so screen positions and clips
    // hold in it unchanged.
    if (m_layer || !layer || !m_surface || layer->w != m_surface->w || layer->h != m_surface->h) return false;
    if (SDL_GetRenderTarget(m_renderer) != nullptr) return false;
    // Draws queued so far belong to the surface and must reach it before the redirection starts.
    SDL_RenderFlush(m_renderer);
    m_layer = layer;
    m_layerMissed = false;
    return true;
}

// Ends the redirection even when a draw was refused. The caller must check the result: false means
// the layer's picture is incomplete.
bool RenderDevice::EndLayer() {
    m_layer = nullptr;
    return !m_layerMissed;
}

// Gives the surface for writing by hand, or null while a layer or a render target is active. The
// flush puts all earlier SDL draws under what the caller writes.
SDL_Surface* RenderDevice::DirectSurface() {
    if (!m_surface || m_layer || SDL_GetRenderTarget(m_renderer) != nullptr) return nullptr;
    SDL_RenderFlush(m_renderer);
    return m_surface;
}

// Asking has an effect: with a layer active it marks the layer as incomplete. Call it just before
// a draw that needs SDL, once no direct route is left.
bool RenderDevice::RefusedByLayer() {
    if (!m_layer) return false;
    m_layerMissed = true;
    return true;
}

// True when the caller should write pixels itself, with clip set to the box it may touch. An
// active layer doesn't prevent this; it is how draws get into layers.
bool RenderDevice::DrawsDirectly(SoftRasterizer::Clip& clip) {
    // Only an offscreen surface drawn straight (not into a mask target) is written directly.
    if (!m_surface || SDL_GetRenderTarget(m_renderer) != nullptr) return false;
    SDL_RenderFlush(m_renderer);
    RectF c = CurrentClip();
    // Rounded outwards as in ApplyClip, so both routes cut at the same pixels.
    clip = {int(std::floor(c.x)), int(std::floor(c.y)), int(std::ceil(c.Right())), int(std::ceil(c.Bottom()))};
    return true;
}

// --- covers ----------------------------------------------------------------------------------

void RenderDevice::BeginCover(SoftRasterizer::Clip pixels) {
    m_cover = pixels;
    // An empty rectangle, or a device without its own surface, turns the cover off. The count goes
    // up for covers that take effect.
    m_covered = m_coversAllowed && m_surface && pixels.x1 > pixels.x0 && pixels.y1 > pixels.y0;
    if (m_covered) ++m_coversBegun;
}

// Both boxes exclude their right and bottom edges, so boxes that just touch don't meet, and
// neither does an empty one. The cover is ignored inside a layer.
bool RenderDevice::CoverMeets(SoftRasterizer::Clip c) const {
    return m_covered && !m_layer && c.x0 < m_cover.x1 && m_cover.x0 < c.x1 && c.y0 < m_cover.y1 && m_cover.y0 < c.y1 &&
           c.x0 < c.x1 && c.y0 < c.y1;
}

// True when the box lies wholly inside the cover; sharing an edge still counts as inside.
bool RenderDevice::HiddenByCover(float x0, float y0, float x1, float y1) const {
    return m_covered && !m_layer && x0 >= float(m_cover.x0) && y0 >= float(m_cover.y0) && x1 <= float(m_cover.x1) &&
           y1 <= float(m_cover.y1);
}

// Splits the clip into up to four boxes around the cover and returns their number, 0 when nothing
// is left. For a clip of 0..100 both ways and a cover of 20..60 x 30..50: above is rows 0..30,
// left is 0..20 and right 60..100 on rows 30..50, below is rows 50..100.
int RenderDevice::UncoveredParts(SoftRasterizer::Clip c, SoftRasterizer::Clip out[4]) const {
    if (!CoverMeets(c)) {
        out[0] = c;
        return c.x0 < c.x1 && c.y0 < c.y1 ? 1 : 0;
    }
    const SoftRasterizer::Clip& k = m_cover;
    int n = 0;
    auto add = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) out[n++] = {x0, y0, x1, y1};
    };
    // The rows shared by the clip and the cover. Holding left and right to them keeps the boxes
    // from overlapping, so a translucent colour isn't blended twice.
    const int y0 = std::max(c.y0, k.y0), y1 = std::min(c.y1, k.y1);
    add(c.x0, c.y0, c.x1, std::min(c.y1, k.y0)); // above
    add(c.x0, y0, std::min(c.x1, k.x0), y1);     // left
    add(std::max(c.x0, k.x1), y0, c.x1, y1);     // right
    add(c.x0, std::max(c.y0, k.y1), c.x1, c.y1); // below
    return n;
}

// Calls draw once for each uncovered box, and not at all when the cover hides the whole clip.
template <class Draw>
void RenderDevice::DrawUncovered(SoftRasterizer::Clip clip, Draw&& draw) {
    SoftRasterizer::Clip parts[4];
    int n = UncoveredParts(clip, parts);
    for (int i = 0; i < n; ++i) draw(parts[i]);
}

namespace {
// The pixels a fill of the points may write: [x0, x1) x [y0, y1) (the rasterizer's box, one pixel wider).
struct PixelBox {
    // Starts inside out, so the first point sets all four sides.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
};
PixelBox BoxOf(const std::vector<Vec2>& pts) {
    PixelBox b;
    for (Vec2 p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    // Points from x 10.3 to 20.6 give x0 = 9 and x1 = 23. The end is excluded, which is why it
    // grows by 2 and the start by 1.
    b.x0 = std::floor(b.x0) - 1.0f;
    b.y0 = std::floor(b.y0) - 1.0f;
    b.x1 = std::ceil(b.x1) + 2.0f;
    b.y1 = std::ceil(b.y1) + 2.0f;
    return b;
}
} // namespace

// Takes screen points and edits the list in place, so callers pass a buffer they can spare. The
// direct route leaves the edges to the rasterizer; the SDL route adds a ring that fades them.
void RenderDevice::FillScreenPolygon(std::vector<Vec2>& pts, Color color) {
    Tessellator::RemoveDuplicates(pts, 0.01f);
    size_t n = pts.size();
    if (n < 3 || color.a <= 0.0f || m_clipEmpty) return;
    SoftRasterizer::Clip clip;
    if (DrawsDirectly(clip)) {
        PixelBox b = BoxOf(pts);
        // A hidden polygon is skipped but still counted as a draw. A partly hidden one is drawn
        // whole, as the cover is painted over it later.
        if (!HiddenByCover(b.x0, b.y0, b.x1, b.y1)) SoftRasterizer::Fill(DrawTarget(), clip, pts, color);
        ++m_drawCalls;
        return;
    }
    std::vector<int> idx;
    Tessellator::Triangulate(pts, idx);
    std::vector<Vec2> offsets;
    Tessellator::OutwardOffsets(pts, offsets);

    // The ring keeps the colour and drops its alpha to 0, so the edge fades without a dark rim.
    SDL_Color inner = ToSdl(color), outer = inner;
    outer.a = 0;
    m_vertices.clear();
    m_vertices.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) m_vertices.push_back(SDL_Vertex{{pts[i].x, pts[i].y}, inner, {0, 0}});
    for (size_t i = 0; i < n; ++i) {
        Vec2 o = pts[i] + offsets[i] * kFeather;
        m_vertices.push_back(SDL_Vertex{{o.x, o.y}, outer, {0, 0}});
    }
    int ni = int(n);
    for (int i = 0; i < ni; ++i) {
        int j = (i + 1) % ni;
        // Two triangles per edge, with inner points at 0..n-1 and ring points at n..2n-1. For n =
        // 4 the last edge, i = 3, wraps to j = 0 and gives 3, 0, 4 and 3, 4, 7.
        int q[6] = {i, j, ni + j, i, ni + j, ni + i};
        idx.insert(idx.end(), q, q + 6);
    }
    if (RefusedByLayer()) return;
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), int(m_vertices.size()), idx.data(), int(idx.size()));
    ++m_drawCalls;
}

void RenderDevice::FillPolygon(const std::vector<Vec2>& points, Color color) {
    // A buffer kept between calls. The converted copy also shields the caller's points from the
    // edits FillScreenPolygon makes.
    std::vector<Vec2>& pts = m_screenPoints;
    pts.clear();
    for (Vec2 p : points) pts.push_back(ToScreen(p));
    FillScreenPolygon(pts, color);
}

// Needs one colour per point, else nothing is drawn. There is no direct route, so this goes
// through SDL and is refused while a layer is active.
void RenderDevice::FillConvexGradient(const std::vector<Vec2>& points, const std::vector<Color>& colors) {
    size_t n = points.size();
    if (n < 3 || colors.size() != n || m_clipEmpty) return;
    std::vector<Vec2> pts;
    for (Vec2 p : points) pts.push_back(ToScreen(p));
    std::vector<Vec2> offsets;
    Tessellator::OutwardOffsets(pts, offsets);
    m_vertices.clear();
    for (size_t i = 0; i < n; ++i) m_vertices.push_back(SDL_Vertex{{pts[i].x, pts[i].y}, ToSdl(colors[i]), {0, 0}});
    for (size_t i = 0; i < n; ++i) {
        Vec2 o = pts[i] + offsets[i] * kFeather;
        SDL_Color c = ToSdl(colors[i]);
        c.a = 0;
        m_vertices.push_back(SDL_Vertex{{o.x, o.y}, c, {0, 0}});
    }
    std::vector<int> idx;
    int ni = int(n);
    // A fan around point 0, which is why the shape must be convex: five points give 0 1 2, 0 2 3
    // and 0 3 4.
    for (int i = 1; i + 1 < ni; ++i) idx.insert(idx.end(), {0, i, i + 1});
    for (int i = 0; i < ni; ++i) {
        int j = (i + 1) % ni;
        idx.insert(idx.end(), {i, j, ni + j, i, ni + j, ni + i});
    }
    if (RefusedByLayer()) return;
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), int(m_vertices.size()), idx.data(), int(idx.size()));
    ++m_drawCalls;
}

void RenderDevice::FillRect(RectF r, Color color) {
    if (r.Empty() || color.a <= 0.0f || m_clipEmpty) return;
    // A screen rectangle on whole pixels needs no soft edge and is filled as it is. Fractional and
    // world-space ones go to FillPolygon at the end.
    if (!m_world && r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
        r.h == std::floor(r.h)) {
        SoftRasterizer::Clip clip;
        if (DrawsDirectly(clip)) {
            // Converting a float beyond the range of int is undefined, so huge rectangles are
            // limited first.
            auto whole = [](float v) { return int(math::Clamp(v, -1e9f, 1e9f)); };
            const int x0 = whole(r.x), y0 = whole(r.y), x1 = whole(r.x + r.w), y1 = whole(r.y + r.h);
            // Large background fills gain from this: the pixels under the cover are never written.
            DrawUncovered(clip, [&](SoftRasterizer::Clip part) {
                SoftRasterizer::FillRect(DrawTarget(), part, x0, y0, x1, y1, color);
            });
            ++m_drawCalls;
            return;
        }
        if (RefusedByLayer()) return;
        SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect fr{r.x, r.y, r.w, r.h};
        SDL_RenderFillRectF(m_renderer, &fr);
        ++m_drawCalls;
        return;
    }
    FillPolygon({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, color);
}

void RenderDevice::FillRoundedRect(RectF r, float radius, Color color) {
    if (r.Empty()) return;
    // A radius is at most half the shorter side: 30 on a 100x20 box becomes 10, which makes the
    // short ends half circles.
    radius = math::Clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius <= 0.0f) return FillRect(r, color);
    // A quarter of a circle's segments per corner: screen radius 41 gives 37 / 4 = 9.
    int segs = std::max(2, CircleSegments(ToScreenLength(radius)) / 4);
    // Must not be m_screenPoints, which FillPolygon clears while it still reads the points passed
    // in.
    std::vector<Vec2>& pts = m_outline;
    pts.clear();
    float l = r.x + radius, rr = r.Right() - radius, t = r.y + radius, b = r.Bottom() - radius;
    // The corners follow one another around the box, so joining the end of one arc to the start of
    // the next makes the straight sides.
    AppendArc(pts, {rr, t}, radius, -kPi * 0.5f, 0.0f, segs);
    AppendArc(pts, {rr, b}, radius, 0.0f, kPi * 0.5f, segs);
    AppendArc(pts, {l, b}, radius, kPi * 0.5f, kPi, segs);
    AppendArc(pts, {l, t}, radius, kPi, kPi * 1.5f, segs);
    FillPolygon(pts, color);
}

void RenderDevice::FillCircle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f) return;
    int segs = CircleSegments(ToScreenLength(radius));
    std::vector<Vec2>& pts = m_outline;
    pts.clear();
    // Stops one step short of the full turn, as the polygon closes itself and the first point must
    // not come twice.
    for (int i = 0; i < segs; ++i) {
        float a = 2.0f * kPi * float(i) / float(segs);
        pts.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
    FillPolygon(pts, color);
}

void RenderDevice::DrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
    DrawPolyline(points, std::vector<float>(points.size(), width), color, closed);
}

// Draws a line whose width varies from point to point, so widths needs one entry per point. Points
// are converted and thinned out first, then the line is stroked directly or built as a strip for
// SDL.
void RenderDevice::DrawPolyline(const std::vector<Vec2>& points, const std::vector<float>& widths, Color color,
                                bool closed) {
    if (points.size() < 2 || widths.size() != points.size() || color.a <= 0.0f || m_clipEmpty) return;
    std::vector<Vec2> pts;
    std::vector<float> half;
    pts.reserve(points.size());
    half.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = ToScreen(points[i]);
        // Points that nearly coincide give no direction for the stroke. The width is skipped along
        // with the point, which keeps pts and half in step.
        if (!pts.empty() && Vec2::Distance(pts.back(), p) <= 0.01f) continue;
        pts.push_back(p);
        half.push_back(std::max(0.0f, ToScreenLength(widths[i])) * 0.5f);
    }
    // A closed line may repeat its first point at the end; the closing segment is added anyway, so
    // the copy goes.
    while (closed && pts.size() > 1 && Vec2::Distance(pts.front(), pts.back()) <= 0.01f) {
        pts.pop_back();
        half.pop_back();
    }
    // Two points can't enclose anything, and closing them would draw the same segment twice.
    if (closed && pts.size() < 3) closed = false;
    if (pts.size() < 2) return;
    SoftRasterizer::Clip clip;
    if (DrawsDirectly(clip)) {
        SoftRasterizer::Stroke(DrawTarget(), clip, pts, half, closed, color);
        ++m_drawCalls;
        return;
    }
    std::vector<Vec2> offs;
    Tessellator::StrokeOffsets(pts, closed, offs);
    size_t n = pts.size();
    m_vertices.clear();
    m_vertices.reserve(n * 4);
    // Rows per point: outer left, left, right, outer right. A line thinner than a pixel keeps a
    // pixel of core and fades its colour instead.
    for (size_t i = 0; i < n; ++i) {
        float h = half[i], alpha = 1.0f;
        if (h < 0.5f) {
            // A half width of 0.2 is drawn as 0.5 with alpha 0.4, so very thin lines grow fainter
            // instead of breaking up.
            alpha = h * 2.0f;
            h = 0.5f;
        }
        SDL_Color core = ToSdl(color, alpha), edge = core;
        edge.a = 0;
        Vec2 p = pts[i], o = offs[i];
        Vec2 rows[4] = {p + o * (h + kFeather), p + o * h, p - o * h, p - o * (h + kFeather)};
        for (int k = 0; k < 4; ++k)
            m_vertices.push_back(SDL_Vertex{{rows[k].x, rows[k].y}, (k == 0 || k == 3) ? edge : core, {0, 0}});
    }
    std::vector<int> idx;
    size_t segs = closed ? n : n - 1;
    idx.reserve(segs * 18);
    for (size_t s = 0; s < segs; ++s) {
        // For a closed line the last segment wraps to the first point's rows.
        int a = int(s * 4), b = int(((s + 1) % n) * 4);
        // Three bands per segment, fade, core and fade, at two triangles each: the 18 indices
        // reserved above.
        for (int k = 0; k < 3; ++k) idx.insert(idx.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
    if (RefusedByLayer()) return;
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), int(m_vertices.size()), idx.data(), int(idx.size()));
    ++m_drawCalls;
}

void RenderDevice::DrawRectOutline(RectF r, float width, Color color) {
    if (r.Empty()) return;
    // At most half the shorter side, so opposite borders meet in the middle but don't overlap.
    float w = std::min(width, std::min(r.w, r.h) * 0.5f);
    FillRect({r.x, r.y, r.w, w}, color);
    FillRect({r.x, r.Bottom() - w, r.w, w}, color);
    // The side borders leave out the corners, which the top and bottom ones already fill;
    // otherwise a translucent colour would be darker there. When nothing is left between them,
    // FillRect drops the empty box.
    FillRect({r.x, r.y + w, w, r.h - 2 * w}, color);
    FillRect({r.Right() - w, r.y + w, w, r.h - 2 * w}, color);
}

// --- textures --------------------------------------------------------------------------------

void RenderDevice::DrawTexture(const Texture& texture, Vec2 position, Vec2 size, float rotationDegrees, Color tint,
                               FlipMode flip, Vec2 pivot) {
    if (m_clipEmpty || tint.a <= 0.0f) return;
    int f = int(flip);
    // A negative size mirrors the picture about its position. Width -w with pivot 0.25 becomes w
    // with pivot 0.75: the box still runs from 0.75w left of the position to 0.25w right of it.
    if (size.x < 0) {
        size.x = -size.x;
        f ^= int(FlipMode::Horizontal);
        pivot.x = 1.0f - pivot.x;
    }
    if (size.y < 0) {
        size.y = -size.y;
        f ^= int(FlipMode::Vertical);
        pivot.y = 1.0f - pivot.y;
    }
    Vec2 s = ToScreen(position);
    float w = ToScreenLength(size.x), h = ToScreenLength(size.y);
    if (w < 0.01f || h < 0.01f) return;
    // Screen angles run clockwise; world rotations counter-clockwise.
    double angle = m_world ? -rotationDegrees : rotationDegrees;
    SoftRasterizer::Clip clip;
    if (DrawsDirectly(clip)) {
        bool drawn = true;
        if (CoverMeets(clip)) {
            // The turned box, with a margin for the resampled picture's rounding and rim.
            float rad = float(angle) * kDeg2Rad, c = std::cos(rad), sn = std::sin(rad);
            PixelBox b;
            for (Vec2 corner : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0, h}, Vec2{w, h}}) {
                // Each corner is measured from the pivot, turned, then moved to the screen
                // position, so the box holds for any angle.
                Vec2 v{corner.x - pivot.x * w, corner.y - pivot.y * h};
                Vec2 p{s.x + v.x * c - v.y * sn, s.y + v.x * sn + v.y * c};
                b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
            }
            // Grows with the picture: 200x100 pixels get 3 + 3 = 6.
            const float margin = 3.0f + 0.01f * (w + h);
            if (HiddenByCover(b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin)) {
                ++m_drawCalls;
                return;
            }
        }
        // When no part is left to draw, drawn stays true and the SDL route below is not taken.
        DrawUncovered(clip, [&](SoftRasterizer::Clip part) {
            drawn = drawn && m_blitter->Draw(DrawTarget(), part, texture, s, w, h, float(angle), pivot, f, tint);
        });
        if (drawn) {
            ++m_drawCalls;
            return;
        }
    }
    // SDL's software path scales into a temporary image of the whole destination size: refuse
    // sizes that would need gigabytes (a camera zoomed far in) rather than run out of memory.
    if (m_surface && w * h > 4096.0f * 4096.0f) return;
    if (RefusedByLayer()) return;
    // The position marks the pivot, so the corner is found by stepping back from it. SDL expects
    // the turning centre relative to that corner.
    SDL_FRect dst{s.x - pivot.x * w, s.y - pivot.y * h, w, h};
    SDL_FPoint center{pivot.x * w, pivot.y * h};
    SDL_Color c = ToSdl(tint);
    // Tint and alpha stay with the texture between draws, so each draw has to set its own.
    SDL_SetTextureColorMod(texture.Sdl(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.Sdl(), c.a);
    SDL_RendererFlip sf = SDL_RendererFlip((f & 1 ? SDL_FLIP_HORIZONTAL : 0) | (f & 2 ? SDL_FLIP_VERTICAL : 0));
    if (std::fabs(angle) < 1e-4 && sf == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_renderer, texture.Sdl(), nullptr, &dst);
    else
        SDL_RenderCopyExF(m_renderer, texture.Sdl(), nullptr, &dst, angle, &center, sf);
    ++m_drawCalls;
}

// dest is taken as screen pixels even in world space, and src in texels, cut to whole numbers.
// Nothing here is written directly, so a layer refuses it.
void RenderDevice::DrawTextureRect(const Texture& texture, RectF src, RectF dest, Color tint) {
    if (m_clipEmpty || dest.Empty() || RefusedByLayer()) return;
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture.Sdl(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.Sdl(), c.a);
    SDL_Rect s{int(src.x), int(src.y), int(src.w), int(src.h)};
    SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
    SDL_RenderCopyF(m_renderer, texture.Sdl(), &s, &d);
    ++m_drawCalls;
}

void RenderDevice::DrawTexture(const Texture& texture, RectF dest, Color tint) {
    DrawTextureRect(texture, {0, 0, float(texture.Width()), float(texture.Height())}, dest, tint);
}

void RenderDevice::DrawTexturedTriangles(const Texture& texture, const std::vector<Vec2>& points,
                                         const std::vector<Vec2>& uvs, const std::vector<int>& indices, Color tint) {
    if (m_clipEmpty || points.empty() || uvs.size() != points.size() || RefusedByLayer()) return;
    SDL_Color c = ToSdl(tint);
    // The tint travels in the vertex colours here, so a tint left on the texture by an earlier
    // draw must be reset or it would apply as well.
    SDL_SetTextureColorMod(texture.Sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.Sdl(), 255);
    m_vertices.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 s = ToScreen(points[i]);
        m_vertices.push_back(SDL_Vertex{{s.x, s.y}, c, {uvs[i].x, uvs[i].y}});
    }
    SDL_RenderGeometry(m_renderer, texture.Sdl(), m_vertices.data(), int(m_vertices.size()), indices.data(),
                       int(indices.size()));
    ++m_drawCalls;
}

// Points and dest are screen pixels, so call it in screen space: the direct route uses them
// unconverted, while the other passes them through ToScreen.
void RenderDevice::DrawTexturePolygon(const Texture& texture, RectF dest, const std::vector<Vec2>& pts, Color tint) {
    if (m_clipEmpty || pts.size() < 3 || dest.w <= 0.0f || dest.h <= 0.0f) return;
    SoftRasterizer::Clip clip;
    // The direct route reads the picture from memory, so it needs a texture that has its pixels
    // there.
    if (texture.Pixels() && DrawsDirectly(clip)) {
        PixelBox b = BoxOf(pts);
        if (!HiddenByCover(b.x0, b.y0, b.x1, b.y1))
            SoftRasterizer::FillTextured(DrawTarget(), clip, pts, texture.Pixels(), dest.x, dest.y, dest.w, dest.h,
                                         tint);
        ++m_drawCalls;
        return;
    }
    std::vector<Vec2> uvs;
    std::vector<int> indices;
    uvs.reserve(pts.size());
    // The place within dest becomes the texture coordinate: x 125 in a box from 100 with width 50
    // gives 0.5.
    for (Vec2 p : pts) uvs.push_back({(p.x - dest.x) / dest.w, (p.y - dest.y) / dest.h});
    // A fan around the first point, so the polygon has to be convex on this route.
    for (int i = 1; i + 1 < int(pts.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    DrawTexturedTriangles(texture, pts, uvs, indices, tint);
}

// --- text ------------------------------------------------------------------------------------

namespace {
// Whole pixels, at least 1: size 0.3 at 72 pixels per unit is 21.6 and becomes 22.
int PixelSize(float size, float ppu) { return std::max(1, int(std::lround(size * ppu))); }
} // namespace

Vec2 RenderDevice::MeasureText(std::string_view utf8, const TextStyle& style) {
    // Measured at the size it is rasterised at, so layout matches the drawn glyphs.
    float ppu = PixelsPerUnit() * m_pixelScale;
    Vec2 px = m_fonts->Measure(utf8, PixelSize(style.size, ppu), style.weight);
    // Back to units of the current space: with a ppu of 2, size 16 is measured at 32 pixels and a
    // width of 90 is returned as 45.
    return px / ppu;
}

// Rounds the size as MeasureText and DrawTextLine do, so line heights fit the measured and drawn
// text.
TextMetrics RenderDevice::Metrics(const TextStyle& style) {
    float ppu = PixelsPerUnit() * m_pixelScale;
    TextMetrics m = m_fonts->Metrics(PixelSize(style.size, ppu), style.weight);
    return {m.ascent / ppu, m.descent / ppu, m.lineSkip / ppu};
}

void RenderDevice::DrawTextLine(std::string_view utf8, Vec2 position, const TextStyle& style, Vec2 anchor,
                                float rotationDegrees) {
    if (utf8.empty() || m_clipEmpty) return;
    float ppu = PixelsPerUnit() * m_pixelScale;
    int px = PixelSize(style.size, ppu);
    // Any outline asked for gets at least one pixel, however small the text.
    int outline = style.outline > 0.0f ? std::max(1, int(std::lround(style.outline * ppu))) : 0;
    // An outlined line has its colours baked in, so the text colour is passed opaque and its alpha
    // is applied once, by the tint below.
    TexturePtr line =
        outline ? m_fonts->Line(utf8, px, style.weight, outline, style.color.WithAlpha(1.0f), style.outlineColor)
                : m_fonts->Line(utf8, px, style.weight);
    if (!line) return;
    Color tint = outline ? Color{1, 1, 1, style.color.a} : style.color;
    // The line box excludes the outline margin, so anchors refer to the text itself.
    float bw = float(line->Width() - 2 * outline), bh = float(line->Height() - 2 * outline);
    // With a margin of 2 and a texture 104 wide the text is 100: anchor 0 gives 2 / 104, so the
    // glyphs and not the outline start at the position, and anchor 0.5 stays at 0.5.
    Vec2 pivot{(anchor.x * bw + float(outline)) / float(line->Width()),
               (anchor.y * bh + float(outline)) / float(line->Height())};
    // Dividing by ppu undoes the pixel scale: the line is rasterised at the finer size and drawn
    // at its logical one.
    DrawTexture(*line, position, Vec2{float(line->Width()), float(line->Height())} / ppu, rotationDegrees, tint,
                FlipMode::None, pivot);
}

// --- clipping --------------------------------------------------------------------------------

RectF RenderDevice::CurrentClip() const {
    return m_clips.empty() ? RectF{0, 0, float(m_width), float(m_height)} : m_clips.back();
}

// Cut by the clip in force, so a nested clip can shrink the area but not widen it, and the top
// entry alone describes the result. Each push needs its own PopClip.
void RenderDevice::PushClip(RectF screenRect) {
    m_clips.push_back(RectF::Intersect(CurrentClip(), screenRect));
    ApplyClip();
}

void RenderDevice::ResetClips() {
    m_clips.clear();
    ApplyClip();
}

// A pop without a push is ignored and leaves the full screen.
void RenderDevice::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

void RenderDevice::ApplyClip() {
    m_clipEmpty = false;
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    RectF c = m_clips.back();
    // Rounded outwards, so partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21.
    int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    int x1 = int(std::ceil(c.Right())), y1 = int(std::ceil(c.Bottom()));
    if (x1 <= x0 || y1 <= y0) {
        // SDL keeps its former clip rectangle in this case, so the draw methods test m_clipEmpty
        // themselves.
        m_clipEmpty = true;
        return;
    }
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &r);
}

} // namespace nudge
