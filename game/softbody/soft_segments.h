#pragma once
// Building blocks of the soft-ring generators: capsule segments along spline chords, limited
// hinges that close the ring, and the clean-up of earlier segments.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace nudge {
class Engine;
class SceneObject;
class CapsuleCollider2D;
class Collider2D;
} // namespace nudge

namespace game {

class SoftSegments {
public:
    /// "[Point]: 01" for number 1 (two digits at least).
    static std::string SegmentName(int number);
    /// A segment from start to end (world units): named by its number, moved by offset along the
    /// chord's left normal, turned along the chord, with a horizontal capsule overhanging each end
    /// by half of overlapMargin × radius and a dynamic body of mass 0.1. Returns its capsule.
    static nudge::CapsuleCollider2D* MakeSegment(nudge::Engine& engine, int number, nudge::Vec2 start, nudge::Vec2 end,
                                                 float offset, float radius, float overlapMargin);
    /// A hinge on every segment to the previous one (segment 0 to the last), limits in degrees.
    static void AddHinges(const std::vector<nudge::SceneObject*>& segments, float minAngle, float maxAngle);
    /// Destroys, at once, the object of every capsule collider on root and its active descendants.
    static void DestroyCapsulesBelow(nudge::SceneObject& root);
    /// The colliders on root and below it, in hierarchy order, skipping objects switched off
    /// below root (whether root's own parents are active does not matter: authoring tools edit
    /// templates whose trees are not running).
    static std::vector<nudge::Collider2D*> ActiveColliders(nudge::SceneObject& root);
};

} // namespace game
