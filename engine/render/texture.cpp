#include "engine/render/texture.h"

#include <SDL.h>

#include <map>

#include "engine/log/log.h"

namespace nudge {

namespace {
std::map<SDL_Renderer*, std::weak_ptr<void>>& Tokens() {
    static std::map<SDL_Renderer*, std::weak_ptr<void>> tokens;
    return tokens;
}
} // namespace

Texture::Texture(SDL_Texture* tex, int width, int height, std::weak_ptr<void> rendererAlive)
    : m_tex(tex), m_width(width), m_height(height), m_alive(std::move(rendererAlive)), m_watch(!m_alive.expired()) {}

Texture::~Texture() {
    // A texture that outlives its renderer was already freed with it.
    if (m_tex && (!m_watch || !m_alive.expired())) SDL_DestroyTexture(m_tex);
}

void Texture::SetRendererToken(SDL_Renderer* renderer, std::weak_ptr<void> alive) {
    if (alive.expired()) Tokens().erase(renderer);
    else Tokens()[renderer] = std::move(alive);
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
    return std::make_shared<Texture>(tex, surface->w, surface->h, token);
}

} // namespace nudge
