#include "engine/render/soft_rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/tessellator.h"

namespace nudge {

namespace {

// Coverage accumulation over a band of rows. Column 0 lies left of the visible area so edges
// left of the clip still count; the last two columns lie right of it. Cells are all zero between
// fills; a bit per cell marks the ones an edge touched, so blending visits only those and clearing
// costs nothing for the untouched inside of a shape.
class Accumulator {
public:
    void Reset(int visibleWidth, int height) {
        m_w = visibleWidth + 3;
        m_h = height;
        m_words = (m_w + 63) / 64;
        size_t cells = size_t(m_w) * size_t(m_h), words = size_t(m_words) * size_t(m_h);
        if (m_cells.size() < cells) m_cells.resize(cells, 0.0f);
        if (m_marks.size() < words) m_marks.resize(words, 0);
    }
    int Width() const { return m_w; }
    int Words() const { return m_words; }
    float* Row(int y) { return m_cells.data() + size_t(y) * size_t(m_w); }
    uint64_t* Marks(int y) { return m_marks.data() + size_t(y) * size_t(m_words); }

    /// An edge from p to q minus shift (band coordinates: x shifted by one column). Clipping runs
    /// in double, so points far outside the band neither overflow nor lose the edge's slope, and
    /// every piece handed on lies exactly inside the band.
    void Edge(Vec2 p, Vec2 q, Vec2 shift) {
        double px = double(p.x) - double(shift.x), py = double(p.y) - double(shift.y);
        double qx = double(q.x) - double(shift.x), qy = double(q.y) - double(shift.y);
        if (py == qy) return;
        float dir = 1.0f;
        if (py > qy) {
            std::swap(px, qx);
            std::swap(py, qy);
            dir = -1.0f;
        }
        // Vertical clip to the band.
        const double h = double(m_h);
        if (qy <= 0.0 || py >= h) return;
        auto xAt = [&](double y) { return Between(py, px, qy, qx, y); };
        double ax = px, ay = py, bx = qx, by = qy;
        if (py < 0.0) {
            ax = xAt(0.0);
            ay = 0.0;
        }
        if (qy > h) {
            bx = xAt(h);
            by = h;
        }
        // Horizontal clip: parts outside are pressed onto the border (their cover still counts).
        // The points where the edge crosses a border are found from x, so a crossing a hair from
        // an end point far outside still splits the edge there.
        const double xl = 0.0, xr = double(m_w - 2);
        double xs[4] = {ax, 0.0, 0.0, bx}, ys[4] = {ay, 0.0, 0.0, by};
        int n = 1;
        auto cross = [&](double border) {
            if ((ax < border) == (bx < border)) return;
            double y = Between(ax, ay, bx, by, border);
            xs[n] = border;
            ys[n] = std::min(std::max(y, ys[n - 1]), by);
            ++n;
        };
        if (ax < bx) {
            cross(xl);
            cross(xr);
        } else {
            cross(xr);
            cross(xl);
        }
        xs[n] = bx;
        ys[n] = by;
        auto at = [&](int i) { return Vec2{float(std::min(std::max(xs[i], xl), xr)), float(ys[i])}; };
        for (int i = 0; i < n; ++i) Line(at(i), at(i + 1), dir);
    }

private:
    // The value at u on the line through (u0, v0) and (u1, v1), reckoned from the nearer end so
    // that an end far away does not swamp it.
    static double Between(double u0, double v0, double u1, double v1, double u) {
        if (std::fabs(u - u0) <= std::fabs(u - u1)) return v0 + (v1 - v0) * ((u - u0) / (u1 - u0));
        return v1 + (v0 - v1) * ((u - u1) / (u0 - u1));
    }

    // Marks the cells [a, b] of row y as touched.
    void Mark(int y, int a, int b) {
        uint64_t* m = Marks(y);
        int wa = a >> 6, wb = b >> 6;
        uint64_t lo = ~uint64_t(0) << (a & 63), hi = ~uint64_t(0) >> (63 - (b & 63));
        if (wa == wb) {
            m[wa] |= lo & hi;
            return;
        }
        m[wa] |= lo;
        for (int i = wa + 1; i < wb; ++i) m[i] = ~uint64_t(0);
        m[wb] |= hi;
    }

    // a.y < b.y, both inside the band; x inside [0, w - 2]. The crossing of each row boundary is
    // computed from a (not summed up row by row) and kept between a.x and b.x, and the last row
    // ends at b exactly, so the cells touched never leave the band.
    void Line(Vec2 a, Vec2 b, float dir) {
        if (b.y - a.y <= 1e-7f) return;
        float dxdy = (b.x - a.x) / (b.y - a.y);
        float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        float x = a.x;
        int yStart = int(a.y), yEnd = std::min(m_h, int(std::ceil(b.y)));
        for (int y = yStart; y < yEnd; ++y) {
            float* row = m_cells.data() + size_t(y) * size_t(m_w);
            float yNext = float(y + 1);
            float dy = std::min(yNext, b.y) - std::max(float(y), a.y);
            float xnext = yNext >= b.y ? b.x : math::Clamp(a.x + dxdy * (yNext - a.y), lo, hi);
            float d = dy * dir;
            // Rounding can carry the edge a hair past the clamped border: keep it on the cells.
            float x0 = std::max(std::min(x, xnext), 0.0f), x1 = std::min(std::max(x, xnext), float(m_w - 2));
            // Both are at least zero: truncation is their floor (without the library's general case).
            int x0i = int(x0);
            float x0f = float(x0i);
            int x1i = int(x1);
            x1i += float(x1i) < x1 ? 1 : 0;
            if (x1i <= x0i + 1) {
                // The edge stays within one column in this row.
                float mid = 0.5f * (x + xnext) - x0f;
                row[x0i] += d * (1.0f - mid);
                row[x0i + 1] += d * mid;
                Mark(y, x0i, x0i + 1);
            } else {
                float s = 1.0f / (x1 - x0);
                float f0 = x0 - x0f;
                float a0 = 0.5f * s * (1.0f - f0) * (1.0f - f0);
                float f1 = x1 - float(x1i) + 1.0f;
                float am = 0.5f * s * f1 * f1;
                row[x0i] += d * a0;
                if (x1i == x0i + 2) {
                    row[x0i + 1] += d * (1.0f - a0 - am);
                } else {
                    float a1 = s * (1.5f - f0);
                    row[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                    float a2 = a1 + float(x1i - x0i - 3) * s;
                    row[x1i - 1] += d * (1.0f - a2 - am);
                }
                if (x1i < m_w) row[x1i] += d * am;
                Mark(y, x0i, std::min(x1i, m_w - 1));
            }
            x = xnext;
        }
    }

    int m_w = 0;
    int m_h = 0;
    int m_words = 0;
    std::vector<float> m_cells;
    std::vector<uint64_t> m_marks;
};

Accumulator& SharedAccumulator() {
    static Accumulator acc;
    return acc;
}

// How many rows ahead blending asks for the target's pixels: a shape's rows lie far apart in
// memory, out of reach of the cache's own look-ahead.
constexpr int kPrefetchRows = 2;

inline void PrefetchRow(const Uint8* p, int bytes) {
#if defined(__SSE2__)
    const char* c = reinterpret_cast<const char*>(p);
    for (int i = 0; i < bytes; i += 64) _mm_prefetch(c + i, _MM_HINT_T0);
    _mm_prefetch(c + bytes - 1, _MM_HINT_T0);
#else
    (void)p;
    (void)bytes;
#endif
}

// Writes pixels [x, end) of one line with coverage sum (straight-alpha "over").
inline void Span(Uint8* line, int x, int end, float sum, float alpha, int sr, int sg, int sb, Uint32 solid) {
    float cov = std::min(std::fabs(sum), 1.0f);
    if (cov < 0.002f) return;
    int a = int(cov * alpha * 255.0f + 0.5f);
    Uint8* px = line + x * 4;
    if (a >= 255) {
        for (int i = x; i < end; ++i, px += 4) std::memcpy(px, &solid, 4);
    } else if (a > 0) {
        int ia = 255 - a;
        int pr = sr * a + 127, pg = sg * a + 127, pb = sb * a + 127;
        int i = x;
#if defined(__SSE2__)
        // Four pixels at a time: (colour * a + dst * (255 - a)) / 255, alpha a + dA * (255 - a) / 255.
        const __m128i zero = _mm_setzero_si128();
        const __m128i add =
            _mm_set_epi16(short(255 * a + 128), short(sb * a + 128), short(sg * a + 128), short(sr * a + 128),
                          short(255 * a + 128), short(sb * a + 128), short(sg * a + 128), short(sr * a + 128));
        const __m128i inv = _mm_set1_epi16(short(ia));
        for (; i + 4 <= end; i += 4, px += 16) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
            auto mix = [&](__m128i d16) {
                __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, inv), add);
                return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            };
            __m128i lo = mix(_mm_unpacklo_epi8(d, zero)), hi = mix(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < end; ++i, px += 4) {
            px[0] = Uint8((pr + px[0] * ia) / 255);
            px[1] = Uint8((pg + px[1] * ia) / 255);
            px[2] = Uint8((pb + px[2] * ia) / 255);
            px[3] = Uint8(a + (px[3] * ia + 127) / 255);
        }
    }
}

// Walks the accumulated coverage and leaves the accumulator all zero again. Pixel x takes the
// running sum of columns 0..x+1; between touched cells the sum stays the same, so each stretch
// between them is one span: span(row, first, end, sum).
template <class SpanFn>
void Sweep(Accumulator& acc, int visW, int h, SpanFn&& span) {
    int words = acc.Words();
    for (int y = 0; y < h; ++y) {
        float* row = acc.Row(y);
        uint64_t* marks = acc.Marks(y);
        float sum = 0.0f;
        int pos = 0; // first pixel not yet written
        for (int wi = 0; wi < words; ++wi) {
            uint64_t bits = marks[wi];
            if (!bits) continue;
            marks[wi] = 0;
            while (bits) {
                int c = wi * 64 + __builtin_ctzll(bits);
                bits &= bits - 1;
                int px = std::min(c - 1, visW);
                if (px > pos) {
                    span(y, pos, px, sum);
                    pos = px;
                }
                sum += row[c];
                row[c] = 0.0f;
            }
        }
        if (pos < visW) span(y, pos, visW, sum);
    }
}

// Blends the accumulated coverage over dst in one colour.
void Blend(SDL_Surface* dst, int bx0, int by0, Accumulator& acc, int visW, int h, Color color) {
    auto ch = [](float v) { return int(std::lround(math::Clamp01(v) * 255.0f)); };
    int sr = ch(color.r), sg = ch(color.g), sb = ch(color.b);
    float alpha = math::Clamp01(color.a);
    Uint8 solidBytes[4] = {Uint8(sr), Uint8(sg), Uint8(sb), 255};
    Uint32 solid;
    std::memcpy(&solid, solidBytes, 4);
    Uint8* base = static_cast<Uint8*>(dst->pixels) + by0 * dst->pitch + bx0 * 4;
    int fetched = -1;
    Sweep(acc, visW, h, [&](int y, int x, int end, float sum) {
        if (y != fetched) {
            fetched = y;
            if (y + kPrefetchRows < h) PrefetchRow(base + (y + kPrefetchRows) * dst->pitch, visW * 4);
        }
        Span(base + y * dst->pitch, x, end, sum, alpha, sr, sg, sb, solid);
    });
}

// One closed contour without owning its points.
struct ContourRef {
    const Vec2* points;
    size_t count;
};

// Accumulates the coverage of the contours inside the clip; false when nothing can show. The
// box drawn is [x0, x0 + w) x [y0, y0 + h).
bool Accumulate(SDL_Surface* dst, SoftRasterizer::Clip clip, const ContourRef* contours, size_t count, int& x0, int& y0,
                int& w, int& h) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t k = 0; k < count; ++k)
        for (size_t i = 0; i < contours[k].count; ++i) {
            Vec2 p = contours[k].points[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    if (minX > maxX) return false;
    // The box in whole pixels, bounded in float first: points may lie far outside any int.
    auto whole = [](float v) { return int(math::Clamp(v, -1e9f, 1e9f)); };
    x0 = std::max({clip.x0, 0, whole(std::floor(minX))});
    y0 = std::max({clip.y0, 0, whole(std::floor(minY))});
    int x1 = std::min({clip.x1, dst->w, whole(std::ceil(maxX)) + 1});
    int y1 = std::min({clip.y1, dst->h, whole(std::ceil(maxY)) + 1});
    if (x1 <= x0 || y1 <= y0) return false;
    w = x1 - x0;
    h = y1 - y0;
    Accumulator& acc = SharedAccumulator();
    acc.Reset(w, h);
    Vec2 shift{float(x0) - 1.0f, float(y0)};
    for (size_t k = 0; k < count; ++k) {
        const Vec2* c = contours[k].points;
        size_t n = contours[k].count;
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) acc.Edge(c[i], c[i + 1 < n ? i + 1 : 0], shift);
    }
    return true;
}

void FillContours(SDL_Surface* dst, SoftRasterizer::Clip clip, const ContourRef* contours, size_t count, Color color) {
    if (!dst || color.a <= 0.0f) return;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    if (Accumulate(dst, clip, contours, count, x0, y0, w, h)) Blend(dst, x0, y0, SharedAccumulator(), w, h, color);
}

} // namespace

void SoftRasterizer::Fill(SDL_Surface* dst, Clip clip, const std::vector<Vec2>& contour, Color color) {
    ContourRef one{contour.data(), contour.size()};
    FillContours(dst, clip, &one, 1, color);
}

void SoftRasterizer::Fill(SDL_Surface* dst, Clip clip, const std::vector<std::vector<Vec2>>& contours, Color color) {
    std::vector<ContourRef> refs;
    refs.reserve(contours.size());
    for (const auto& c : contours) refs.push_back({c.data(), c.size()});
    FillContours(dst, clip, refs.data(), refs.size(), color);
}

void SoftRasterizer::FillTextured(SDL_Surface* dst, Clip clip, const std::vector<Vec2>& contour,
                                  const SDL_Surface* texels, float destX, float destY, float destW, float destH,
                                  Color tint) {
    if (!dst || !texels || texels->w <= 0 || texels->h <= 0 || tint.a <= 0.0f) return;
    if (!(destW > 0.0f) || !(destH > 0.0f)) return;
    ContourRef one{contour.data(), contour.size()};
    int x0 = 0, y0 = 0, w = 0, h = 0;
    if (!Accumulate(dst, clip, &one, 1, x0, y0, w, h)) return;
    auto ch = [](float v) { return int(std::lround(math::Clamp01(v) * 255.0f)); };
    int tr = ch(tint.r), tg = ch(tint.g), tb = ch(tint.b);
    float alpha = math::Clamp01(tint.a);
    // Nearest texel of each pixel centre; the columns are the same on every row.
    static std::vector<int> cols;
    cols.resize(size_t(w));
    int tw = texels->w, th = texels->h;
    for (int i = 0; i < w; ++i) {
        float u = (float(x0 + i) + 0.5f - destX) / destW;
        cols[size_t(i)] = math::Clamp(int(std::floor(u * float(tw))), 0, tw - 1);
    }
    Uint8* base = static_cast<Uint8*>(dst->pixels) + y0 * dst->pitch + x0 * 4;
    const Uint8* src = static_cast<const Uint8*>(texels->pixels);
    Sweep(SharedAccumulator(), w, h, [&](int y, int x, int end, float sum) {
        float cov = std::min(std::fabs(sum), 1.0f);
        if (cov < 0.002f) return;
        int ca = int(cov * alpha * 255.0f + 0.5f);
        if (ca <= 0) return;
        float v = (float(y0 + y) + 0.5f - destY) / destH;
        int ty = math::Clamp(int(std::floor(v * float(th))), 0, th - 1);
        const Uint8* trow = src + ty * texels->pitch;
        Uint8* px = base + y * dst->pitch + x * 4;
        for (int i = x; i < end; ++i, px += 4) {
            const Uint8* t = trow + cols[size_t(i)] * 4;
            int a = (t[3] * ca + 127) / 255;
            if (a <= 0) continue;
            int ia = 255 - a;
            int r = (t[0] * tr + 127) / 255, g = (t[1] * tg + 127) / 255, b = (t[2] * tb + 127) / 255;
            px[0] = Uint8((r * a + px[0] * ia + 127) / 255);
            px[1] = Uint8((g * a + px[1] * ia + 127) / 255);
            px[2] = Uint8((b * a + px[2] * ia + 127) / 255);
            px[3] = Uint8(a + (px[3] * ia + 127) / 255);
        }
    });
}

void SoftRasterizer::Stroke(SDL_Surface* dst, Clip clip, const std::vector<Vec2>& pts, const std::vector<float>& half,
                            bool closed, Color color) {
    size_t n = pts.size();
    if (n < 2 || half.size() != n) return;
    // Scratch kept between calls: strokes are drawn every frame.
    static std::vector<Vec2> offs;
    static std::vector<Vec2> corners;
    static std::vector<ContourRef> quads;
    Tessellator::StrokeOffsets(pts, closed, offs);
    size_t segs = closed ? n : n - 1;
    corners.resize(segs * 4);
    quads.resize(segs);
    for (size_t s = 0; s < segs; ++s) {
        size_t a = s, b = (s + 1) % n;
        Vec2* q = corners.data() + s * 4;
        q[0] = pts[a] + offs[a] * half[a];
        q[1] = pts[b] + offs[b] * half[b];
        q[2] = pts[b] - offs[b] * half[b];
        q[3] = pts[a] - offs[a] * half[a];
        // One winding for all quads, so overlaps at the joints merge instead of cancelling.
        float area2 = 0.0f;
        for (int i = 0, j = 3; i < 4; j = i++) area2 += Vec2::Cross(q[j], q[i]);
        if (area2 < 0.0f) std::swap(q[1], q[3]);
        quads[s] = {q, 4};
    }
    FillContours(dst, clip, quads.data(), quads.size(), color);
}

void SoftRasterizer::FillRect(SDL_Surface* dst, Clip clip, int x0, int y0, int x1, int y1, Color color) {
    if (!dst || color.a <= 0.0f) return;
    x0 = std::max({x0, clip.x0, 0});
    y0 = std::max({y0, clip.y0, 0});
    x1 = std::min({x1, clip.x1, dst->w});
    y1 = std::min({y1, clip.y1, dst->h});
    if (x1 <= x0 || y1 <= y0) return;
    auto ch = [](float v) { return int(std::lround(math::Clamp01(v) * 255.0f)); };
    int sr = ch(color.r), sg = ch(color.g), sb = ch(color.b);
    Uint8 solidBytes[4] = {Uint8(sr), Uint8(sg), Uint8(sb), 255};
    Uint32 solid;
    std::memcpy(&solid, solidBytes, 4);
    float alpha = math::Clamp01(color.a);
    Uint8* row = static_cast<Uint8*>(dst->pixels) + y0 * dst->pitch;
    for (int y = y0; y < y1; ++y, row += dst->pitch) Span(row, x0, x1, 1.0f, alpha, sr, sg, sb, solid);
}

} // namespace nudge
