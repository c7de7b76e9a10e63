#pragma once
// Loads and keeps the textures of sprites: image files under the content folder and colour emoji
// glyphs ("emoji:🏀"). A name that fails to load is reported once and then reads as nullptr.
// A loaded texture that nothing else holds and that neither the current nor the previous stretch
// of play (AssetEpoch) asked for is let go; asked for again, it loads again (the same picture).

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace nudge {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// A sprite by name: "emoji:<one emoji>" or an image path relative to the content folder (ContentAssets::Root)
    /// ("art/cloud.png", PNG or SVG). nullptr when it can't be loaded (logged once per name).
    TexturePtr Sprite(std::string_view name);
    /// An image file relative to the content root (or an absolute path).
    TexturePtr Image(std::string_view path);
    /// A colour emoji (one code point or one shaped sequence), cropped to a square around its
    /// visible pixels, 128 px on the long side, straight alpha.
    TexturePtr Emoji(std::string_view utf8);
    /// Adds a texture made in code under a name (e.g. "gen:stripes"); Sprite(name) then finds it.
    void Put(const std::string& name, TexturePtr texture);

    /// Renders an emoji into a new RGBA32 surface with straight alpha (nullptr on failure).
    static SDL_Surface* RenderEmojiSurface(std::string_view utf8);
    /// Gives fully transparent RGBA32 pixels next to visible ones the colour of those neighbours
    /// (two pixels deep), so linear filtering does not darken edges.
    static void BleedEdges(SDL_Surface* rgba32);
    /// Turns premultiplied RGBA32 pixels into straight alpha in place.
    static void Unpremultiply(SDL_Surface* rgba32);

    size_t Size() const { return m_cache.size(); }
    /// Called once per frame: lets go of stale textures a while after a new stretch of play began.
    void EndFrame();
    /// Textures let go of so far (tests).
    size_t Released() const { return m_released; }

    // --- loading ahead (pictures a scene will soon draw, made a few per frame) ---------------
    /// Queues sprite names to be loaded before their first draw; names already loaded, queued,
    /// failed or not pictures ("shape:...") are passed over. A picture loaded ahead is the one
    /// Sprite() would have made; one that fails ahead is not reported (its first use reports it).
    void Prefetch(const std::vector<std::string>& names);
    /// Loads queued pictures, in queue order, until about budgetMs have been spent (at least
    /// one); returns how many were loaded. The render system calls it once per frame, after
    /// drawing.
    int PrefetchSome(double budgetMs);
    /// Names still waiting to be loaded ahead.
    size_t PrefetchQueued() const { return m_prefetch.size(); }

private:
    /// Loads a picture; with report false a failure is neither logged nor remembered.
    TexturePtr LoadImage(std::string_view path, bool report);
    TexturePtr LoadEmoji(std::string_view utf8, bool report);
    struct Entry {
        TexturePtr texture;
        uint64_t lastUsed = 0; // stretch of play that last asked for it
        bool pinned = false;   // made in code (Put): cannot be loaded again
    };
    TexturePtr Found(Entry& e);
    void Keep(const std::string& key, TexturePtr texture, bool pinned = false);

    SDL_Renderer* m_renderer;
    std::deque<std::string> m_prefetch;
    std::map<std::string, bool, std::less<>> m_prefetchFailed;
    std::map<std::string, bool, std::less<>> m_failed;
    std::map<std::string, Entry, std::less<>> m_cache;
    uint64_t m_seenEpoch = 0;
    int m_settle = -1; // frames left before the stale textures go; -1: nothing to do
    size_t m_released = 0;
};

} // namespace nudge
