#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/log/log.h"
#include "engine/render/font_match.h"

namespace nudge {

namespace {

// Face index of Simplified Chinese in the Noto Sans CJK collections.
constexpr int kScFaceIndex = 2;
// Lines not drawn for this many frames are dropped once the cache is large.
constexpr uint64_t kLineLifetimeFrames = 120;
constexpr size_t kLineCacheSoftLimit = 256;

bool Exists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::exists(p, ec);
}

Uint8 Ch(float v) { return Uint8(std::lround(math::Clamp01(v) * 255.0f)); }

} // namespace

FontCache::FontCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (TTF_Init() != 0) Log::Error(std::string("font library failed to start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    m_lines.clear();
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    m_fonts.clear();
    TTF_Quit();
}

std::string FontCache::FacePath(FontWeight weight) {
    static std::string paths[2];
    static bool found[2] = {false, false};
    int w = weight == FontWeight::Bold ? 1 : 0;
    if (found[w]) return paths[w];
    found[w] = true;
    if (const char* env = std::getenv("NUDGE_FONT_FILE"); env && *env && w == 0 && Exists(env)) return paths[w] = env;
    const char* file = w ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    for (const char* dir :
         {"/usr/share/fonts/opentype/noto/", "/usr/share/fonts/noto-cjk/", "/usr/share/fonts/google-noto-cjk/"})
        if (Exists(std::string(dir) + file)) return paths[w] = std::string(dir) + file;
    std::string fc = FontMatch::FileFor(w ? "Noto Sans CJK SC:style=Bold" : "Noto Sans CJK SC");
    if (fc.find("NotoSansCJK") != std::string::npos) return paths[w] = fc;
    // Bold falls back to the regular face.
    if (w) return paths[w] = FacePath(FontWeight::Regular);
    return paths[w] = std::string();
}

std::string FontCache::EmojiFontPath() {
    static std::string path;
    static bool found = false;
    if (found) return path;
    found = true;
    for (const char* p :
         {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "/usr/share/fonts/noto/NotoColorEmoji.ttf"})
        if (Exists(p)) return path = p;
    std::string fc = FontMatch::FileFor("Noto Color Emoji");
    if (fc.find("Emoji") != std::string::npos) path = fc;
    return path;
}

TTF_Font* FontCache::Font(int pixelSize, FontWeight weight) {
    pixelSize = math::Clamp(pixelSize, 4, 400);
    auto key = std::make_pair(int(weight), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    std::string path = FacePath(weight);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), pixelSize, kScFaceIndex);
    if (!f && !m_reportedMissing) {
        m_reportedMissing = true;
        Log::Error("text font could not be opened (install fonts-noto-cjk): " +
                   (path.empty() ? std::string("no Noto Sans CJK file found") : path + ": " + TTF_GetError()));
    }
    m_fonts[key] = f;
    return f;
}

Vec2 FontCache::Measure(std::string_view utf8, int pixelSize, FontWeight weight) {
    TTF_Font* f = Font(pixelSize, weight);
    if (!f) return {};
    int w = 0, h = 0;
    if (!utf8.empty()) TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
    return {float(w), float(TTF_FontHeight(f))};
}

TextMetrics FontCache::Metrics(int pixelSize, FontWeight weight) {
    TTF_Font* f = Font(pixelSize, weight);
    if (!f) return {};
    return {float(TTF_FontAscent(f)), float(-TTF_FontDescent(f)), float(TTF_FontLineSkip(f))};
}

TexturePtr FontCache::Line(std::string_view utf8, int pixelSize, FontWeight weight, int outline, Color fill,
                           Color outlineColor) {
    if (utf8.empty()) return nullptr;
    char head[96];
    if (outline > 0)
        std::snprintf(head, sizeof head, "%d|%d|%d|%02x%02x%02x|%02x%02x%02x%02x|", int(weight), pixelSize, outline,
                      Ch(fill.r), Ch(fill.g), Ch(fill.b), Ch(outlineColor.r), Ch(outlineColor.g), Ch(outlineColor.b),
                      Ch(outlineColor.a));
    else
        std::snprintf(head, sizeof head, "%d|%d|0|", int(weight), pixelSize);
    std::string key = std::string(head) + std::string(utf8);
    if (auto it = m_lines.find(key); it != m_lines.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    TTF_Font* f = Font(pixelSize, weight);
    if (!f) return nullptr;
    std::string text(utf8);
    SDL_Surface* s = nullptr;
    if (outline <= 0) {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    } else {
        SDL_Surface* body = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{Ch(fill.r), Ch(fill.g), Ch(fill.b), 255});
        TTF_SetFontOutline(f, outline);
        SDL_Surface* ring = TTF_RenderUTF8_Blended(
            f, text.c_str(), SDL_Color{Ch(outlineColor.r), Ch(outlineColor.g), Ch(outlineColor.b), Ch(outlineColor.a)});
        TTF_SetFontOutline(f, 0);
        if (body && ring) {
            SDL_Rect at{outline, outline, body->w, body->h};
            SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(body, nullptr, ring, &at);
            s = ring;
            ring = nullptr;
        }
        if (body) SDL_FreeSurface(body);
        if (ring) SDL_FreeSurface(ring);
    }
    if (!s) return nullptr;
    TexturePtr t = Texture::FromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    m_lines[key] = LineEntry{t, m_frame};
    return t;
}

void FontCache::EndFrame() {
    ++m_frame;
    if (m_lines.size() <= kLineCacheSoftLimit) return;
    for (auto it = m_lines.begin(); it != m_lines.end();)
        if (m_frame - it->second.lastUsed > kLineLifetimeFrames)
            it = m_lines.erase(it);
        else
            ++it;
}

} // namespace nudge
