#include "engine/render/sprite_blitter.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/texture.h"

namespace nudge {

namespace {

// Cached images are dropped when unused for this many frames once the cache holds this much
// (what the last frames drew always stays).
constexpr uint64_t kUnusedFrames = 30;
constexpr size_t kSoftLimitBytes = size_t(2) << 20;
#if defined(__SSE2__)
// How many rows ahead drawing asks for the screen's pixels.
constexpr int kPrefetchRows = 3;
#endif
// Pictures larger than this on screen (in pixels) are drawn directly, not cached.
constexpr float kMaxCachedPixels = 384.0f * 384.0f;

// v in [0, 255] rounded half up, as std::lround does there (the sum is exact in double), without
// the library call: it runs for every pixel of every resampled image.
inline Uint8 RoundByte(float v) { return Uint8(int(double(v) + 0.5)); }

// Straight-alpha "over" of one pixel with alpha a (0..255).
inline void BlendPixel(Uint8* d, int r, int g, int b, int a) {
    if (a >= 255) {
        d[0] = Uint8(r);
        d[1] = Uint8(g);
        d[2] = Uint8(b);
        d[3] = 255;
        return;
    }
    int ia = 255 - a;
    d[0] = Uint8((r * a + d[0] * ia + 127) / 255);
    d[1] = Uint8((g * a + d[1] * ia + 127) / 255);
    d[2] = Uint8((b * a + d[2] * ia + 127) / 255);
    d[3] = Uint8(a + (d[3] * ia + 127) / 255);
}

SDL_Surface* NewImage(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
    // Cleared with ordinary stores: SDL's fill writes past the cache, and the image is filled in
    // right after.
    if (s) std::memset(s->pixels, 0, size_t(s->pitch) * size_t(s->h));
    return s;
}

const Uint8* Texel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// Half size, averaging 2 x 2 blocks with alpha weights (no dark edges).
SDL_Surface* Halve(const SDL_Surface* src) {
    int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
    SDL_Surface* out = NewImage(w, h);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        Uint8* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x, o += 4) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Uint8* p = Texel(src, std::min(src->w - 1, x * 2 + dx), std::min(src->h - 1, y * 2 + dy));
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            if (sum[3] == 0) continue;
            for (int c = 0; c < 3; ++c) o[c] = Uint8(sum[c] / sum[3]);
            o[3] = Uint8(sum[3] / 4);
        }
    }
    return out;
}

// floor for the sample positions (well inside int range), without the library call.
inline int FloorInt(float v) {
    int i = int(v);
    return i - (float(i) > v ? 1 : 0);
}

// Bilinear sample with alpha weights at texel (x0 + tx, y0 + ty), tx and ty in [0, 1);
// outside the image counts as transparent.
inline void SampleAt(const SDL_Surface* s, int x0, float tx, int y0, float ty, float out[4]) {
    const float wts[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1}, ys[4] = {y0, y0, y0 + 1, y0 + 1};
#if defined(__SSE2__)
    // The same sums lane by lane (colour lanes weigh by alpha; the last lane sums the weights).
    __m128 acc = _mm_setzero_ps();
    for (int i = 0; i < 4; ++i) {
        if (xs[i] < 0 || ys[i] < 0 || xs[i] >= s->w || ys[i] >= s->h || wts[i] <= 0.0f) continue;
        const Uint8* p = Texel(s, xs[i], ys[i]);
        const float a = float(p[3]) * wts[i];
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set_ps(1.0f, float(p[2]), float(p[1]), float(p[0])), _mm_set1_ps(a)));
    }
    alignas(16) float sum[4];
    _mm_store_ps(sum, acc);
    if (sum[3] <= 0.0f) {
        out[0] = out[1] = out[2] = out[3] = 0.0f;
        return;
    }
    _mm_storeu_ps(out, _mm_div_ps(acc, _mm_set1_ps(sum[3])));
    out[3] = sum[3];
#else
    float acc[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (xs[i] < 0 || ys[i] < 0 || xs[i] >= s->w || ys[i] >= s->h || wts[i] <= 0.0f) continue;
        const Uint8* p = Texel(s, xs[i], ys[i]);
        float a = float(p[3]) * wts[i];
        for (int c = 0; c < 3; ++c) acc[c] += float(p[c]) * a;
        acc[3] += a;
    }
    if (acc[3] <= 0.0f) {
        out[0] = out[1] = out[2] = out[3] = 0.0f;
        return;
    }
    for (int c = 0; c < 3; ++c) out[c] = acc[c] / acc[3];
    out[3] = acc[3];
#endif
}

inline void Sample(const SDL_Surface* s, float fx, float fy, float out[4]) {
    int x0 = FloorInt(fx), y0 = FloorInt(fy);
    SampleAt(s, x0, fx - float(x0), y0, fy - float(y0), out);
}

#if defined(__SSE2__)
// What one row of a turned picture needs: the turn, the box and where its pivot lies, the mirror
// bits, and the source's scale.
struct TurnedRow {
    const SDL_Surface* src;
    float c, s;   // cosine and sine of the turn
    float pivotX; // where the pivot lies in the image
    Vec2 p;       // the pivot in the unturned box
    float w, h;   // the box
    int flip;     // mirror bits
    float sx, sy; // texels per box unit
};

// The two texel pairs a bilinear sample at (x0, y0) reads, rows y0 and y0 + 1; texels outside the
// picture read as transparent black (they add nothing to the sums, as skipping them would).
inline void TexelPairs(const SDL_Surface* s, int x0, int y0, __m128i& top, __m128i& bottom) {
    const Uint8* pixels = static_cast<const Uint8*>(s->pixels);
    if (unsigned(x0) < unsigned(s->w - 1) && unsigned(y0) < unsigned(s->h - 1)) {
        const Uint8* t = pixels + y0 * s->pitch + x0 * 4;
        top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t));
        bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + s->pitch));
        return;
    }
    Uint32 q[4] = {0, 0, 0, 0}; // (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1)
    for (int k = 0; k < 4; ++k) {
        const int x = x0 + (k & 1), y = y0 + (k >> 1);
        if (x >= 0 && y >= 0 && x < s->w && y < s->h) std::memcpy(&q[k], pixels + y * s->pitch + x * 4, 4);
    }
    top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q));
    bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + 2));
}

// Pixels [xa, xb) of one row of a turned picture (vy: the row centre's offset from the pivot),
// four at a time: lane by lane the same float operations in the same order as the per-pixel path
// (back into the box, mirrored, sampled bilinearly with alpha weights, edge coverage, rounding
// half up), so the bytes are the same. Pixels that stay transparent are left as they are (clear).
void TurnRow(const TurnedRow& t, Uint8* row, int xa, int xb, float vy) {
    const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 c = _mm_set1_ps(t.c), s = _mm_set1_ps(t.s), sign = _mm_set1_ps(-0.0f);
    const __m128 vys = _mm_set1_ps(vy * t.s), vyc = _mm_set1_ps(vy * t.c);
    const __m128 px = _mm_set1_ps(t.p.x), py = _mm_set1_ps(t.p.y), pivotX = _mm_set1_ps(t.pivotX);
    const __m128 w = _mm_set1_ps(t.w), h = _mm_set1_ps(t.h), sx = _mm_set1_ps(t.sx), sy = _mm_set1_ps(t.sy);
    const __m128 minBox = _mm_set1_ps(-1.0f), maxX = _mm_set1_ps(t.w + 1.0f), maxY = _mm_set1_ps(t.h + 1.0f);
    const __m128 c255 = _mm_set1_ps(255.0f);
    const __m128i byte = _mm_set1_epi32(0xff);
    // floor of each lane (the lanes' values lie well inside int range where they are used).
    auto floorInt = [](__m128 v) {
        __m128i i = _mm_cvttps_epi32(v);
        return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), v)));
    };
    // v in [0, 255] rounded half up: the whole part plus one where the fraction is at least a half.
    auto roundByte = [&](__m128 v) {
        __m128i i = _mm_cvttps_epi32(v);
        return _mm_sub_epi32(i, _mm_castps_si128(_mm_cmpge_ps(_mm_sub_ps(v, _mm_cvtepi32_ps(i)), half)));
    };
    for (int x = xa; x < xb; x += 4) {
        const __m128 vx = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), half), pivotX);
        __m128 dx = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, c), vys), px);
        __m128 dy = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_xor_ps(vx, sign), s), vyc), py);
        const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(dx, minBox), _mm_cmpge_ps(dy, minBox)),
                                         _mm_and_ps(_mm_cmple_ps(dx, maxX), _mm_cmple_ps(dy, maxY)));
        int lanes = _mm_movemask_ps(inside);
        if (xb - x < 4) lanes &= (1 << (xb - x)) - 1;
        if (!lanes) continue;
        if (t.flip & 1) dx = _mm_sub_ps(w, dx);
        if (t.flip & 2) dy = _mm_sub_ps(h, dy);
        const __m128 fx = _mm_sub_ps(_mm_mul_ps(dx, sx), half), fy = _mm_sub_ps(_mm_mul_ps(dy, sy), half);
        const __m128i x0 = floorInt(fx), y0 = floorInt(fy);
        const __m128 tx = _mm_sub_ps(fx, _mm_cvtepi32_ps(x0)), ty = _mm_sub_ps(fy, _mm_cvtepi32_ps(y0));
        const __m128 ux = _mm_sub_ps(one, tx), uy = _mm_sub_ps(one, ty);
        const __m128 wts[4] = {_mm_mul_ps(ux, uy), _mm_mul_ps(tx, uy), _mm_mul_ps(ux, ty), _mm_mul_ps(tx, ty)};
        // The four texels of each lane, gathered as one vector per corner of the 2 x 2 block.
        alignas(16) int xs[4], ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), x0);
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), y0);
        __m128i top[4], bottom[4];
        for (int j = 0; j < 4; ++j) {
            if (lanes & (1 << j))
                TexelPairs(t.src, xs[j], ys[j], top[j], bottom[j]);
            else
                top[j] = bottom[j] = _mm_setzero_si128();
        }
        const __m128 top01 = _mm_castsi128_ps(_mm_unpacklo_epi64(top[0], top[1]));
        const __m128 top23 = _mm_castsi128_ps(_mm_unpacklo_epi64(top[2], top[3]));
        const __m128 bottom01 = _mm_castsi128_ps(_mm_unpacklo_epi64(bottom[0], bottom[1]));
        const __m128 bottom23 = _mm_castsi128_ps(_mm_unpacklo_epi64(bottom[2], bottom[3]));
        const __m128i corners[4] = {_mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(2, 0, 2, 0))),
                                    _mm_castps_si128(_mm_shuffle_ps(top01, top23, _MM_SHUFFLE(3, 1, 3, 1))),
                                    _mm_castps_si128(_mm_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(2, 0, 2, 0))),
                                    _mm_castps_si128(_mm_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(3, 1, 3, 1)))};
        __m128 r = zero, g = zero, b = zero, sum = zero;
        for (int k = 0; k < 4; ++k) {
            const __m128i q = corners[k];
            const __m128 a = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(q, 24)), wts[k]);
            r = _mm_add_ps(r, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(q, byte)), a));
            g = _mm_add_ps(g, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(q, 8), byte)), a));
            b = _mm_add_ps(b, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(q, 16), byte)), a));
            sum = _mm_add_ps(sum, a);
        }
        // Lanes with nothing under them divide by one instead (they stay transparent).
        const __m128 seen = _mm_cmpgt_ps(sum, zero);
        const __m128 divisor = _mm_or_ps(_mm_and_ps(seen, sum), _mm_andnot_ps(seen, one));
        const __m128 edge =
            _mm_min_ps(_mm_max_ps(_mm_min_ps(_mm_min_ps(_mm_add_ps(dx, half), _mm_add_ps(_mm_sub_ps(w, dx), half)),
                                             _mm_min_ps(_mm_add_ps(dy, half), _mm_add_ps(_mm_sub_ps(h, dy), half))),
                                  zero),
                       one);
        const __m128 alpha = _mm_and_ps(seen, _mm_mul_ps(sum, edge));
        lanes &= _mm_movemask_ps(_mm_cmpge_ps(alpha, half));
        if (!lanes) continue;
        auto channel = [&](__m128 v) { return roundByte(_mm_min_ps(_mm_max_ps(_mm_div_ps(v, divisor), zero), c255)); };
        __m128i out = _mm_or_si128(
            _mm_or_si128(channel(r), _mm_slli_epi32(channel(g), 8)),
            _mm_or_si128(_mm_slli_epi32(channel(b), 16), _mm_slli_epi32(roundByte(_mm_min_ps(alpha, c255)), 24)));
        Uint8* o = row + x * 4;
        if (lanes == 0xf) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), out);
            continue;
        }
        alignas(16) Uint32 px4[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(px4), out);
        for (int j = 0; j < 4; ++j)
            if (lanes & (1 << j)) std::memcpy(o + j * 4, &px4[j], 4);
    }
}
#endif

// The columns [lo, hi) of a row where v0 + slope * x can lie within [min, max], two columns wider
// on each side than the exact bound (the caller still tests each pixel).
void KeepWithin(float v0, float slope, float min, float max, int& lo, int& hi) {
    if (std::fabs(slope) < 1e-6f) {
        if (v0 < min - 1.0f || v0 > max + 1.0f) hi = lo;
        return;
    }
    float a = (min - v0) / slope, b = (max - v0) / slope;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, int(std::floor(std::max(a, -1e6f))) - 2);
    hi = std::min(hi, int(std::ceil(std::min(b, 1e6f))) + 3);
}

// Blends n untinted RGBA32 pixels over dst ("over", straight alpha). Four at a time with SSE2.
void BlendRow(const Uint8* s, Uint8* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    // Lanes of the alpha channel in an unpacked pair of pixels.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        __m128i alpha = _mm_srli_epi32(src, 24);
        int mask0 = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
        if (mask0 == 0xffff) continue; // all four invisible
        int mask1 = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
        if (mask1 == 0xffff) { // all four opaque
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), src);
            continue;
        }
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        // Alpha of each pixel copied to its four channels.
        __m128i a4 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        a4 = _mm_or_si128(a4, _mm_slli_epi32(a4, 8));
        auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
            // The alpha channel composes as 255 * a + dA * (255 - a).
            s16 = _mm_or_si128(_mm_andnot_si128(alphaLanes, s16), _mm_and_si128(alphaLanes, c255));
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a16)));
            t = _mm_add_epi16(t, c128);
            // (t + t / 256) / 256 is t / 255 rounded, for t up to 255 * 255.
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        __m128i lo = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(a4, zero));
        __m128i hi = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(a4, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const Uint8* p = s + i * 4;
        int a = p[3];
        if (a == 0) continue;
        BlendPixel(d + i * 4, p[0], p[1], p[2], a);
    }
}

// Blends n RGBA32 pixels over dst, each first multiplied by the tint (0..255 per channel):
// colour (c * t + 127) / 255, then "over" with (c * a + d * (255 - a) + 127) / 255. The same
// integer formula handles invisible and opaque pixels, so the SSE2 path needs no branches.
void BlendRowTinted(const Uint8* s, Uint8* d, int n, int tr, int tg, int tb, int ta) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c127 = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i tint =
        _mm_set_epi16(short(ta), short(tb), short(tg), short(tr), short(ta), short(tb), short(tg), short(tr));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // v / 255 rounded down, exact for v up to 65152.
    auto div255 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    auto mix = [&](__m128i s16, __m128i d16) {
        __m128i t = div255(_mm_add_epi16(_mm_mullo_epi16(s16, tint), c127));
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // The alpha channel composes as 255 * a + dA * (255 - a).
        t = _mm_or_si128(_mm_andnot_si128(alphaLanes, t), _mm_and_si128(alphaLanes, c255));
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(t, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)));
        return div255(_mm_add_epi16(v, c127));
    };
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)) == 0xffff) continue;
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        __m128i lo = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        __m128i hi = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    bool plain = tr == 255 && tg == 255 && tb == 255;
    for (; i < n; ++i) {
        const Uint8* p = s + i * 4;
        Uint8* q = d + i * 4;
        int a = p[3];
        if (a == 0) continue;
        if (ta != 255) a = (a * ta + 127) / 255;
        int r = p[0], g = p[1], b = p[2];
        if (!plain) {
            r = (r * tr + 127) / 255;
            g = (g * tg + 127) / 255;
            b = (b * tb + 127) / 255;
        }
        if (a == 255) {
            q[0] = Uint8(r);
            q[1] = Uint8(g);
            q[2] = Uint8(b);
            q[3] = 255;
            continue;
        }
        int ia = 255 - a;
        q[0] = Uint8((r * a + q[0] * ia + 127) / 255);
        q[1] = Uint8((g * a + q[1] * ia + 127) / 255);
        q[2] = Uint8((b * a + q[2] * ia + 127) / 255);
        q[3] = Uint8(a + (q[3] * ia + 127) / 255);
    }
}

} // namespace

SpriteBlitter::~SpriteBlitter() {
    for (auto& [k, e] : m_cache) SDL_FreeSurface(e.image);
    for (auto& [k, l] : m_levels) SDL_FreeSurface(l.image);
}

SDL_Surface* SpriteBlitter::Resample(const Texture& texture, int w, int h, int degrees, Vec2 pivot, int flip,
                                     Vec2& pivotAt) {
    const SDL_Surface* full = texture.Pixels();
    // Shrink by halves until the picture is at most twice the wanted size.
    SDL_Surface* level = nullptr;
    const SDL_Surface* src = full;
    while (src->w >= 2 * w && src->h >= 2 * h && src->w > 1 && src->h > 1) {
        SDL_Surface* next = Halve(src);
        if (!next) break;
        if (level) SDL_FreeSurface(level);
        level = next;
        src = level;
    }
    SDL_Surface* image = ResampleFrom(src, w, h, degrees, pivot, flip, pivotAt);
    if (level) SDL_FreeSurface(level);
    return image;
}

const SDL_Surface* SpriteBlitter::Level(const Texture& texture, int w, int h) {
    // The same halves as Resample makes, each kept while sprites are built from it.
    const SDL_Surface* src = texture.Pixels();
    for (int k = 1; src->w >= 2 * w && src->h >= 2 * h && src->w > 1 && src->h > 1; ++k) {
        auto it = m_levels.find({texture.Serial(), k});
        if (it == m_levels.end()) {
            SDL_Surface* next = Halve(src);
            if (!next) break;
            m_bytes += size_t(next->pitch) * size_t(next->h);
            it = m_levels.emplace(std::make_pair(texture.Serial(), k), Half{next, m_frame}).first;
        }
        it->second.lastUsed = m_frame;
        src = it->second.image;
    }
    return src;
}

SDL_Surface* SpriteBlitter::ResampleFrom(const SDL_Surface* src, int w, int h, int degrees, Vec2 pivot, int flip,
                                         Vec2& pivotAt) {
    float rad = float(degrees) * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    Vec2 p{pivot.x * float(w), pivot.y * float(h)};
    // Bounds of the turned box around the pivot.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{float(w), 0}, Vec2{0, float(h)}, Vec2{float(w), float(h)}}) {
        Vec2 v = corner - p;
        Vec2 r{v.x * c - v.y * s, v.x * s + v.y * c};
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x);
        maxY = std::max(maxY, r.y);
    }
    int iw = int(std::ceil(maxX - minX)) + 2, ih = int(std::ceil(maxY - minY)) + 2;
    SDL_Surface* image = NewImage(iw, ih);
    pivotAt = Vec2{-minX + 1.0f, -minY + 1.0f};
    if (!image) return nullptr;
    float sx = float(src->w) / float(w), sy = float(src->h) / float(h);
    // One resampled pixel from its sample and the coverage of the box edge there (square
    // pictures get smooth turned edges).
    auto put = [](Uint8* o, const float t[4], float edge) {
        float a = t[3] * edge;
        if (a < 0.5f) return;
        for (int k = 0; k < 3; ++k) o[k] = RoundByte(math::Clamp(t[k], 0.0f, 255.0f));
        o[3] = RoundByte(std::min(a, 255.0f));
    };
    if (degrees == 0) {
        // Unturned: where a pixel samples is its column's position and its row's, worked out
        // once per column and row (the same figures as the turned path gives at 0 degrees).
        struct Axis {
            bool inside;
            int texel;  // the sample lies between this texel and the next,
            float frac; // this far on
            float edge; // coverage of the box edges on this axis
        };
        auto axis = [](float v, float pivotAt, float size, bool flipped, float scale) {
            float d = v + pivotAt;
            Axis a{!(d < -1.0f || d > size + 1.0f), 0, 0.0f, 0.0f};
            if (flipped) d = size - d;
            const float at = d * scale - 0.5f;
            a.texel = FloorInt(at);
            a.frac = at - float(a.texel);
            a.edge = std::min(d + 0.5f, size - d + 0.5f);
            return a;
        };
        std::vector<Axis> cols(static_cast<size_t>(iw));
        for (int x = 0; x < iw; ++x)
            cols[size_t(x)] = axis(float(x) + 0.5f - pivotAt.x, p.x, float(w), (flip & 1) != 0, sx);
        for (int y = 0; y < ih; ++y) {
            const Axis row = axis(float(y) + 0.5f - pivotAt.y, p.y, float(h), (flip & 2) != 0, sy);
            if (!row.inside) continue;
            Uint8* o = static_cast<Uint8*>(image->pixels) + y * image->pitch;
            for (int x = 0; x < iw; ++x, o += 4) {
                const Axis& col = cols[size_t(x)];
                if (!col.inside) continue;
                float t[4];
                SampleAt(src, col.texel, col.frac, row.texel, row.frac, t);
                put(o, t, math::Clamp01(std::min(col.edge, row.edge)));
            }
        }
    } else {
#if defined(__SSE2__)
        const TurnedRow turned{src, c, s, pivotAt.x, p, float(w), float(h), flip, sx, sy};
#endif
        for (int y = 0; y < ih; ++y) {
            Uint8* row = static_cast<Uint8*>(image->pixels) + y * image->pitch;
            // Only the columns whose point can fall inside the box are visited (the turned
            // corners of the image stay transparent).
            const float vy = float(y) + 0.5f - pivotAt.y, vx0 = 0.5f - pivotAt.x;
            int xa = 0, xb = iw;
            KeepWithin(vx0 * c + vy * s + p.x, c, -1.0f, float(w) + 1.0f, xa, xb);
            KeepWithin(-vx0 * s + vy * c + p.y, -s, -1.0f, float(h) + 1.0f, xa, xb);
            xa = std::max(xa, 0);
#if defined(__SSE2__)
            TurnRow(turned, row, xa, xb, vy);
#else
            Uint8* o = row + xa * 4;
            for (int x = xa; x < xb; ++x, o += 4) {
                Vec2 v{float(x) + 0.5f - pivotAt.x, vy};
                // Back into the unturned box, then mirrored, then into texels.
                Vec2 d{v.x * c + v.y * s + p.x, -v.x * s + v.y * c + p.y};
                if (d.x < -1.0f || d.y < -1.0f || d.x > float(w) + 1.0f || d.y > float(h) + 1.0f) continue;
                if (flip & 1) d.x = float(w) - d.x;
                if (flip & 2) d.y = float(h) - d.y;
                float t[4];
                Sample(src, d.x * sx - 0.5f, d.y * sy - 0.5f, t);
                put(o, t,
                    math::Clamp01(std::min({d.x + 0.5f, float(w) - d.x + 0.5f, d.y + 0.5f, float(h) - d.y + 0.5f})));
            }
#endif
        }
    }
    return image;
}

SpriteBlitter::Entry SpriteBlitter::Build(const Texture& texture, int w, int h, int degrees, Vec2 pivot, int flip) {
    Entry e;
    Vec2 pivotAt;
    e.image = ResampleFrom(Level(texture, w, h), w, h, degrees, pivot, flip, pivotAt);
    if (!e.image) return e;
    e.pivotX = pivotAt.x;
    e.pivotY = pivotAt.y;
    const int iw = e.image->w, ih = e.image->h;
    // Visible spans per row: drawing skips the transparent corners of turned images.
    e.first.assign(size_t(ih), 0);
    e.last.assign(size_t(ih), 0);
    for (int y = 0; y < ih; ++y) {
        const Uint8* row = static_cast<const Uint8*>(e.image->pixels) + y * e.image->pitch;
        int a = 0, b = iw;
        while (a < iw && row[a * 4 + 3] == 0) ++a;
        while (b > a && row[(b - 1) * 4 + 3] == 0) --b;
        e.first[size_t(y)] = uint16_t(a);
        e.last[size_t(y)] = uint16_t(std::max(a, b));
    }
    return e;
}

bool SpriteBlitter::Draw(SDL_Surface* dst, SoftRasterizer::Clip clip, const Texture& texture, Vec2 at, float w, float h,
                         float screenDegrees, Vec2 pivot, int flip, Color tint) {
    if (!texture.Pixels()) return false;
    if (w * h > kMaxCachedPixels) {
        DrawDirect(dst, clip, texture, at, w, h, screenDegrees, pivot, flip, tint);
        return true;
    }
    int iw = std::max(1, int(std::lround(w))), ih = std::max(1, int(std::lround(h)));
    int deg = int(std::lround(screenDegrees)) % 360;
    if (deg < 0) deg += 360;
    Key key{texture.Serial(), iw, ih, deg, flip, int(std::lround(pivot.x * 64)), int(std::lround(pivot.y * 64))};
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        Entry e = Build(texture, iw, ih, deg, pivot, flip);
        if (!e.image) return true;
        m_bytes += size_t(e.image->pitch) * size_t(e.image->h);
        it = m_cache.emplace(key, std::move(e)).first;
        it->second.key = &it->first;
    }
    Entry& e = it->second;
    e.lastUsed = m_frame;
    Touch(e);
    const SDL_Surface* img = e.image;
    int left = int(std::lround(at.x - e.pivotX)), top = int(std::lround(at.y - e.pivotY));
    int x0 = std::max({left, clip.x0, 0}), y0 = std::max({top, clip.y0, 0});
    int x1 = std::min({left + img->w, clip.x1, dst->w}), y1 = std::min({top + img->h, clip.y1, dst->h});
    auto ch = [](float v) { return int(std::lround(math::Clamp01(v) * 255.0f)); };
    int tr = ch(tint.r), tg = ch(tint.g), tb = ch(tint.b), ta = ch(tint.a);
    bool plain = tr == 255 && tg == 255 && tb == 255;
    for (int y = y0; y < y1; ++y) {
        int rx0 = std::max(x0, left + int(e.first[size_t(y - top)])),
            rx1 = std::min(x1, left + int(e.last[size_t(y - top)]));
        const Uint8* s = static_cast<const Uint8*>(img->pixels) + (y - top) * img->pitch + (rx0 - left) * 4;
        Uint8* d = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + rx0 * 4;
#if defined(__SSE2__)
        // The screen rows a sprite covers lie far apart in memory, out of reach of the cache's own
        // look-ahead: ask for a later row's pixels while this one is blended.
        if (y + kPrefetchRows < y1) {
            const char* ahead = reinterpret_cast<const char*>(dst->pixels) + (y + kPrefetchRows) * dst->pitch;
            for (int x = x0 * 4; x < x1 * 4; x += 64) _mm_prefetch(ahead + x, _MM_HINT_T0);
            _mm_prefetch(ahead + x1 * 4 - 1, _MM_HINT_T0);
            const char* from = reinterpret_cast<const char*>(s) + kPrefetchRows * img->pitch;
            for (int x = 0; x < (rx1 - rx0) * 4; x += 64) _mm_prefetch(from + x, _MM_HINT_T0);
        }
#endif
        if (plain && ta == 255)
            BlendRow(s, d, rx1 - rx0);
        else
            BlendRowTinted(s, d, rx1 - rx0, tr, tg, tb, ta);
    }
    return true;
}

void SpriteBlitter::DrawDirect(SDL_Surface* dst, SoftRasterizer::Clip clip, const Texture& texture, Vec2 at, float w,
                               float h, float screenDegrees, Vec2 pivot, int flip, Color tint) {
    const SDL_Surface* src = texture.Pixels();
    float rad = screenDegrees * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    Vec2 p{pivot.x * w, pivot.y * h};
    // Screen bounds of the turned box, cut to the clip: only visible pixels are computed.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0, h}, Vec2{w, h}}) {
        Vec2 v = corner - p;
        Vec2 r{at.x + v.x * c - v.y * s, at.y + v.x * s + v.y * c};
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x);
        maxY = std::max(maxY, r.y);
    }
    int x0 = std::max({clip.x0, 0, int(std::floor(std::max(minX, -1e6f)))});
    int y0 = std::max({clip.y0, 0, int(std::floor(std::max(minY, -1e6f)))});
    int x1 = std::min({clip.x1, dst->w, int(std::ceil(std::min(maxX, 1e6f)))});
    int y1 = std::min({clip.y1, dst->h, int(std::ceil(std::min(maxY, 1e6f)))});
    if (x1 <= x0 || y1 <= y0) return;
    float sx = float(src->w) / w, sy = float(src->h) / h;
    auto ch = [](float v) { return math::Clamp01(v); };
    float tr = ch(tint.r), tg = ch(tint.g), tb = ch(tint.b), ta = ch(tint.a);
    for (int y = y0; y < y1; ++y) {
        Uint8* d = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, d += 4) {
            Vec2 v{float(x) + 0.5f - at.x, float(y) + 0.5f - at.y};
            Vec2 q{v.x * c + v.y * s + p.x, -v.x * s + v.y * c + p.y};
            if (q.x < 0.0f || q.y < 0.0f || q.x >= w || q.y >= h) continue;
            if (flip & 1) q.x = w - q.x;
            if (flip & 2) q.y = h - q.y;
            float t[4];
            Sample(src, q.x * sx - 0.5f, q.y * sy - 0.5f, t);
            int a = int(t[3] * ta + 0.5f);
            if (a <= 0) continue;
            BlendPixel(d, int(t[0] * tr + 0.5f), int(t[1] * tg + 0.5f), int(t[2] * tb + 0.5f), std::min(a, 255));
        }
    }
}

size_t SpriteBlitter::KeyHash::operator()(const Key& k) const {
    uint64_t h = std::get<0>(k);
    auto mix = [&h](int v) { h = (h ^ uint64_t(uint32_t(v))) * 0x100000001b3ull; };
    mix(std::get<1>(k));
    mix(std::get<2>(k));
    mix(std::get<3>(k));
    mix(std::get<4>(k));
    mix(std::get<5>(k));
    mix(std::get<6>(k));
    return size_t(h ^ (h >> 29));
}

void SpriteBlitter::Unlink(Entry& e) {
    (e.older ? e.older->newer : m_oldest) = e.newer;
    (e.newer ? e.newer->older : m_newest) = e.older;
    e.older = e.newer = nullptr;
}

void SpriteBlitter::Touch(Entry& e) {
    if (m_newest == &e) return;
    if (e.older || e.newer || m_oldest == &e) Unlink(e);
    e.older = m_newest;
    (m_newest ? m_newest->newer : m_oldest) = &e;
    m_newest = &e;
}

void SpriteBlitter::EndFrame() {
    ++m_frame;
    if (m_bytes <= kSoftLimitBytes) return;
    // The oldest images first: the walk stops at the first one drawn lately.
    while (m_oldest && m_frame - m_oldest->lastUsed > kUnusedFrames) {
        Entry& e = *m_oldest;
        Unlink(e);
        m_bytes -= size_t(e.image->pitch) * size_t(e.image->h);
        SDL_FreeSurface(e.image);
        const Key key = *e.key;
        m_cache.erase(key);
    }
    for (auto it = m_levels.begin(); it != m_levels.end();) {
        if (m_frame - it->second.lastUsed > kUnusedFrames) {
            m_bytes -= size_t(it->second.image->pitch) * size_t(it->second.image->h);
            SDL_FreeSurface(it->second.image);
            it = m_levels.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace nudge
