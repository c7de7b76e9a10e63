/*
 * Opens the text faces on first use and turns strings into measured widths and textures. Measure
 * and Line look in their caches first and ask Font for the face on a miss. Font resizes one shared
 * face per weight, so each caller must finish with it before the next size is requested. Hits and
 * inserts stamp an entry with m_frame; EndFrame advances that count and prunes entries by age.
 */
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
// Lines not drawn (widths not asked for) for this many frames are dropped once a cache is large.
constexpr uint64_t kLineLifetimeFrames = 120;
constexpr size_t kLineCacheSoftLimit = 256;
constexpr size_t kWidthCacheSoftLimit = 1024;

bool Exists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::exists(p, ec);
}

// Maps 0..1 to a byte, clamping first so the cast can't wrap; 0.5 gives 127.5, which rounds to
// 128.
Uint8 Ch(float v) { return Uint8(std::lround(math::Clamp01(v) * 255.0f)); }

template <typename Map>
void DropUnused(Map& map, uint64_t frame, size_t softLimit) {
    // Up to the limit nothing is dropped, however old. Above it age alone decides, so a map of
    // recent entries may stay larger: an entry last used in frame 100 survives frame 220 and goes
    // in frame 221.
    if (map.size() <= softLimit) return;
    for (auto it = map.begin(); it != map.end();)
        if (frame - it->second.lastUsed > kLineLifetimeFrames)
            it = map.erase(it);
        else
            ++it;
}

} // namespace

// One weight's face, open at one size at a time. The face reads its file as glyphs load (they are
// few once the line and width caches are warm). Mapping the file instead made the pages around
// every glyph resident: several megabytes of a collection file this large.
struct FontCache::Face {
    TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;

    ~Face() {
        if (font) TTF_CloseFont(font);
    }

    // Opens the file at a first size; false (and the library's message) when it can't.
    bool Open(const std::string& path, int pixelSize) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return false;
        // The 1 hands rw over to the library, which closes it with the font or when opening fails,
        // so it must not be closed here.
        font = TTF_OpenFontIndexRW(rw, 1, pixelSize, kScFaceIndex);
        size = pixelSize;
        return font != nullptr;
    }
};

FontCache::FontCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (TTF_Init() != 0) Log::Error(std::string("font library failed to start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    m_lines.clear();
    // Members are destroyed only after this body, yet fonts must be closed before TTF_Quit, so the
    // faces are released by hand.
    for (auto& face : m_faces) face.reset();
    TTF_Quit();
}

std::string FontCache::FacePath(FontWeight weight) {
    static std::string paths[2];
    static bool found[2] = {false, false};
    int w = weight == FontWeight::Bold ? 1 : 0;
    if (found[w]) return paths[w];
    // Set before the search, so an empty result is remembered too and the folders are searched
    // once per weight.
    found[w] = true;
    if (const char* env = std::getenv("NUDGE_FONT_FILE"); env && *env && w == 0 && Exists(env)) return paths[w] = env;
    const char* file = w ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    for (const char* dir :
         {"/usr/share/fonts/opentype/noto/", "/usr/share/fonts/noto-cjk/", "/usr/share/fonts/google-noto-cjk/"})
        if (Exists(std::string(dir) + file)) return paths[w] = std::string(dir) + file;
    std::string fc = FontMatch::FileFor(w ? "Noto Sans CJK SC:style=Bold" : "Noto Sans CJK SC");
    // fc-match names a substitute when the wanted font is absent, so the file name is checked
    // before the answer is accepted.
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

FontCache::Face& FontCache::FaceFor(FontWeight weight) {
    auto& face = m_faces[weight == FontWeight::Bold ? 1 : 0];
    if (!face) face = std::make_unique<Face>();
    return *face;
}

TTF_Font* FontCache::Font(int pixelSize, FontWeight weight) {
    pixelSize = math::Clamp(pixelSize, 4, 400);
    Face& face = FaceFor(weight);
    if (!face.tried) {
        // One attempt per weight: after a failure later calls return null without going to the
        // disk again. The report flag is shared, so two failing weights log one message.
        face.tried = true;
        std::string path = FacePath(weight);
        bool ok = !path.empty() && face.Open(path, pixelSize);
        if (ok) ++m_facesOpened;
        if (!ok && !m_reportedMissing) {
            m_reportedMissing = true;
            Log::Error("text font could not be opened (install fonts-noto-cjk): " +
                       (path.empty() ? std::string("no Noto Sans CJK file found") : path + ": " + TTF_GetError()));
        }
    }
    if (!face.font) return nullptr;
    // The recorded size changes only when the library accepts the new one, so a failed change is
    // tried again on the next call.
    if (face.size != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.size = pixelSize;
    return face.font;
}

std::string FontCache::Key(std::string_view utf8, int pixelSize, FontWeight weight) {
    char head[32];
    // Clamped as in Font, so sizes 1 and 4 share one entry. The text comes last, so a '|' inside
    // it can't be mistaken for a separator.
    std::snprintf(head, sizeof head, "%d|%d|", int(weight), math::Clamp(pixelSize, 4, 400));
    std::string key(head);
    key.append(utf8.data(), utf8.size());
    return key;
}

const FontCache::Vertical* FontCache::VerticalAt(int pixelSize, FontWeight weight) {
    pixelSize = math::Clamp(pixelSize, 4, 400);
    auto key = std::make_pair(int(weight), pixelSize);
    if (auto it = m_vertical.find(key); it != m_vertical.end()) return &it->second;
    TTF_Font* f = Font(pixelSize, weight);
    if (!f) return nullptr;
    // std::map doesn't move its nodes and nothing is erased from this one, so the returned pointer
    // stays valid while other sizes are added.
    Vertical& v = m_vertical[key];
    // The library gives the descent as a negative number below the baseline; the sign is flipped
    // to store a depth.
    v.metrics = {float(TTF_FontAscent(f)), float(-TTF_FontDescent(f)), float(TTF_FontLineSkip(f))};
    v.height = float(TTF_FontHeight(f));
    return &v;
}

Vec2 FontCache::Measure(std::string_view utf8, int pixelSize, FontWeight weight) {
    const Vertical* v = VerticalAt(pixelSize, weight);
    if (!v) return {};
    // Empty text still has the line's height, and takes no cache entry.
    if (utf8.empty()) return {0.0f, v->height};
    m_key = Key(utf8, pixelSize, weight);
    if (auto it = m_widths.find(m_key); it != m_widths.end()) {
        it->second.lastUsed = m_frame;
        return {it->second.width, v->height};
    }
    TTF_Font* f = Font(pixelSize, weight);
    if (!f) return {};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
    ++m_measured;
    m_widths.emplace(m_key, WidthEntry{float(w), m_frame});
    return {float(w), v->height};
}

TextMetrics FontCache::Metrics(int pixelSize, FontWeight weight) {
    const Vertical* v = VerticalAt(pixelSize, weight);
    return v ? v->metrics : TextMetrics{};
}

TexturePtr FontCache::Line(std::string_view utf8, int pixelSize, FontWeight weight, int outline, Color fill,
                           Color outlineColor) {
    if (utf8.empty()) return nullptr;
    char head[96];
    // Colours enter the key only for outlined lines; plain ones are rendered white and share a
    // texture whatever their tint. The fill's alpha is left out because the body is drawn opaque.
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
        // The face is shared with measuring and plain lines, so the outline must be back at 0
        // before its next use.
        TTF_SetFontOutline(f, 0);
        if (body && ring) {
            // The outlined picture has a margin of outline pixels on each side, so with an outline
            // of 2 the body goes at (2, 2) to line up with its ring.
            SDL_Rect at{outline, outline, body->w, body->h};
            SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(body, nullptr, ring, &at);
            s = ring;
            // The result now belongs to s; clearing ring keeps the cleanup below from freeing it.
            // If just one of the two renderings succeeded, it is freed and s stays null.
            ring = nullptr;
        }
        if (body) SDL_FreeSurface(body);
        if (ring) SDL_FreeSurface(ring);
    }
    if (!s) return nullptr;
    ++m_linesRendered;
    TexturePtr t = Texture::FromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    m_lines[key] = LineEntry{t, m_frame};
    return t;
}

void FontCache::EndFrame() {
    ++m_frame;
    DropUnused(m_lines, m_frame, kLineCacheSoftLimit);
    DropUnused(m_widths, m_frame, kWidthCacheSoftLimit);
}

} // namespace nudge
