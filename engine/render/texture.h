#pragma once
// A GPU (or software) texture owned by one renderer, shared through std::shared_ptr by the caches.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace nudge {

class Texture {
public:
    /// Takes ownership of tex (destroyed with the texture while its renderer lives). Size in texels.
    /// rendererAlive expires when the renderer is destroyed; the texture then frees nothing.
    Texture(SDL_Texture* tex, int width, int height, std::weak_ptr<void> rendererAlive = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Uploads a surface (straight alpha) as a blended, linearly filtered texture; nullptr on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    /// Registers the liveness token of a renderer (its device keeps the owning pointer); textures
    /// made by FromSurface for that renderer watch it.
    static void SetRendererToken(SDL_Renderer* renderer, std::weak_ptr<void> alive);

    SDL_Texture* Sdl() const { return m_tex; }
    /// A copy of the texels (RGBA32, straight alpha) for the software sprite path; nullptr when
    /// the texture was not made from a surface.
    SDL_Surface* Pixels() const { return m_pixels; }
    /// A number no other texture of the process has (cache keys).
    uint64_t Serial() const { return m_serial; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    SDL_Texture* m_tex;
    int m_width;
    int m_height;
    std::weak_ptr<void> m_alive;
    bool m_watch;
    SDL_Surface* m_pixels = nullptr;
    uint64_t m_serial;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace nudge
