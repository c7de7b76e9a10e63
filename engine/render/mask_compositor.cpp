#include "engine/render/mask_compositor.h"

#include <SDL.h>

#include <cmath>

#include "engine/log/log.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

namespace nudge {

MaskCompositor::~MaskCompositor() { Release(); }

void MaskCompositor::Release() {
    for (SDL_Texture** t : {&m_content, &m_mask, &m_result})
        if (*t) {
            SDL_DestroyTexture(*t);
            *t = nullptr;
        }
}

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

void ClearRegion(SDL_Renderer* r, const SDL_Rect& rect) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

} // namespace

void MaskCompositor::Draw(RenderDevice& device, Renderer& r, const std::vector<Renderer*>& masks) {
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
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    bool inside = r.maskInteraction == MaskInteraction::VisibleInsideMask;

    SDL_SetRenderTarget(sdl, m_content);
    ClearRegion(sdl, rect);
    r.Draw(device);
    size_t bytes = size_t(rect.w) * size_t(rect.h) * 4;
    m_a.resize(bytes);
    m_b.resize(bytes);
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
        for (int c = 0; c < 3; ++c) m_a[i + size_t(c)] = (unsigned char)std::min(255u, (m_a[i + size_t(c)] * 255u + a / 2) / a);
        m_a[i + 3] = (unsigned char)((a * cut + 127) / 255);
    }
    SDL_UpdateTexture(m_result, &rect, m_a.data(), rect.w * 4);
    SDL_FRect dst{float(rect.x), float(rect.y), float(rect.w), float(rect.h)};
    SDL_RenderCopyF(sdl, m_result, &rect, &dst);
}

} // namespace nudge
