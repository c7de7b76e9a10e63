#pragma once
// The game's one text face (Noto Sans CJK SC, regular and bold) opened per pixel size, and a cache
// of rendered lines. Sizes are whole pixels; measuring is exact for the size it is drawn at.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace nudge {

class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// Path of the face file for a weight (found through fontconfig or the usual Debian folders;
    /// NUDGE_FONT_FILE overrides the regular face). Empty when none is installed.
    static std::string FacePath(FontWeight weight);
    /// Path of the colour emoji font, or empty.
    static std::string EmojiFontPath();

    /// The face at a pixel size (clamped to 4..400); nullptr when the font can't be opened (logged once).
    TTF_Font* Font(int pixelSize, FontWeight weight = FontWeight::Regular);
    /// Size of a rendered line in pixels (width, line height).
    Vec2 Measure(std::string_view utf8, int pixelSize, FontWeight weight = FontWeight::Regular);
    TextMetrics Metrics(int pixelSize, FontWeight weight = FontWeight::Regular);
    /// The line rendered in white (tint it) or, with an outline, in its own colours; cached.
    /// nullptr for empty text or when the font is missing.
    TexturePtr Line(std::string_view utf8, int pixelSize, FontWeight weight, int outline = 0, Color fill = Color{},
                    Color outlineColor = Color{0, 0, 0, 1});
    /// Drops lines not drawn for a while; called once per frame by the device.
    void EndFrame();

private:
    struct LineEntry {
        TexturePtr texture;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* m_renderer;
    std::map<std::pair<int, int>, TTF_Font*> m_fonts; // (weight, size, outline) packed in the key
    std::map<std::string, LineEntry, std::less<>> m_lines;
    uint64_t m_frame = 0;
    bool m_reportedMissing = false;
};

} // namespace nudge
