#pragma once
// Physics2D: static queries over the current engine's physics world (ray casts, circle casts,
// overlaps) with layer masks. Without a world every query finds nothing.

#include <vector>

#include "engine/physics/physics_types.h"

namespace nudge {

class PhysicsWorld;

class Physics2D {
public:
    /// Longest cast: an unlimited distance is clamped to this many units.
    static constexpr float kMaxCastDistance = 10000.0f;

    /// First collider along the ray (triggers included). A ray that starts inside a collider hits
    /// it at distance 0. A zero direction tests the origin point only.
    static RaycastHit2D RayCast(Vec2 origin, Vec2 direction, float distance = kMaxCastDistance,
                                uint32_t layerMask = kAllLayers);
    /// Every collider along the ray, nearest first (ties: older collider first).
    static std::vector<RaycastHit2D> RayCastAll(Vec2 origin, Vec2 direction, float distance = kMaxCastDistance,
                                                uint32_t layerMask = kAllLayers);
    /// First collider met by a circle of the radius moved along the direction. A circle that
    /// starts overlapping a collider hits it at distance 0.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kMaxCastDistance,
                                   uint32_t layerMask = kAllLayers);
    /// Every collider overlapping the circle, ordered by the distance from the centre to the
    /// collider's outline (0 when the centre is inside), ties by the older collider first (creation order).
    /// Pointers are valid for the current call only.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
    /// First collider (same order) that contains the point, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    /// Every collider containing the point, older first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);

    /// The same queries on a given world (nullptr: the current one).
    static RaycastHit2D RayCast(PhysicsWorld* world, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);
    static std::vector<RaycastHit2D> RayCastAll(PhysicsWorld* world, Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask);
    static RaycastHit2D CircleCast(PhysicsWorld* world, Vec2 origin, float radius, Vec2 direction, float distance,
                                   uint32_t layerMask);
    static std::vector<Collider2D*> OverlapCircleAll(PhysicsWorld* world, Vec2 point, float radius, uint32_t layerMask);
    static std::vector<Collider2D*> OverlapPointAll(PhysicsWorld* world, Vec2 point, uint32_t layerMask);
};

} // namespace nudge
