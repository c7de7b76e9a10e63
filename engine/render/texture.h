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

    /// A texture of a surface (straight alpha), blended and linearly filtered; nullptr on failure.
    /// It keeps a copy of the texels and is uploaded to the renderer at the first Sdl() call, so
    /// a renderer that draws sprites from the texels (the software path) holds no second copy.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    /// Registers the liveness token of a renderer (its device keeps the owning pointer); textures
    /// made by FromSurface for that renderer watch it.
    static void SetRendererToken(SDL_Renderer* renderer, std::weak_ptr<void> alive);

    /// The renderer's texture (uploaded now if it was not yet; nullptr when that fails or the
    /// renderer is gone).
    SDL_Texture* Sdl() const;
    /// True once the renderer's texture exists.
    bool Uploaded() const { return m_tex != nullptr; }
    /// A copy of the texels (RGBA32, straight alpha) for the software sprite path; nullptr when
    /// the texture was not made from a surface.
    SDL_Surface* Pixels() const { return m_pixels; }
    /// A number no other texture of the process has (cache keys).
    uint64_t Serial() const { return m_serial; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    Texture(SDL_Renderer* renderer, SDL_Surface* pixels, std::weak_ptr<void> rendererAlive);

    mutable SDL_Texture* m_tex;
    SDL_Renderer* m_renderer = nullptr; // set while the upload waits for the first Sdl()
    int m_width;
    int m_height;
    std::weak_ptr<void> m_alive;
    bool m_watch;
    SDL_Surface* m_pixels = nullptr;
    uint64_t m_serial;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace nudge
