#pragma once
// The software renderer's sprite path: each picture is resampled once per on-screen size and
// rotation step (area-averaged when shrunk, bilinear otherwise) and kept, then blended straight
// into the offscreen surface. Rotations snap to whole degrees; the halved pictures a shrunk image
// is sampled from are kept too, so a turning sprite costs one resample per new angle.

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/soft_rasterizer.h"

struct SDL_Surface;

namespace nudge {

class Texture;

class SpriteBlitter {
public:
    SpriteBlitter() = default;
    ~SpriteBlitter();
    SpriteBlitter(const SpriteBlitter&) = delete;
    SpriteBlitter& operator=(const SpriteBlitter&) = delete;

    /// Draws texture (which must have Pixels()) w x h pixels large, its pivot (normalised, image
    /// y down) at screen point at, turned clockwise on screen by degrees, mirrored by flip bits
    /// (1 horizontal, 2 vertical), tinted. False when the texture has no pixel copy.
    bool Draw(SDL_Surface* dst, SoftRasterizer::Clip clip, const Texture& texture, Vec2 at, float w, float h,
              float screenDegrees, Vec2 pivot, int flip, Color tint);
    /// The image Draw keeps for texture drawn w x h pixels large, turned clockwise by whole
    /// degrees and mirrored by flip bits, with where the pivot lies in it; nullptr when it can't
    /// be made. The caller frees it.
    static SDL_Surface* Resample(const Texture& texture, int w, int h, int degrees, Vec2 pivot, int flip,
                                 Vec2& pivotAt);
    /// Drops images not drawn for a while once the cache is large; called once per frame.
    void EndFrame();
    size_t CachedBytes() const { return m_bytes; }

private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int>;
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Surface* image = nullptr;
        float pivotX = 0.0f; // where the pivot lies in the image
        float pivotY = 0.0f;
        uint64_t lastUsed = 0;
        /// Per row, the columns [first, last) that hold visible pixels.
        std::vector<uint16_t> first;
        std::vector<uint16_t> last;
        /// Neighbours in the order of last use, and the entry's own key in the cache.
        Entry* older = nullptr;
        Entry* newer = nullptr;
        const Key* key = nullptr;
    };
    /// A picture halved k times, kept while sprites are built from it.
    struct Half {
        SDL_Surface* image = nullptr;
        uint64_t lastUsed = 0;
    };
    /// The texture halved until it is at most twice w x h (the texture itself when no halving).
    const SDL_Surface* Level(const Texture& texture, int w, int h);
    /// Resample's image made from src, the texture already halved as Level gives it.
    static SDL_Surface* ResampleFrom(const SDL_Surface* src, int w, int h, int degrees, Vec2 pivot, int flip,
                                     Vec2& pivotAt);
    Entry Build(const Texture& texture, int w, int h, int degrees, Vec2 pivot, int flip);
    /// Large pictures (zoomed-in cameras) are resampled straight onto the visible pixels instead
    /// of being cached; their size changes every frame while a camera zooms.
    void DrawDirect(SDL_Surface* dst, SoftRasterizer::Clip clip, const Texture& texture, Vec2 at, float w, float h,
                    float screenDegrees, Vec2 pivot, int flip, Color tint);

    /// Moves e to the newest end of the order of use.
    void Touch(Entry& e);
    void Unlink(Entry& e);

    std::unordered_map<Key, Entry, KeyHash> m_cache;
    Entry* m_oldest = nullptr; // the images in the order they were last drawn
    Entry* m_newest = nullptr;
    std::map<std::pair<uint64_t, int>, Half> m_levels; // (texture serial, halvings)
    size_t m_bytes = 0;
    uint64_t m_frame = 0;
};

} // namespace nudge
