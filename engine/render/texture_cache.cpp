/*
 * Loads sprite pictures and emoji on demand and keeps them by name. A request looks in m_cache,
 * then in m_failed, and only then loads, and Keep stores the result. PrefetchSome runs the queued
 * names through the same loaders in silent mode, so a failure there stays out of m_failed and the
 * first real use still logs it. EndFrame drops unpinned textures that only the cache holds, judged
 * by the epoch that Found and Keep stamp on each entry.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/content/content_assets.h"
#include "engine/core/asset_epoch.h"
#include "engine/log/log.h"
#include "engine/render/image_probe.h"
#include "engine/render/font_cache.h"

namespace nudge {

namespace {

// The size the colour emoji font opens at (its one bitmap size).
constexpr int kEmojiFontSize = 109;

// tried stays set after a failure, so a missing font is looked for and logged once, and later
// calls return null.
TTF_Font* EmojiFont() {
    static TTF_Font* font = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Its own hold on the font library: the font stays open for the whole process.
        TTF_Init();
        std::string path = FontCache::EmojiFontPath();
        if (!path.empty()) font = TTF_OpenFont(path.c_str(), kEmojiFontSize);
        if (!font) Log::Error("colour emoji font not found (install fonts-noto-color-emoji)");
    }
    return font;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

TextureCache::~TextureCache() = default;

// The prefix cut off here is put back by LoadEmoji, so the cache key equals the full name, which
// the lookups in Prefetch and PrefetchSome rely on.
TexturePtr TextureCache::Sprite(std::string_view name) {
    if (name.empty()) return nullptr;
    if (name.substr(0, 6) == "emoji:") return Emoji(name.substr(6));
    return Image(name);
}

// Replaces an entry of the same name. A name that failed earlier works again too, since the
// loaders look in m_cache before m_failed.
void TextureCache::Put(const std::string& name, TexturePtr texture) { Keep(name, std::move(texture), true); }

TexturePtr TextureCache::Found(Entry& e) {
    e.lastUsed = AssetEpoch::Current();
    return e.texture;
}

void TextureCache::Keep(const std::string& key, TexturePtr texture, bool pinned) {
    m_cache[key] = Entry{std::move(texture), AssetEpoch::Current(), pinned};
}

void TextureCache::EndFrame() {
    // A new epoch starts the countdown afresh, even when one is still running.
    if (AssetEpoch::Current() != m_seenEpoch) {
        m_seenEpoch = AssetEpoch::Current();
        m_settle = AssetEpoch::kSettleFrames;
    }
    // Starting from 2, two calls only count down; the third finds 0, leaves -1 behind and sweeps
    // once. Later calls return here until the epoch changes.
    if (m_settle < 0 || m_settle-- > 0) return;
    const size_t before = m_released;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        const Entry& e = it->second;
        // A use count of 1 is the cache's own pointer. Dropping a texture held elsewhere would
        // free nothing and make the next request load a second copy.
        if (!e.pinned && e.texture.use_count() == 1 && AssetEpoch::Stale(e.lastUsed)) {
            it = m_cache.erase(it);
            ++m_released;
        } else {
            ++it;
        }
    }
    if (m_released != before) AssetEpoch::ReturnFreedMemory();
}

void TextureCache::Prefetch(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.empty() || name.compare(0, 6, "shape:") == 0) continue;
        // A name that failed ahead is not queued again, so a missing picture costs one silent try.
        if (m_cache.count(name) || m_failed.count(name) || m_prefetchFailed.count(name)) continue;
        if (std::find(m_prefetch.begin(), m_prefetch.end(), name) != m_prefetch.end()) continue;
        m_prefetch.push_back(name);
    }
}

int TextureCache::PrefetchSome(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int loaded = 0;
    while (!m_prefetch.empty()) {
        std::string name = std::move(m_prefetch.front());
        m_prefetch.pop_front();
        if (m_cache.count(name) || m_failed.count(name)) continue; // drawn meanwhile
        const bool emoji = name.compare(0, 6, "emoji:") == 0;
        TexturePtr t = emoji ? LoadEmoji(std::string_view(name).substr(6), false) : LoadImage(name, false);
        if (!t) m_prefetchFailed[name] = true;
        ++loaded;
        // The clock is read after a load, so a budget of 0 still handles one picture and a slow
        // one can overrun the budget.
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) break;
    }
    return loaded;
}

TexturePtr TextureCache::Image(std::string_view path) { return LoadImage(path, true); }

TexturePtr TextureCache::LoadImage(std::string_view path, bool report) {
    // The map's std::less<> compares a string_view directly, so a hit builds no string.
    if (auto it = m_cache.find(path); it != m_cache.end()) return Found(it->second);
    if (m_failed.count(path)) return nullptr;
    std::string key(path);
    // Pictures come from the content folder only, within the size limit.
    std::string why;
    std::filesystem::path file = std::filesystem::path(ContentAssets::Root()) / key;
    if (ContentAssets::IsSafePath(key, why) && !ContentAssets::IsInside(ContentAssets::Root(), file.string()))
        why = "it leads outside the content folder";
    // The file is probed only while nothing stands against its path, and the first reason found is
    // the one logged.
    if (why.empty()) why = ImageProbe::Check(file.string());
    // Silent mode leaves m_failed alone, so the first draw repeats the checks and reports the
    // reason.
    if (!why.empty() && !report) return nullptr;
    if (!why.empty()) {
        Log::Error("image '" + key + "' is not loaded: " + why);
        m_failed[key] = true;
        return nullptr;
    }
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s && !report) return nullptr;
    if (!s) {
        Log::Error("image '" + key + "' could not be loaded: " + IMG_GetError());
        m_failed[key] = true;
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // Has to come before FromSurface, which takes its own copy of the pixels: later changes to
    // rgba would not reach the texture.
    if (rgba) BleedEdges(rgba);
    TexturePtr t = rgba ? Texture::FromSurface(m_renderer, rgba) : nullptr;
    if (rgba) SDL_FreeSurface(rgba);
    if (!t) {
        if (report) m_failed[key] = true;
        return nullptr;
    }
    Keep(key, t);
    return t;
}

TexturePtr TextureCache::Emoji(std::string_view utf8) { return LoadEmoji(utf8, true); }

TexturePtr TextureCache::LoadEmoji(std::string_view utf8, bool report) {
    std::string key = "emoji:" + std::string(utf8);
    if (auto it = m_cache.find(key); it != m_cache.end()) return Found(it->second);
    if (m_failed.count(key)) return nullptr;
    SDL_Surface* s = RenderEmojiSurface(utf8);
    TexturePtr t = s ? Texture::FromSurface(m_renderer, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!t && !report) return nullptr;
    if (!t) {
        Log::Error("emoji '" + std::string(utf8) + "' could not be drawn");
        m_failed[key] = true;
        return nullptr;
    }
    Keep(key, t);
    return t;
}

// Divides each colour by alpha, with a / 2 added to round to nearest: at alpha 128 a stored 64
// becomes (16320 + 64) / 128 = 128. Alpha 0 cannot be divided by and 255 changes nothing. The cap
// at 255 keeps a colour larger than its alpha from wrapping around in the byte.
void TextureCache::Unpremultiply(SDL_Surface* g) {
    for (int y = 0; y < g->h; ++y) {
        Uint8* p = static_cast<Uint8*>(g->pixels) + y * g->pitch;
        for (int x = 0; x < g->w; ++x, p += 4) {
            int a = p[3];
            if (a && a < 255)
                for (int c = 0; c < 3; ++c) p[c] = Uint8(std::min(255, (p[c] * 255 + a / 2) / a));
        }
    }
}

void TextureCache::BleedEdges(SDL_Surface* s) {
    // Linear filtering mixes in the colour of invisible neighbours; give the invisible pixels next
    // to visible ones the average colour of those neighbours so edges keep their own colour.
    const int w = s->w, h = s->h;
    if (w <= 0 || h <= 0) return;
    const size_t n = size_t(w) * size_t(h);
    std::vector<Uint8> src(n * 4);
    // Pixels that give their colour (source) and pixels with a source among their 8 neighbours
    // (near): only those few are averaged, the invisible rest of a picture is passed over.
    std::vector<Uint8> source(n), across(n), near(n);
    // Each pass spreads colour by one pixel. The second also takes invisible pixels with a
    // non-zero colour as sources, among them those the first pass filled, and so reaches the
    // second pixel out.
    for (int pass = 0; pass < 2; ++pass) {
        // Averages are read from this snapshot while s is written, so a pixel filled in this pass
        // cannot feed its neighbour. The copy also drops the row padding that pitch may include.
        for (int y = 0; y < h; ++y)
            std::copy_n(static_cast<const Uint8*>(s->pixels) + y * s->pitch, size_t(w) * 4,
                        src.data() + size_t(y) * size_t(w) * 4);
        for (size_t i = 0; i < n; ++i) {
            const Uint8* q = src.data() + i * 4;
            source[i] = Uint8(q[3] != 0 || (pass > 0 && (q[0] | q[1] | q[2]) != 0));
        }
        // The test of the 3 by 3 neighbourhood is split in two: across marks a source at x - 1, x
        // or x + 1, then near joins three rows of across.
        for (int y = 0; y < h; ++y) {
            const Uint8* m = source.data() + size_t(y) * size_t(w);
            Uint8* o = across.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) o[x] = Uint8(m[x] | (x > 0 ? m[x - 1] : 0) | (x + 1 < w ? m[x + 1] : 0));
        }
        for (int y = 0; y < h; ++y) {
            // At the top and bottom the row itself stands in for the missing one, which changes
            // nothing in an OR.
            const Uint8* up = across.data() + size_t(y > 0 ? y - 1 : y) * size_t(w);
            const Uint8* mid = across.data() + size_t(y) * size_t(w);
            const Uint8* down = across.data() + size_t(y + 1 < h ? y + 1 : y) * size_t(w);
            Uint8* o = near.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) o[x] = Uint8(up[x] | mid[x] | down[x]);
        }
        for (int y = 0; y < h; ++y) {
            Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                if (source[i] || !near[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if ((dx | dy) == 0 || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = size_t(ny) * size_t(w) + size_t(nx);
                        if (!source[j]) continue;
                        const Uint8* q = src.data() + j * 4;
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++count;
                    }
                // Alpha is left alone, so the filled pixels stay invisible.
                if (count)
                    for (int c = 0; c < 3; ++c) row[x * 4 + c] = Uint8(sum[c] / count);
            }
        }
    }
}

// The caller frees the result. Unpremultiply has to run before BleedEdges, or the darkened colours
// of half-transparent edge pixels would be spread outwards.
SDL_Surface* TextureCache::RenderEmojiSurface(std::string_view utf8) {
    TTF_Font* font = EmojiFont();
    if (!font || utf8.empty()) return nullptr;
    std::string text(utf8);
    // Colour glyphs ignore the colour; alpha must stay 255 (it would scale premultiplied data).
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
    // The font library keeps every glyph it rendered (about 70 KB per colour emoji); ours are
    // kept as textures, so its copies go: setting the size it already has empties its cache.
    TTF_SetFontSize(font, kEmojiFontSize);
    if (!raw) return nullptr;
    SDL_Surface* g = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!g) return nullptr;
    Unpremultiply(g);
    // Crop to the visible pixels, then centre in a square so the sprite fills its size box.
    int x0 = g->w, y0 = g->h, x1 = -1, y1 = -1;
    // Alpha of 8 or less counts as empty, so a faint halo does not widen the crop. The bounds
    // start inverted, and the first visible pixel sets all four.
    for (int y = 0; y < g->h; ++y) {
        const Uint8* p = static_cast<const Uint8*>(g->pixels) + y * g->pitch;
        for (int x = 0; x < g->w; ++x)
            if (p[x * 4 + 3] > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // No pixel passed the threshold: the blank glyph is returned uncropped and does not count as a
    // failure.
    if (x1 < 0) return g;
    // The bounds are inclusive, hence + 1; the + 2 leaves at least one empty pixel on each side
    // for BleedEdges to fill. For 100 by 90 the side is 102 and the picture lands at (1, 6).
    int w = x1 - x0 + 1, h = y1 - y0 + 1, side = std::max(w, h) + 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return g;
    SDL_FillRect(out, nullptr, 0);
    // With blending off the blit copies colour and alpha as they are; blending onto the empty
    // square would darken half-transparent edges.
    SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
    SDL_Rect src{x0, y0, w, h}, dst{(side - w) / 2, (side - h) / 2, w, h};
    SDL_BlitSurface(g, &src, out, &dst);
    SDL_FreeSurface(g);
    BleedEdges(out);
    return out;
}

} // namespace nudge
