/*
 * Checks shape and mass values and turns polygon outlines into convex pieces that Box2D can build.
 * The Check functions return an empty string for a usable value and a message otherwise, and
 * change nothing. CheckPolygon runs the same ConvexPieces split that yields the pieces, so the
 * check and the split can't disagree. That split welds close points, orients the outline, drops
 * straight corners, cuts it by fan or ear clipping and passes each candidate through IsBuildable.
 * Repair differs from the checks: it edits the mass data in place and returns a note of what it
 * changed.
 */
#include "engine/physics/shape_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nudge {

namespace {

// Six significant digits hide float noise: 0.001f widened to double still prints as 0.001. The
// longest %g output fits well within 32 characters.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1. Coordinates are widened to double before subtracting, so nearly
// straight corners keep a meaningful sign.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Shoelace sum: positive for a counter-clockwise ring, negative for a clockwise one, 0 for an
// empty one. The unit square from (0,0) counter-clockwise adds 0 + 1 + 1 + 0 and returns 1.
double SignedArea(const std::vector<Vec2>& p) {
    double a = 0.0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % n];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return 0.5 * a;
}

/// Area fanned from corner `start`, in float, the way Box2D sums it for a centroid and a mass.
float FloatArea(const Vec2* p, int n, int start) {
    Vec2 s = p[start];
    float area = 0.0f;
    for (int k = 1; k + 1 < n; ++k) {
        // Edges are taken relative to the start corner, so float rounding depends on which corner
        // that is. This is why IsBuildable tries each start.
        Vec2 e1 = p[(start + k) % n] - s, e2 = p[(start + k + 1) % n] - s;
        area += 0.5f * (e1.x * e2.y - e1.y * e2.x);
    }
    return area;
}

float DistanceSquared(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a ring corner that
// merely touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

/// Drops corners on a straight line between their neighbours (they are never ears).
void DropStraightCorners(std::vector<Vec2>& ring) {
    // After an erase the index stays put, because the next corner has moved into slot i and must
    // be tested against its new neighbour. The size check stops at a triangle, so at least 3
    // corners survive.
    for (size_t i = 0; ring.size() > 3 && i < ring.size();) {
        size_t n = ring.size();
        Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
        // Multiplying by both edge lengths makes the test one of angle, not size, so a tiny
        // outline doesn't lose real corners. A spike that doubles straight back also has a cross
        // product near 0 and is dropped.
        double scale = double((b - a).Length()) * double((c - b).Length());
        if (std::fabs(Cross(a, b, c)) <= 1e-9 * scale)
            ring.erase(ring.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

} // namespace

// --- field values -----------------------------------------------------------------------------

std::string ShapeRules::CheckRadius(const float& r) {
    // Must come first: NaN makes the comparisons below false, so it would pass as a usable radius.
    if (!std::isfinite(r)) return "expected a finite radius";
    if (r <= 0.0f) return "the radius must be greater than 0 (got " + Num(r) + ")";
    if (r < kMinLength) return "the radius must be at least " + Num(kMinLength) + " units (got " + Num(r) + ")";
    if (r > kMaxLength) return "the radius must be at most " + Num(kMaxLength) + " units (got " + Num(r) + ")";
    return {};
}

std::string ShapeRules::CheckSize(const Vec2& s) {
    if (!Finite(s)) return "expected a finite size";
    if (s.x <= 0.0f || s.y <= 0.0f)
        return "both sides must be greater than 0 (got [" + Num(s.x) + ", " + Num(s.y) + "])";
    if (std::min(s.x, s.y) < kMinLength)
        return "both sides must be at least " + Num(kMinLength) + " units (got [" + Num(s.x) + ", " + Num(s.y) + "])";
    if (std::max(s.x, s.y) > kMaxLength)
        return "no side may be longer than " + Num(kMaxLength) + " units (got [" + Num(s.x) + ", " + Num(s.y) + "])";
    return {};
}

std::string ShapeRules::CheckOffset(const Vec2& o) {
    if (!InRange(o)) return "the offset must be finite and within " + Num(kMaxCoordinate) + " units";
    return {};
}

std::string ShapeRules::CheckCentre(const Vec2& c) {
    if (!InRange(c)) return "the centre must be finite and within " + Num(kMaxCoordinate) + " units";
    return {};
}

std::string ShapeRules::CheckPolygon(const std::vector<Vec2>& points) {
    std::vector<ConvexPiece> pieces;
    std::string why;
    int dropped = 0;
    if (!ConvexPieces(points, pieces, why, &dropped)) return "the polygon can't be built: " + why;
    // A true result can still carry a reason, when some pieces were lost or clipping stopped
    // early. The check refuses that partial shape as well.
    if (!why.empty()) return "the polygon can't be built as drawn: " + why;
    return {};
}

std::string ShapeRules::CheckChain(const std::vector<Vec2>& points) {
    if (points.size() > kMaxPolygonPoints)
        return "an edge chain has at most " + std::to_string(kMaxPolygonPoints) + " points (got " +
               std::to_string(points.size()) + ")";
    for (const Vec2& p : points)
        if (!InRange(p)) return "every point must be finite and within " + Num(kMaxCoordinate) + " units";
    // Welded as an open line, so a chain whose last point returns to its first keeps both ends.
    // Points at x = 0, 0.003 and 0.004 all weld into the first, leave one point and are refused.
    if (Welded(points, false).size() < 2)
        return "an edge chain needs at least 2 distinct points (points closer than " + Num(kWeldDistance) +
               " units count as one)";
    return {};
}

std::string ShapeRules::CheckMass(const float& m) {
    if (!std::isfinite(m) || m < kMinMass || m > kMaxMass)
        return "the mass must be between " + Num(kMinMass) + " and " + Num(kMaxMass) + " kg (got " + Num(m) + ")";
    return {};
}

std::string ShapeRules::CheckInertia(const float& i) {
    if (!std::isfinite(i) || i < 0.0f) return "the inertia must be a finite number of 0 or more (got " + Num(i) + ")";
    return {};
}

// --- geometry ---------------------------------------------------------------------------------

bool ShapeRules::InRange(Vec2 p) {
    return Finite(p) && std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate;
}

std::vector<Vec2> ShapeRules::Welded(const std::vector<Vec2>& in, bool closed) {
    const float weld2 = kWeldDistance * kWeldDistance;
    std::vector<Vec2> out;
    out.reserve(in.size());
    // Each point is compared with the last one kept, not with its neighbour in the input. A dense
    // run is thinned this way and not swallowed whole: x = 0, 0.003, 0.006 keeps 0 and 0.006.
    for (const Vec2& v : in)
        if (out.empty() || DistanceSquared(out.back(), v) > weld2) out.push_back(v);
    while (closed && out.size() > 1 && DistanceSquared(out.front(), out.back()) <= weld2) out.pop_back();
    return out;
}

bool ShapeRules::IsBuildable(const Vec2* p, int n) {
    if (n < 3 || n > ConvexPiece::kMaxCorners) return false;
    for (int i = 0; i < n; ++i)
        if (!InRange(p[i])) return false;
    // No two corners weld (Box2D merges corners closer than half this).
    const float weld2 = kWeldDistance * kWeldDistance;
    // Tests all pairs and not just neighbours, since opposite corners of a thin piece can also be
    // too close. With at most 8 corners that is no more than 28 pairs.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (!(DistanceSquared(p[i], p[j]) > weld2)) return false;
    // Convex and counter-clockwise, so Box2D's hull keeps the corners that matter.
    for (int i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0.0) return false;
    // The turn test lets straight corners through, so a flat piece can reach this point; the area
    // is what rejects it.
    double area = 0.0;
    for (int i = 1; i + 1 < n; ++i) area += 0.5 * Cross(p[0], p[i], p[i + 1]);
    if (!(area > kMinPieceArea)) return false;
    // Box2D fans its float sums from a corner of its own choosing: every start must pass.
    for (int start = 0; start < n; ++start)
        if (!(FloatArea(p, n, start) > kMinPieceArea)) return false;
    return true;
}

// Three outcomes: true with an empty why means the whole outline was used, true with a reason
// means some of it is missing, and false means pieces is empty. The early returns leave *dropped
// untouched, so the caller should initialise it.
bool ShapeRules::ConvexPieces(const std::vector<Vec2>& outline, std::vector<ConvexPiece>& pieces, std::string& why,
                              int* dropped) {
    pieces.clear();
    why.clear();
    int lost = 0;
    if (outline.size() > kMaxPolygonPoints) {
        why = "an outline has at most " + std::to_string(kMaxPolygonPoints) + " points (got " +
              std::to_string(outline.size()) + ")";
        return false;
    }
    for (const Vec2& v : outline)
        if (!InRange(v)) {
            why = "every point must be finite and within " + Num(kMaxCoordinate) + " units";
            return false;
        }
    std::vector<Vec2> p = Welded(outline, true);
    if (p.size() < 3) {
        why = "it needs at least 3 distinct points (points closer than " + Num(kWeldDistance) +
              " units count as one; got " + std::to_string(p.size()) + ")";
        return false;
    }
    // Lobes of opposite winding cancel in the signed sum, so a symmetric figure of eight is
    // reported as having no area before any clipping starts.
    double area = SignedArea(p);
    if (!(std::fabs(area) > kMinPieceArea)) {
        why = "it encloses no area";
        return false;
    }
    // The convexity test, the fan and the ear test all read a positive cross product as a left
    // turn, so the ring has to be counter-clockwise from here on.
    if (area < 0.0) std::reverse(p.begin(), p.end());
    DropStraightCorners(p);

    // Shared by both splitting methods. A piece that fails IsBuildable, or that comes after the
    // piece limit is reached, is counted as lost instead of stopping the split. Callers must pass
    // at most kMaxCorners corners, the size of the array copied into.
    auto add = [&](const Vec2* corners, int count) {
        ConvexPiece piece;
        piece.count = count;
        std::copy(corners, corners + count, piece.points);
        if (IsBuildable(piece.points, piece.count) && pieces.size() < kMaxPolygonPieces)
            pieces.push_back(piece);
        else
            ++lost;
    };

    bool convex = true;
    for (size_t i = 0, n = p.size(); i < n && convex; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0.0) convex = false;
    bool simple = true;
    if (convex) {
        // A fan of pieces of at most 8 corners around the first corner.
        int n = int(p.size());
        // Each piece holds corner 0 and up to 7 consecutive others. Stepping by 6 makes
        // neighbouring pieces share a corner, so no gap opens between them. With 10 corners the
        // pieces are 0,1..7 and 0,7,8,9. Stopping before n - 1 leaves at least two corners to join
        // corner 0.
        for (int start = 1; start < n - 1; start += ConvexPiece::kMaxCorners - 2) {
            Vec2 corners[ConvexPiece::kMaxCorners];
            int k = 0;
            corners[k++] = p[0];
            for (int i = start; i < n && k < ConvexPiece::kMaxCorners; ++i) corners[k++] = p[size_t(i)];
            add(corners, k);
        }
    } else {
        // Ear clipping of the counter-clockwise outline into triangles.
        std::vector<Vec2> ring = p;
        // Each pass removes one corner or breaks out, so the loop ends. A simple outline of 6
        // corners gives three ears plus the final triangle, 4 in all.
        while (ring.size() > 3) {
            size_t n = ring.size();
            bool clipped = false;
            for (size_t i = 0; i < n && !clipped; ++i) {
                Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
                // A reflex or straight corner can't be an ear.
                if (Cross(a, b, c) <= 0.0) continue;
                bool empty = true;
                for (size_t j = 0; j < n && empty; ++j) {
                    // The ear's own corners lie on its boundary and would count as inside.
                    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                    if (InTriangle(ring[j], a, b, c)) empty = false;
                }
                if (!empty) continue;
                Vec2 tri[3] = {a, b, c};
                add(tri, 3);
                // The corner goes even if add refused the triangle, so a sliver costs one piece
                // and doesn't stall the clipping.
                ring.erase(ring.begin() + std::ptrdiff_t(i));
                clipped = true;
            }
            if (!clipped) {
                simple = false; // the outline crosses itself: keep what was made
                break;
            }
        }
        if (simple && ring.size() == 3) add(ring.data(), 3);
    }
    if (dropped) *dropped = lost;
    if (pieces.empty()) {
        why = simple ? "it is too thin or too small to collide (every piece has less than " + Num(kMinPieceArea) +
                           " square units or corners closer than " + Num(kWeldDistance) + ")"
                     : "the outline crosses itself";
        return false;
    }
    if (!simple)
        why = "the outline crosses itself";
    else if (lost > 0)
        why = std::to_string(lost) + " sliver piece(s) too thin to collide";
    return true;
}

// --- mass -------------------------------------------------------------------------------------

std::string ShapeRules::Repair(BodyMass& bm) {
    std::string repaired;
    auto note = [&](const std::string& text) { repaired += (repaired.empty() ? "" : "; ") + text; };
    // Done before the centre and inertia because both limits below scale with the mass. A finite
    // value is clamped, so -5 becomes 0.0001, while NaN and infinity become 1.
    if (!std::isfinite(bm.mass) || bm.mass < kMinMass || bm.mass > kMaxMass) {
        float m = std::isfinite(bm.mass) ? std::clamp(bm.mass, kMinMass, kMaxMass) : 1.0f;
        note("mass " + Num(bm.mass) + " is out of range; using " + Num(m));
        bm.mass = m;
    }
    if (!InRange(bm.centre)) {
        note("the centre of mass is out of range; using the body origin");
        bm.centre = Vec2();
    }
    const float m = bm.mass;
    const float mc2 = m * (bm.centre.x * bm.centre.x + bm.centre.y * bm.centre.y);
    // The floor must survive the float subtraction in CentreInertia, so it grows with
    // mass·|centre|². For mass 1 at (100, 0) that product is 10000 and the floor 0.1, well above
    // the float spacing there of about 0.001. Near the origin the second term takes over, 1e-6 for
    // mass 1.
    const float floor = std::max(mc2 * 1e-5f, m * kMinLength * kMinLength);
    float ic = bm.CentreInertia();
    if (!std::isfinite(bm.originInertia) || !(ic > 0.0f)) {
        if (std::isfinite(bm.originInertia))
            note("inertia " + Num(ic) + " raised to " + Num(floor) +
                 " (the shapes are too small for their distance from the body origin, or have no area)");
        else
            note("the inertia is not finite; using " + Num(floor));
        ic = floor;
        bm.originInertia = ic + mc2;
        // Checks the result with the same float formula and doubles the added inertia while
        // rounding still swallows it. The cap of 64 rounds guarantees an end.
        for (int guard = 0; guard < 64 && !(bm.CentreInertia() > 0.0f); ++guard) {
            ic *= 2.0f;
            bm.originInertia = ic + mc2;
        }
    }
    return repaired;
}

} // namespace nudge
