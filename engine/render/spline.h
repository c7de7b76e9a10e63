#pragma once
// A closed spline: control points with a position, left and right tangents (relative to the point),
// a tangent mode and a height (outline width factor). Edits that would make the outline invalid
// (neighbouring points too close, or crossing edges) are refused: the point keeps its old value
// and an error naming the owner and the point is logged.

#include <string>
#include <vector>

#include "engine/content/enum_table.h"
#include "engine/core/math.h"

namespace nudge {

class Component;
template <typename T>
class TypeBuilder;

/// How a point's tangents behave. Linear: no curve at the point. Continuous: the left tangent is
/// the mirror of the right one (a smooth point). Broken: both are free.
enum class TangentMode { Linear = 0, Continuous = 1, Broken = 2 };
NUDGE_ENUM_TABLE(TangentMode, {"Linear", TangentMode::Linear}, {"Continuous", TangentMode::Continuous},
                 {"Broken", TangentMode::Broken})

struct SplinePoint {
    Vec2 position;
    TangentMode mode = TangentMode::Linear;
    Vec2 leftTangent;
    Vec2 rightTangent;
    float height = 1.0f;

    /// Content fields: position, mode, leftTangent, rightTangent, height.
    static void Describe(TypeBuilder<SplinePoint>& t);
};

class Spline {
public:
    /// Closest two neighbouring points may come, in local units.
    static constexpr float kMinPointDistance = 0.01f;

    Spline() = default;
    Spline(const Spline& other) : m_points(other.m_points) {}
    Spline& operator=(const Spline& other) {
        m_points = other.m_points;
        return *this;
    }

    /// Names this spline's owner in error messages (the renderer sets itself).
    void SetOwner(const Component* owner) { m_owner = owner; }

    int GetPointCount() const { return int(m_points.size()); }
    const std::vector<SplinePoint>& Points() const { return m_points; }
    void Clear() { m_points.clear(); }
    /// Replaces every point (content loading). An outline that is not valid is kept but reported
    /// with a warning naming the owner and the first bad point.
    void SetPoints(const std::vector<SplinePoint>& points);

    /// Inserts a point before index (index == count appends). False (logged) when invalid.
    bool InsertPointAt(int index, Vec2 position);
    /// Removes a point; false when the index is out of range.
    bool RemovePointAt(int index);

    Vec2 GetPosition(int index) const;
    /// Moves a point. False, with an error log, when the index is out of range, the point would
    /// come within kMinPointDistance of a neighbour, or the outline would cross itself; the point
    /// then keeps its old position.
    bool SetPosition(int index, Vec2 position);
    /// As SetPosition, but a refused move is only reported by the result (nothing is logged):
    /// for callers that try a position every frame and have a fallback.
    bool TrySetPosition(int index, Vec2 position);

    TangentMode GetTangentMode(int index) const;
    void SetTangentMode(int index, TangentMode mode);
    Vec2 GetLeftTangent(int index) const;
    /// Continuous points mirror the other tangent.
    void SetLeftTangent(int index, Vec2 tangent);
    Vec2 GetRightTangent(int index) const;
    void SetRightTangent(int index, Vec2 tangent);
    /// Sets both tangents as given, without mirroring (a continuous point whose two tangents
    /// point the same way but differ in length).
    void SetTangents(int index, Vec2 left, Vec2 right);
    float GetHeight(int index) const;
    void SetHeight(int index, float height);

    /// The outline as a closed polyline in local units (curved segments subdivided;
    /// segmentsPerCurve 1..64). Point heights are interpolated into heights when given.
    void Tessellate(std::vector<Vec2>& out, int segmentsPerCurve, std::vector<float>* heights = nullptr) const;
    /// Why the point list would be invalid ("" when valid).
    static std::string Problem(const std::vector<Vec2>& positions, int changedIndex);

private:
    bool InRange(int index) const { return index >= 0 && index < int(m_points.size()); }
    std::string OwnerName() const;
    std::vector<Vec2> Positions() const;

    std::vector<SplinePoint> m_points;
    std::vector<Vec2> m_scratch; // positions for validity checks, kept to spare an allocation per move
    const Component* m_owner = nullptr;
};

} // namespace nudge
