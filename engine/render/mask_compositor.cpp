/*
 * Shows one renderer through, or outside, the union of several masks. Draw first tries
 * DrawInLayers when the device has its own surface: both pictures go into memory layers and are
 * blended straight into the screen. If that fails, or there is no surface, Ensure prepares
 * textures, both pictures are drawn into render targets and read back, and the combined pixels are
 * uploaded and copied to the caller's target. Layers and textures are kept between calls and
 * remade when the screen size changes.
 */
#include "engine/render/mask_compositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

namespace nudge {

// Release covers the textures alone, so the layers are freed here. SDL_DestroyRenderer frees a
// renderer's textures too, so this must run while the renderer still exists.
MaskCompositor::~MaskCompositor() {
    Release();
    for (SDL_Surface** s : {&m_contentLayer, &m_maskLayer})
        if (*s) SDL_FreeSurface(*s);
}

// The layers take the full screen size, not that of the box drawn, because BeginLayer refuses a
// layer of another size than the device's surface.
bool MaskCompositor::EnsureLayers(int w, int h) {
    if (m_contentLayer && m_contentLayer->w == w && m_contentLayer->h == h) return true;
    for (SDL_Surface** s : {&m_contentLayer, &m_maskLayer}) {
        if (*s) SDL_FreeSurface(*s);
        *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    }
    return m_contentLayer && m_maskLayer;
}

namespace {

// Sets the box [x0, x1) x [y0, y1) to transparent black at 4 bytes per pixel. Pixels outside keep
// older pictures, which is fine as long as the box cleared is also the box combined.
void ClearLayer(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        std::memset(static_cast<Uint8*>(s->pixels) + y * s->pitch + x0 * 4, 0, size_t(x1 - x0) * 4);
}

} // namespace

// Each return of false comes before the first write to the screen, so Draw can repeat the whole
// job with render targets without blending anything twice. An empty box counts as done.
bool MaskCompositor::DrawInLayers(RenderDevice& device, Renderer& r, const std::vector<Renderer*>& masks, int x0,
                                  int y0, int x1, int y1, bool inside) {
    SDL_Surface* screen = device.Surface();
    if (!screen || !EnsureLayers(screen->w, screen->h)) return false;
    x1 = std::min(x1, screen->w);
    y1 = std::min(y1, screen->h);
    if (x1 <= x0 || y1 <= y0) return true;
    ClearLayer(m_contentLayer, x0, y0, x1, y1);
    if (!device.BeginLayer(m_contentLayer)) return false;
    r.Draw(device);
    if (!device.EndLayer()) return false;
    ClearLayer(m_maskLayer, x0, y0, x1, y1);
    if (!device.BeginLayer(m_maskLayer)) return false;
    for (Renderer* m : masks) m->Draw(device);
    if (!device.EndLayer()) return false;
    // Asked for again because this call also flushes SDL's queue: the blend below must read
    // finished screen pixels.
    screen = device.DirectSurface();
    if (!screen) return false;
    // Drawn over transparent black, the content is premultiplied: cut it by the mask and blend it
    // over the screen.
    for (int y = y0; y < y1; ++y) {
        const Uint8* c = static_cast<const Uint8*>(m_contentLayer->pixels) + y * m_contentLayer->pitch + x0 * 4;
        const Uint8* m = static_cast<const Uint8*>(m_maskLayer->pixels) + y * m_maskLayer->pitch + x0 * 4;
        Uint8* d = static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, c += 4, m += 4, d += 4) {
            unsigned a = c[3];
            if (!a) continue;
            unsigned cut = inside ? m[3] : 255u - m[3];
            // The 127 rounds to nearest: alpha 200 under a cut of 128 gives 25727 / 255 = 100.
            unsigned fa = (a * cut + 127) / 255;
            if (!fa) continue;
            unsigned ia = 255 - fa;
            // The colour already holds its alpha, so it is scaled by the cut alone: opaque 200
            // with cut 128 over 100 gives (25600 + 12700 + 127) / 255 = 150.
            for (int k = 0; k < 3; ++k) d[k] = Uint8(std::min(255u, (c[k] * cut + d[k] * ia + 127) / 255));
            d[3] = Uint8(fa + (d[3] * ia + 127) / 255);
        }
    }
    return true;
}

void MaskCompositor::Release() {
    for (SDL_Texture** t : {&m_content, &m_mask, &m_result})
        if (*t) {
            SDL_DestroyTexture(*t);
            *t = nullptr;
        }
}

// A failure is remembered in m_unsupported, so the error is logged once and later draws go
// unmasked. Testing m_content alone is enough, since a failed creation releases all three
// textures.
bool MaskCompositor::Ensure(RenderDevice& device) {
    if (m_unsupported) return false;
    if (m_content && m_w == device.Width() && m_h == device.Height()) return true;
    Release();
    m_w = device.Width();
    m_h = device.Height();
    SDL_Renderer* r = device.Sdl();
    if (!SDL_RenderTargetSupported(r)) {
        m_unsupported = true;
        return false;
    }
    m_content = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, m_w, m_h);
    m_mask = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, m_w, m_h);
    m_result = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, m_w, m_h);
    if (!m_content || !m_mask || !m_result) {
        Log::Error(std::string("sprite masks are drawn unmasked: ") + SDL_GetError());
        Release();
        m_unsupported = true;
        return false;
    }
    SDL_SetTextureBlendMode(m_content, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(m_mask, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(m_result, SDL_BLENDMODE_BLEND);
    // Masked pictures are made at logical resolution; a larger window scales them smoothly.
    SDL_SetTextureScaleMode(m_result, SDL_ScaleModeLinear);
    return true;
}

namespace {

// Blending is off for the fill, because blending a colour of alpha 0 would leave the old pixels in
// place.
void ClearRegion(SDL_Renderer* r, const SDL_Rect& rect) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

} // namespace

void MaskCompositor::Draw(RenderDevice& device, Renderer& r, const std::vector<Renderer*>& masks) {
    if (device.Surface()) {
        RectF lb = RectF::Intersect(r.ScreenBounds(device), {0, 0, float(device.Width()), float(device.Height())});
        int lx0 = std::max(0, int(std::floor(lb.x))), ly0 = std::max(0, int(std::floor(lb.y)));
        int lx1 = int(std::ceil(lb.Right())), ly1 = int(std::ceil(lb.Bottom()));
        if (lx1 <= lx0 || ly1 <= ly0) return;
        if (DrawInLayers(device, r, masks, lx0, ly0, lx1, ly1, r.maskInteraction == MaskInteraction::VisibleInsideMask))
            return;
        // Something only SDL can draw (text): redo it with render targets.
    }
    if (!Ensure(device)) {
        r.Draw(device);
        return;
    }
    RectF b = RectF::Intersect(r.ScreenBounds(device), {0, 0, float(m_w), float(m_h)});
    int x0 = int(std::floor(b.x)), y0 = int(std::floor(b.y));
    int x1 = int(std::ceil(b.Right())), y1 = int(std::ceil(b.Bottom()));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_Renderer* sdl = device.Sdl();
    // Put back before the final copy, so that the result lands in the target the caller was
    // drawing to.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    bool inside = r.maskInteraction == MaskInteraction::VisibleInsideMask;

    SDL_SetRenderTarget(sdl, m_content);
    ClearRegion(sdl, rect);
    r.Draw(device);
    size_t bytes = size_t(rect.w) * size_t(rect.h) * 4;
    m_a.resize(bytes);
    m_b.resize(bytes);
    // Read before the target changes, as SDL reads from the current one. Rows are packed at rect.w
    // * 4 bytes, so index i means the same pixel in m_a and m_b.
    SDL_RenderReadPixels(sdl, &rect, SDL_PIXELFORMAT_RGBA32, m_a.data(), rect.w * 4);

    SDL_SetRenderTarget(sdl, m_mask);
    ClearRegion(sdl, rect);
    for (Renderer* m : masks) m->Draw(device);
    SDL_RenderReadPixels(sdl, &rect, SDL_PIXELFORMAT_RGBA32, m_b.data(), rect.w * 4);
    SDL_SetRenderTarget(sdl, previous);

    // Drawn over transparent black, the content is premultiplied: cut its alpha by the mask and
    // turn it back into straight alpha for the final blend.
    for (size_t i = 0; i < bytes; i += 4) {
        unsigned a = m_a[i + 3];
        if (!a) continue;
        unsigned m = m_b[i + 3];
        unsigned cut = inside ? m : 255 - m;
        // Colour 64 at alpha 128 becomes (16320 + 64) / 128 = 128; alpha 0 was skipped above, so
        // nothing divides by zero.
        for (int c = 0; c < 3; ++c)
            m_a[i + size_t(c)] = (unsigned char)std::min(255u, (m_a[i + size_t(c)] * 255u + a / 2) / a);
        m_a[i + 3] = (unsigned char)((a * cut + 127) / 255);
    }
    // The rest of m_result still holds earlier pictures, so the copy below reads the same
    // rectangle.
    SDL_UpdateTexture(m_result, &rect, m_a.data(), rect.w * 4);
    SDL_FRect dst{float(rect.x), float(rect.y), float(rect.w), float(rect.h)};
    SDL_RenderCopyF(sdl, m_result, &rect, &dst);
}

} // namespace nudge
