#pragma once
// A round jelly body built at run time: a ring of nodes spawned from a template around the
// central body, each sprung to the centre and to both neighbours and tied to the next by a
// distance joint; from then on a closed spline shape follows the nodes every frame.

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class RigidBody2D;
class SplineShapeRenderer;
} // namespace nudge

namespace game {

class SoftBody : public nudge::Behaviour {
public:
    /// The central body (on this object; set on creation).
    nudge::Handle<nudge::RigidBody2D> _rb;
    /// The node objects in ring order; node i drives spline point i.
    std::vector<nudge::Handle<nudge::SceneObject>> points;
    /// The spline shape that is driven.
    nudge::Handle<nudge::SplineShapeRenderer> SpriteShape;
    /// True once the nodes are wired; only then does the outline follow them.
    bool _ready = false;
    /// The node template: a rigid body, one distance joint and at least three spring joints.
    nudge::TemplateRef NodePrefab;
    /// Extra outward push of the fallback placement.
    float splineOffset = 0.5f;
    /// Radius of the node ring and number of nodes.
    float radius = 0.5f;
    int count = 15;
    /// Tangent length = val1 / val2.
    float val1 = 1.0f;
    float val2 = 3.0f;

    /// Spawns the ring (max nodes on a circle of radius) and wires it at the end of the frame.
    void MakeNodes(float radius, int max);
    /// Authoring preview of MakeNodes: clears the spline and lays out the spline points the ring
    /// will have (where AddNode puts them), without spawning nodes: the ring is made at run time.
    void PreviewRing();
    /// The ring's points: clockwise from one step before (radius, 0), ending at (radius, 0).
    static std::vector<nudge::Vec2> circlePoints(float radius, float numPoints);
    /// Parents a node here (keeping its world position) and adds its spline point.
    void AddNode(nudge::SceneObject& node);
    /// Connects every node's joints to the centre and its neighbours, then sets _ready.
    void PrepareNodes();
    /// The outline follows the nodes.
    void UpdateVertices();

    static void Describe(nudge::TypeBuilder<SoftBody>& t);
    const char* TypeName() const override { return "SoftBody"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    nudge::Routine prepHelper();
};

} // namespace game
