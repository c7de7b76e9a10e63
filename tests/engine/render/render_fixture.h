#pragma once
// An engine drawing into a 540 x 960 offscreen screen with the software renderer, and pixel reads.

#include <SDL.h>

#include <memory>

#include "engine/content/content_assets.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_cache.h"

namespace nudge::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgb ToRgb(Color c) { return {int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f)}; }

inline Rgb PixelOf(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

class RenderFixture {
public:
    /// World: camera at the origin, orthographic size 5 (96 pixels per unit), grey background.
    explicit RenderFixture(bool withCamera = true) {
        ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
        device = RenderDevice::CreateOffscreen(540, 960);
        engine = std::make_unique<Engine>();
        system = engine->AddSystem(std::make_unique<RenderSystem>(*engine, *device));
        if (withCamera) {
            SceneObject* o = engine->CreateObject("Main Camera");
            o->SetTag("MainCamera");
            camera = o->AddComponent<Camera>();
            camera->backgroundColor = kBackground;
        }
    }
    ~RenderFixture() { engine.reset(); }

    /// Screen pixel of a world point with the default camera.
    static Vec2 ScreenOf(Vec2 world) { return {270.0f + world.x * 96.0f, 480.0f - world.y * 96.0f}; }
    Rgb At(float x, float y) const { return PixelOf(device->Surface(), int(x), int(y)); }
    Rgb AtWorld(Vec2 w) const {
        Vec2 s = ScreenOf(w);
        return At(s.x, s.y);
    }
    void Render() {
        system->UpdateCameras();
        system->RenderNow();
    }

    static constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1.0f};
    std::unique_ptr<RenderDevice> device; // declared first: outlives the engine
    std::unique_ptr<Engine> engine;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

} // namespace nudge::test
