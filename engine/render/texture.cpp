/*
 * Ties each texture to the life of its SDL renderer and puts off the upload until Sdl is called.
 * SetRendererToken has to run before FromSurface, which copies the token into the new texture; Sdl
 * and the destructor check it before they touch SDL. The serial counter and the token map serve
 * the whole process and have no lock.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <map>

#include "engine/log/log.h"

namespace nudge {

namespace {
uint64_t g_nextSerial = 1;

std::map<SDL_Renderer*, std::weak_ptr<void>>& Tokens() {
    static std::map<SDL_Renderer*, std::weak_ptr<void>> tokens;
    return tokens;
}
} // namespace

Texture::Texture(SDL_Texture* tex, int width, int height, std::weak_ptr<void> rendererAlive)
    : m_tex(tex),
      m_width(width),
      m_height(height),
      m_alive(std::move(rendererAlive)),
      m_watch(!m_alive.expired()),
      m_serial(g_nextSerial++) {}

// The pixel copy is the texture's own and goes either way. m_watch tells an expired token from one
// that was never given; without a token the SDL texture is always destroyed.
Texture::~Texture() {
    if (m_pixels) SDL_FreeSurface(m_pixels);
    // A texture that outlives its renderer was already freed with it.
    if (m_tex && (!m_watch || !m_alive.expired())) SDL_DestroyTexture(m_tex);
}

void Texture::SetRendererToken(SDL_Renderer* renderer, std::weak_ptr<void> alive) {
    if (alive.expired())
        Tokens().erase(renderer);
    else
        Tokens()[renderer] = std::move(alive);
}

Texture::Texture(SDL_Renderer* renderer, SDL_Surface* pixels, std::weak_ptr<void> rendererAlive)
    : m_tex(nullptr),
      m_renderer(renderer),
      m_width(pixels->w),
      m_height(pixels->h),
      m_alive(std::move(rendererAlive)),
      m_watch(!m_alive.expired()),
      m_pixels(pixels),
      m_serial(g_nextSerial++) {}

SDL_Texture* Texture::Sdl() const {
    if (m_tex || !m_renderer || !m_pixels) return m_tex;
    if (m_watch && m_alive.expired()) return nullptr;
    m_tex = SDL_CreateTextureFromSurface(m_renderer, m_pixels);
    // A failure is not remembered, so the next call tries the upload again.
    if (!m_tex) {
        Log::Error(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(m_tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_tex, SDL_ScaleModeLinear);
    return m_tex;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    // The converted copy stays with the texture; the caller still owns its surface.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!pixels) {
        Log::Error(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    std::weak_ptr<void> token;
    auto it = Tokens().find(renderer);
    if (it != Tokens().end()) token = it->second;
    return std::shared_ptr<Texture>(new Texture(renderer, pixels, token));
}

} // namespace nudge
