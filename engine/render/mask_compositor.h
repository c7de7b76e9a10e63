#pragma once
// Draws a renderer cut by sprite masks: the renderer and the union of the masks are drawn into two
// offscreen layers (offscreen screens) or render targets, combined per pixel over the renderer's
// screen bounds, and blended back.

#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace nudge {

class RenderDevice;
class Renderer;

class MaskCompositor {
public:
    MaskCompositor() = default;
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    /// Draws r through the masks (device in world space). Renderers with MaskInteraction::None
    /// should be drawn directly instead. Falls back to a plain draw when targets are unsupported.
    void Draw(RenderDevice& device, Renderer& r, const std::vector<Renderer*>& masks);

private:
    bool Ensure(RenderDevice& device);
    /// Offscreen screens: both pictures drawn into layers of the device's own surface size and
    /// combined straight into it. False when a layer could not take every draw.
    bool DrawInLayers(RenderDevice& device, Renderer& r, const std::vector<Renderer*>& masks, int x0, int y0, int x1,
                      int y1, bool inside);
    bool EnsureLayers(int w, int h);
    void Release();

    SDL_Texture* m_content = nullptr;
    SDL_Texture* m_mask = nullptr;
    SDL_Texture* m_result = nullptr;
    int m_w = 0;
    int m_h = 0;
    bool m_unsupported = false;
    SDL_Surface* m_contentLayer = nullptr;
    SDL_Surface* m_maskLayer = nullptr;
    std::vector<unsigned char> m_a;
    std::vector<unsigned char> m_b;
};

} // namespace nudge
