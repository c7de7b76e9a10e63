#pragma once
// The rules every collider shape and body mass obey before they reach Box2D. The content loader
// (and so `nudge-tool check`) reports a field value that breaks them with its file and JSON path;
// the physics layer repairs what still gets through at run time (a piece dropped, a radius or an
// inertia raised, each with a warning), so Box2D never meets a shape or a mass it would assert on
// or quietly ignore. They follow Box2D's own conditions: points closer than its weld distance are
// one point, a convex piece needs 3 to 8 distinct corners and an area well above float epsilon in
// the body's frame, and a dynamic body needs a finite positive mass and inertia about its centre.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_limits.h"

namespace nudge {

/// One convex polygon Box2D accepts: 3..8 corners, counter-clockwise.
struct ConvexPiece {
    static constexpr int kMaxCorners = 8;
    Vec2 points[kMaxCorners];
    int count = 0;
};

/// The mass data handed to Box2D: mass, centre in the body frame, inertia about the body origin
/// (Box2D subtracts mass·|centre|² from it in float).
struct BodyMass {
    float mass = 1.0f;
    Vec2 centre;
    float originInertia = 0.0f;
    /// The inertia about the centre as Box2D computes it.
    float CentreInertia() const { return originInertia - mass * (centre.x * centre.x + centre.y * centre.y); }
};

class ShapeRules {
public:
    static constexpr float kMaxCoordinate = WorldLimits::kMaxCoordinate;
    /// Smallest and largest radius, box side or capsule size in world units (after scale).
    static constexpr float kMinLength = 0.001f;
    static constexpr float kMaxLength = 1000.0f;
    /// Points closer than this are one point (Box2D's linear slop).
    static constexpr float kWeldDistance = 0.005f;
    /// Convex pieces with less area are dropped (Box2D asserts below 1.2e-7).
    static constexpr float kMinPieceArea = 1e-6f;
    static constexpr float kMinMass = 0.0001f;
    static constexpr float kMaxMass = 1.0e6f;
    /// Corners of one polygon outline or edge chain, and the convex pieces an outline may become.
    static constexpr size_t kMaxPolygonPoints = 256;
    static constexpr size_t kMaxPolygonPieces = 256;

    // --- field values (""  when usable, else what is wrong) -------------------------------------
    static std::string CheckRadius(const float& radius);
    static std::string CheckSize(const Vec2& size);
    static std::string CheckOffset(const Vec2& offset);
    static std::string CheckPolygon(const std::vector<Vec2>& points);
    static std::string CheckChain(const std::vector<Vec2>& points);
    static std::string CheckMass(const float& mass);
    static std::string CheckInertia(const float& inertia);
    static std::string CheckCentre(const Vec2& centre);

    // --- geometry in the body frame -------------------------------------------------------------
    /// True when every coordinate is finite and within kMaxCoordinate.
    static bool InRange(Vec2 p);
    /// Splits a simple outline (either winding) into pieces Box2D accepts. False with why when
    /// it gives none; dropped counts slivers left out of a usable outline.
    static bool ConvexPieces(const std::vector<Vec2>& outline, std::vector<ConvexPiece>& pieces, std::string& why,
                             int* dropped = nullptr);
    /// True when Box2D accepts the corners as one convex polygon (welding, hull and area as it
    /// computes them, with a margin).
    static bool IsBuildable(const Vec2* points, int count);
    /// Drops points within the weld distance of the previous one (and a closing duplicate).
    static std::vector<Vec2> Welded(const std::vector<Vec2>& points, bool closed);

    // --- mass -------------------------------------------------------------------------------------
    /// Makes mass data acceptable to Box2D: a mass within range, a centre within range, and an
    /// inertia about the centre that is positive after Box2D's float arithmetic (shapes tiny for
    /// their distance from the body origin round it to 0). Returns what was repaired, or "".
    static std::string Repair(BodyMass& m);
};

} // namespace nudge
