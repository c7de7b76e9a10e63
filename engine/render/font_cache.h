#pragma once
// The game's one text face (Noto Sans CJK SC, regular and bold): each weight opened once and set to
// the pixel size of each use, with caches of line widths, vertical metrics and rendered lines so
// text that stays the same costs no font work. Sizes are whole pixels; measuring is exact for the
// size it is drawn at.

#include <cstdint>
#include <map>
#include <memory>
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

    /// The weight's face set to a pixel size (clamped to 4..400); nullptr when the font can't be
    /// opened (logged once). The size holds until the next call.
    TTF_Font* Font(int pixelSize, FontWeight weight = FontWeight::Regular);
    /// Size of a rendered line in pixels (width, line height); cached.
    Vec2 Measure(std::string_view utf8, int pixelSize, FontWeight weight = FontWeight::Regular);
    TextMetrics Metrics(int pixelSize, FontWeight weight = FontWeight::Regular);
    /// The line rendered in white (tint it) or, with an outline, in its own colours; cached.
    /// nullptr for empty text or when the font is missing.
    TexturePtr Line(std::string_view utf8, int pixelSize, FontWeight weight, int outline = 0, Color fill = Color{},
                    Color outlineColor = Color{0, 0, 0, 1});
    /// Drops lines and widths not used for a while; called once per frame by the device.
    void EndFrame();

    /// Face files opened so far (at most one per weight), lines rendered and widths measured by
    /// the font library, and what the caches hold now.
    int FacesOpened() const { return m_facesOpened; }
    uint64_t LinesRendered() const { return m_linesRendered; }
    uint64_t Measured() const { return m_measured; }
    size_t CachedLines() const { return m_lines.size(); }
    size_t CachedWidths() const { return m_widths.size(); }

private:
    struct LineEntry {
        TexturePtr texture;
        uint64_t lastUsed = 0;
    };
    struct WidthEntry {
        float width = 0.0f;
        uint64_t lastUsed = 0;
    };
    struct Vertical {
        TextMetrics metrics;
        float height = 0.0f; // the font's line height
    };
    struct Face;
    Face& FaceFor(FontWeight weight);
    /// The vertical metrics at a size, nullptr when the font is missing.
    const Vertical* VerticalAt(int pixelSize, FontWeight weight);
    static std::string Key(std::string_view utf8, int pixelSize, FontWeight weight);

    SDL_Renderer* m_renderer;
    std::unique_ptr<Face> m_faces[2];
    std::map<std::string, LineEntry, std::less<>> m_lines;
    std::map<std::string, WidthEntry, std::less<>> m_widths;
    std::map<std::pair<int, int>, Vertical> m_vertical; // by (weight, size)
    std::string m_key;                                  // scratch for cache keys
    uint64_t m_frame = 0;
    uint64_t m_linesRendered = 0;
    uint64_t m_measured = 0;
    int m_facesOpened = 0;
    bool m_reportedMissing = false;
};

} // namespace nudge
