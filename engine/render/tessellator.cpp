/*
 * Turns point lists into triangle indices and per-vertex offsets, with no state kept between
 * calls. Polygons close by themselves, the last point joining the first, and RemoveDuplicates
 * drops a repeated end point. Triangulate uses a fan for convex input and clips ears otherwise. It
 * reads the winding from the sign of SignedArea2, and OutwardOffsets picks the outer side the same
 * way. Both offset methods leave the corners to Miter.
 */
#include "engine/render/tessellator.h"

#include <cmath>

namespace nudge {

float Tessellator::SignedArea2(const std::vector<Vec2>& pts) {
    float a = 0.0f;
    size_t n = pts.size();
    // The sum starts with the closing edge, last point to first. The square (0,0), (1,0), (1,1),
    // (0,1) gives 0 + 0 + 1 + 1 = 2.
    for (size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++) a += Vec2::Cross(pts[j], pts[i]);
    return a;
}

bool Tessellator::IsConvex(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    if (n < 4) return true;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
        float cr = Vec2::Cross(b - a, c - b);
        // A nearly straight corner has no reliable turn direction, so it neither sets nor
        // contradicts the sign.
        if (std::fabs(cr) < 1e-9f) continue;
        int s = cr > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

namespace {

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside (blocks the ear).
    return Vec2::Cross(b - a, p - a) >= 0.0f && Vec2::Cross(c - b, p - b) >= 0.0f && Vec2::Cross(a - c, p - c) >= 0.0f;
}

} // namespace

void Tessellator::Triangulate(const std::vector<Vec2>& pts, std::vector<int>& indices) {
    indices.clear();
    int n = int(pts.size());
    if (n < 3) return;
    if (IsConvex(pts)) {
        // Fan around vertex 0: four points give 0,1,2 and 0,2,3, in the winding of the input.
        for (int i = 1; i + 1 < n; ++i) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
        return;
    }
    // Work on a counter-clockwise index ring.
    std::vector<int> ring(static_cast<size_t>(n));
    // A clockwise outline is read backwards (five points give 4,3,2,1,0), so a positive cross
    // product below means a convex corner for either winding.
    bool ccw = SignedArea2(pts) > 0.0f;
    for (int i = 0; i < n; ++i) ring[size_t(i)] = ccw ? i : n - 1 - i;
    // Reflex flags are recomputed lazily: only reflex vertices can lie inside an ear.
    int guard = 0;
    size_t i = 0;
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        size_t m = ring.size();
        size_t ip = (i + m - 1) % m, in = (i + 1) % m;
        Vec2 a = pts[size_t(ring[ip])], b = pts[size_t(ring[i])], c = pts[size_t(ring[in])];
        bool ear = Vec2::Cross(b - a, c - b) > 0.0f;
        if (ear) {
            for (size_t k = 0; k < m; ++k) {
                if (k == ip || k == i || k == in) continue;
                Vec2 p = pts[size_t(ring[k])];
                // A point equal to an ear corner, as where an outline touches itself, would count
                // as lying on the edge and block the ear.
                if (p == a || p == b || p == c) continue;
                size_t kp = (k + m - 1) % m, kn = (k + 1) % m;
                // Convex vertices can't be inside an ear of a simple polygon.
                if (Vec2::Cross(p - pts[size_t(ring[kp])], pts[size_t(ring[kn])] - p) > 0.0f) continue;
                if (PointInTriangle(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
        }
        if (ear) {
            indices.push_back(ring[ip]);
            indices.push_back(ring[i]);
            indices.push_back(ring[in]);
            // After the erase, i already names the vertex that followed the ear; it wraps only
            // when the last slot was removed.
            ring.erase(ring.begin() + long(i));
            if (i >= ring.size()) i = 0;
            guard = 0;
        } else {
            i = (i + 1) % m;
            // The ring does not change between clips, so more than two rounds of failed tries (11
            // for 5 vertices) show that further tries are pointless.
            if (guard > int(m) * 2) {
                // Nothing clips (self-intersecting input): close the rest as a fan.
                for (size_t k = 1; k + 1 < ring.size(); ++k) {
                    indices.push_back(ring[0]);
                    indices.push_back(ring[k]);
                    indices.push_back(ring[k + 1]);
                }
                return;
            }
        }
    }
    if (ring.size() == 3) {
        indices.push_back(ring[0]);
        indices.push_back(ring[1]);
        indices.push_back(ring[2]);
    }
}

namespace {

// Stretches the bisector of two unit normals by 1 / cos of half the angle between them, so both
// edges move a full unit. At a right angle d is about 0.707 and the length 1.414; with limit 2, a
// d of 0.5 or less gets length 2, which keeps sharp corners from spiking.
Vec2 Miter(Vec2 n0, Vec2 n1, float limit) {
    Vec2 m = (n0 + n1).Normalized();
    // Opposite normals, from a path that doubles back, cancel out and leave no bisector.
    if (m == Vec2{}) return n0;
    float d = Vec2::Dot(m, n1);
    float len = d > 1.0f / limit ? 1.0f / d : limit;
    return m * len;
}

} // namespace

void Tessellator::OutwardOffsets(const std::vector<Vec2>& pts, std::vector<Vec2>& offsets, float miterLimit) {
    size_t n = pts.size();
    offsets.assign(n, Vec2{});
    if (n < 2) return;
    // For a counter-clockwise (y-up) polygon the outward normal of edge d is (d.y, -d.x).
    float s = SignedArea2(pts) >= 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = pts[(i + n - 1) % n], c = pts[i], nx = pts[(i + 1) % n];
        Vec2 d0 = (c - p).Normalized(), d1 = (nx - c).Normalized();
        Vec2 n0 = Vec2{d0.y, -d0.x} * s, n1 = Vec2{d1.y, -d1.x} * s;
        // An edge of zero length has no normal and borrows its neighbour's.
        if (d0 == Vec2{}) n0 = n1;
        if (d1 == Vec2{}) n1 = n0;
        offsets[i] = Miter(n0, n1, miterLimit);
    }
}

void Tessellator::StrokeOffsets(const std::vector<Vec2>& pts, bool closed, std::vector<Vec2>& offsets,
                                float miterLimit) {
    size_t n = pts.size();
    offsets.assign(n, Vec2{});
    if (n < 2) return;
    auto leftNormal = [&](size_t a, size_t b) {
        Vec2 d = (pts[b] - pts[a]).Normalized();
        return Vec2{-d.y, d.x};
    };
    for (size_t i = 0; i < n; ++i) {
        // The ends of an open path have one edge each; its normal stands in for the missing one.
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vec2 n0 = hasPrev ? leftNormal((i + n - 1) % n, i) : Vec2{};
        Vec2 n1 = hasNext ? leftNormal(i, (i + 1) % n) : Vec2{};
        if (!hasPrev || n0 == Vec2{}) n0 = n1;
        if (!hasNext || n1 == Vec2{}) n1 = n0;
        offsets[i] = Miter(n0, n1, miterLimit);
    }
}

bool Tessellator::SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // d1 and d2 tell on which side of line ab the points c and d lie, d3 and d4 the same for a and
    // b against cd. A zero fails the strict comparisons, so collinear overlaps do not count
    // either.
    float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool Tessellator::SelfIntersects(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    if (n < 4) return false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (SegmentsCross(a, b, pts[j], pts[(j + 1) % n])) return true;
        }
    }
    return false;
}

// Compares with the last point kept, not the last one read: with eps 1, x values 0, 0.6, 1.2 keep
// 0 and 1.2. One point survives even when all coincide.
void Tessellator::RemoveDuplicates(std::vector<Vec2>& pts, float eps) {
    if (pts.empty()) return;
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts)
        if (out.empty() || Vec2::Distance(out.back(), p) > eps) out.push_back(p);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= eps) out.pop_back();
    pts.swap(out);
}

} // namespace nudge
