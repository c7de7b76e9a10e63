/*
 * Holds and edits a closed loop of control points and flattens it into a polyline. A move or
 * insertion is tried on a copy of the positions and reaches the stored points only when the
 * validity test finds nothing wrong at the changed index; replacing the whole list runs the same
 * test but only warns. The last point joins back to the first, so neighbour and edge arithmetic
 * wraps modulo the point count. Flattening treats each pair of neighbours as a cubic Bezier whose
 * inner controls come from the tangents.
 */
#include "engine/render/spline.h"

#include <cstdio>

#include "engine/content/type_registry.h"
#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/render/tessellator.h"

namespace nudge {

namespace {
std::string Fmt(Vec2 v) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.3f, %.3f)", double(v.x), double(v.y));
    return b;
}
} // namespace

void SplinePoint::Describe(TypeBuilder<SplinePoint>& t) {
    t.Field("position", &SplinePoint::position);
    t.Field("mode", &SplinePoint::mode);
    t.Field("leftTangent", &SplinePoint::leftTangent);
    t.Field("rightTangent", &SplinePoint::rightTangent);
    t.Field("height", &SplinePoint::height);
}
NUDGE_REGISTER_RECORD(SplinePoint)

void Spline::SetPoints(const std::vector<SplinePoint>& points) {
    m_points = points;
    std::vector<Vec2> pts = Positions();
    // Problem looks only at what touches one point, so each index is tested in turn to cover the
    // whole outline. The first hit ends the loop: one bad outline gives one warning.
    for (int i = 0; i < int(pts.size()); ++i) {
        std::string why = Problem(pts, i);
        if (!why.empty()) {
            Log::Warning("spline of " + OwnerName() + ": the points given are not a valid outline (" + why + ")");
            break;
        }
    }
}

std::string Spline::OwnerName() const {
    // An owner that is set but not attached counts as none, so Name() is asked only of an attached
    // component.
    return m_owner && m_owner->IsAttached() ? "'" + m_owner->Name() + "'" : std::string("(no owner)");
}

std::vector<Vec2> Spline::Positions() const {
    std::vector<Vec2> p;
    p.reserve(m_points.size());
    for (const SplinePoint& s : m_points) p.push_back(s.position);
    return p;
}

// Assumes the rest of the outline was valid before point i changed; trouble elsewhere is not seen.
// A bad index also gives "", so callers check the range themselves.
std::string Spline::Problem(const std::vector<Vec2>& pts, int i) {
    int n = int(pts.size());
    if (n < 2 || i < 0 || i >= n) return "";
    // Adding n - 1 rather than subtracting 1 keeps the operand non-negative: for n = 5 and i = 0,
    // prev is 4 % 5 = 4 and next is 1.
    int prev = (i + n - 1) % n, next = (i + 1) % n;
    for (int j : {prev, next}) {
        if (j == i) continue;
        if (Vec2::Distance(pts[size_t(i)], pts[size_t(j)]) < kMinPointDistance)
            return "point " + std::to_string(i) + " would be too close to its neighbour " + std::to_string(j);
    }
    // In a triangle every two edges share a corner, so there is no separate pair to test.
    if (n < 4) return "";
    // Only the two edges at the moved point can have started crossing another edge.
    for (int e : {prev, i}) {
        Vec2 a = pts[size_t(e)], b = pts[size_t((e + 1) % n)];
        for (int k = 0; k < n; ++k) {
            int k1 = (k + 1) % n;
            // Skips the edge itself and the two sharing an end with it, which always touch. With n
            // = 5 and e = 1 (edge 1-2), k = 0, 1 and 2 are skipped, leaving 3-4 and 4-0.
            if (k == e || k1 == e || k == (e + 1) % n) continue;
            if (Tessellator::SegmentsCross(a, b, pts[size_t(k)], pts[size_t(k1)]))
                return "point " + std::to_string(i) + " would make edge " + std::to_string(e) + "-" +
                       std::to_string((e + 1) % n) + " cross edge " + std::to_string(k) + "-" + std::to_string(k1);
        }
    }
    return "";
}

bool Spline::InsertPointAt(int index, Vec2 position) {
    if (index < 0 || index > int(m_points.size())) {
        Log::Error("spline of " + OwnerName() + ": insert index " + std::to_string(index) + " out of range");
        return false;
    }
    std::vector<Vec2> pts = Positions();
    // Inserting into the copy shows Problem the point between its final neighbours, while m_points
    // stays untouched if it is refused.
    pts.insert(pts.begin() + index, position);
    std::string why = Problem(pts, index);
    if (!why.empty()) {
        Log::Error("spline of " + OwnerName() + ": point inserted at " + Fmt(position) + " refused: " + why);
        return false;
    }
    SplinePoint p;
    p.position = position;
    m_points.insert(m_points.begin() + index, p);
    return true;
}

bool Spline::RemovePointAt(int index) {
    if (!InRange(index)) return false;
    m_points.erase(m_points.begin() + index);
    return true;
}

Vec2 Spline::GetPosition(int index) const { return InRange(index) ? m_points[size_t(index)].position : Vec2{}; }

bool Spline::SetPosition(int index, Vec2 position) {
    if (!InRange(index)) {
        Log::Error("spline of " + OwnerName() + ": point " + std::to_string(index) + " does not exist");
        return false;
    }
    std::vector<Vec2> pts = Positions();
    pts[size_t(index)] = position;
    std::string why = Problem(pts, index);
    if (!why.empty()) {
        Log::Error("spline of " + OwnerName() + ": move of point " + std::to_string(index) + " to " + Fmt(position) +
                   " refused (" + why + "); it stays at " + Fmt(m_points[size_t(index)].position));
        return false;
    }
    m_points[size_t(index)].position = position;
    return true;
}

bool Spline::TrySetPosition(int index, Vec2 position) {
    if (!InRange(index)) return false;
    // The whole list is refilled on each call, because a refused try leaves its rejected position
    // behind in the scratch.
    m_scratch.resize(m_points.size());
    for (size_t k = 0; k < m_points.size(); ++k) m_scratch[k] = m_points[k].position;
    m_scratch[size_t(index)] = position;
    if (!Problem(m_scratch, index).empty()) return false;
    m_points[size_t(index)].position = position;
    return true;
}

TangentMode Spline::GetTangentMode(int index) const {
    return InRange(index) ? m_points[size_t(index)].mode : TangentMode::Linear;
}

void Spline::SetTangentMode(int index, TangentMode mode) {
    if (!InRange(index)) return;
    SplinePoint& p = m_points[size_t(index)];
    p.mode = mode;
    // The right tangent wins on a switch to Continuous: (2, 1) on the right makes the left (-2,
    // -1), whatever it held.
    if (mode == TangentMode::Continuous) p.leftTangent = -p.rightTangent;
}

Vec2 Spline::GetLeftTangent(int index) const { return InRange(index) ? m_points[size_t(index)].leftTangent : Vec2{}; }

void Spline::SetLeftTangent(int index, Vec2 t) {
    if (!InRange(index)) return;
    SplinePoint& p = m_points[size_t(index)];
    p.leftTangent = t;
    if (p.mode == TangentMode::Continuous) p.rightTangent = -t;
}

Vec2 Spline::GetRightTangent(int index) const { return InRange(index) ? m_points[size_t(index)].rightTangent : Vec2{}; }

void Spline::SetRightTangent(int index, Vec2 t) {
    if (!InRange(index)) return;
    SplinePoint& p = m_points[size_t(index)];
    p.rightTangent = t;
    if (p.mode == TangentMode::Continuous) p.leftTangent = -t;
}

// The mode stays as it is, so a later SetLeftTangent or SetRightTangent on a Continuous point
// mirrors again and loses the unequal lengths.
void Spline::SetTangents(int index, Vec2 left, Vec2 right) {
    if (!InRange(index)) return;
    m_points[size_t(index)].leftTangent = left;
    m_points[size_t(index)].rightTangent = right;
}

float Spline::GetHeight(int index) const { return InRange(index) ? m_points[size_t(index)].height : 0.0f; }

void Spline::SetHeight(int index, float height) {
    if (InRange(index)) m_points[size_t(index)].height = std::max(0.0f, height);
}

void Spline::Tessellate(std::vector<Vec2>& out, int segmentsPerCurve, std::vector<float>* heights) const {
    out.clear();
    if (heights) heights->clear();
    size_t n = m_points.size();
    if (n == 0) return;
    int segs = math::Clamp(segmentsPerCurve, 1, 64);
    for (size_t i = 0; i < n; ++i) {
        const SplinePoint& a = m_points[i];
        const SplinePoint& b = m_points[(i + 1) % n];
        // Only the start of each piece is added; its end comes with the next round. The closing
        // edge back to the first point is left for the caller to draw.
        out.push_back(a.position);
        if (heights) heights->push_back(a.height);
        // A Linear end puts its control on the point itself, ignoring any stored tangent. A piece
        // with one Linear end can therefore still curve towards the other.
        Vec2 c1 = a.mode == TangentMode::Linear ? a.position : a.position + a.rightTangent;
        Vec2 c2 = b.mode == TangentMode::Linear ? b.position : b.position + b.leftTangent;
        bool straight = c1 == a.position && c2 == b.position;
        if (straight || n < 2) continue;
        // Starts at 1 because t = 0 is the point already added: segs = 4 samples t = 0.25, 0.5 and
        // 0.75. At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8.
        for (int k = 1; k < segs; ++k) {
            float t = float(k) / float(segs), u = 1.0f - t;
            Vec2 p = a.position * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b.position * (t * t * t);
            out.push_back(p);
            if (heights) heights->push_back(a.height + (b.height - a.height) * t);
        }
    }
}

} // namespace nudge
