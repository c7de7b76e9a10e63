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

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex) {
        Log::Error(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    std::weak_ptr<void> token;
    auto it = Tokens().find(renderer);
    if (it != Tokens().end()) token = it->second;
    auto t = std::make_shared<Texture>(tex, surface->w, surface->h, token);
    t->m_pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    return t;
}

} // namespace nudge
