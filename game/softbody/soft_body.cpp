/*
 * Builds a ring of jointed nodes around one central body and makes a spline follow them. Creation
 * empties the node list and the spline; start then spawns the nodes, each adding one spline point,
 * so an index means the same node in both. The joints are wired by a routine at the end of the
 * frame, once the whole ring exists. Until that succeeds, _ready keeps the update from touching
 * the outline.
 */
#include "game/softbody/soft_body.h"

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/spline_shape_renderer.h"
#include "game/softbody/soft_outline.h"

namespace game {

using nudge::Vec2;

namespace {
constexpr float kTwoPi = 6.2831855f;
// The outline runs this far outside the node centres.
constexpr float kRim = 0.1f;
} // namespace

void SoftBody::OnCreate() {
    _rb = GetObject().GetComponent<nudge::RigidBody2D>();
    // The list is a content field and may arrive filled. AddNode takes its size as the next spline
    // index, so list and spline have to start empty together.
    points.clear();
    if (nudge::SplineShapeRenderer* s = SpriteShape.Get()) s->spline.Clear();
}

void SoftBody::OnStart() { MakeNodes(radius, count); }

void SoftBody::OnUpdate() {
    if (_ready) UpdateVertices();
}

std::vector<Vec2> SoftBody::circlePoints(float radius, float numPoints) {
    std::vector<Vec2> out;
    // Counting down gives the clockwise order: 4 points come out at 270, 180, 90 and 0 degrees. A
    // numPoints of zero gives an empty ring.
    for (float a = numPoints - 1.0f; a >= 0.0f; a -= 1.0f) {
        const float angle = a / numPoints * kTwoPi;
        out.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    return out;
}

void SoftBody::MakeNodes(float r, int max) {
    const nudge::ContentTemplate* prefab = NodePrefab.Get();
    if (!prefab) {
        nudge::Log::Error("SoftBody on \"" + GetObject().Name() + "\": NodePrefab is not set");
        return;
    }
    for (Vec2 p : circlePoints(r, float(max))) {
        nudge::SceneObject* node = nudge::Instantiate(*prefab, nullptr);
        // A failed spawn only makes the ring smaller: later steps go by the size of points, not by
        // max.
        if (!node) continue;
        // At the scene root the local position is the world position: the ring is centred on
        // the world origin.
        node->SetLocalPosition({p.x, p.y, 0.0f});
        AddNode(*node);
    }
    // Wiring needs the complete list, because the last node connects back to the first.
    StartRoutine(prepHelper());
}

void SoftBody::PreviewRing() {
    nudge::SplineShapeRenderer* s = SpriteShape.Get();
    if (!s) {
        nudge::Log::Error("SoftBody on \"" + GetObject().Name() + "\": SpriteShape is not set");
        return;
    }
    s->spline.Clear();
    for (Vec2 p : circlePoints(radius, float(count))) {
        // The ring is computed around the world origin, as in MakeNodes, while the spline uses
        // this object's space. The conversion gives the local position a node would have after
        // AddNode parents it.
        const nudge::Vec3 local = GetObject().InverseTransformPoint({p.x, p.y, 0.0f});
        s->spline.InsertPointAt(s->spline.GetPointCount(), {local.x, local.y});
    }
}

void SoftBody::AddNode(nudge::SceneObject& node) {
    // Parenting comes first because the spline point is read from the local position, which has to
    // be relative to this object. The point is inserted before the node joins the list, while
    // points.size() is still the new node's index.
    node.SetParent(&GetObject(), true);
    if (nudge::SplineShapeRenderer* s = SpriteShape.Get())
        s->spline.InsertPointAt(int(points.size()), SoftOutline::LocalXY(node));
    points.push_back(&node);
}

nudge::Routine SoftBody::prepHelper() {
    co_await nudge::EndOfFrame();
    PrepareNodes();
}

void SoftBody::PrepareNodes() {
    const int n = int(points.size());
    for (int i = 0; i < n; ++i) {
        nudge::SceneObject* node = points[size_t(i)].Get();
        // The neighbours wrap around: of 15 nodes, node 14 has node 0 as its next, and node 0 has
        // node 14 as its previous.
        nudge::SceneObject* next = points[size_t(i + 1 < n ? i + 1 : 0)].Get();
        nudge::SceneObject* prev = points[size_t(i > 0 ? i - 1 : n - 1)].Get();
        // A node that is gone, or has lost a neighbour, is skipped and its joints stay as they
        // were.
        if (!node || !next || !prev) continue;
        auto* distance = node->GetComponent<nudge::DistanceJoint2D>();
        const std::vector<nudge::SpringJoint2D*> springs = node->GetComponents<nudge::SpringJoint2D>();
        // Returning here leaves _ready false, so the outline never starts to follow. Nodes handled
        // earlier in the loop keep their new connections.
        if (!distance || springs.size() < 3) {
            nudge::Log::Error("SoftBody on \"" + GetObject().Name() +
                              "\": a node needs one distance joint and three spring joints");
            return;
        }
        // The order of the spring components in the template decides their roles: the first goes
        // to the centre, the second to the next node and the third to the previous one.
        springs[0]->SetAutoConfigureDistance(false);
        springs[0]->SetConnectedBody(_rb);
        distance->SetConnectedBody(next->GetComponent<nudge::RigidBody2D>());
        springs[1]->SetConnectedBody(next->GetComponent<nudge::RigidBody2D>());
        springs[2]->SetConnectedBody(prev->GetComponent<nudge::RigidBody2D>());
        springs[1]->SetAutoConfigureDistance(false);
        springs[2]->SetAutoConfigureDistance(false);
    }
    _ready = true;
}

void SoftBody::UpdateVertices() {
    nudge::SplineShapeRenderer* shape = SpriteShape.Get();
    if (!shape) return;
    // The defaults give 1 / 3. val2 is content data and must not be zero.
    const float tangentLength = val1 / val2;
    for (int i = 0; i < int(points.size()) && i < shape->spline.GetPointCount(); ++i) {
        nudge::SceneObject* node = points[size_t(i)].Get();
        if (!node) continue;
        auto* body = node->GetComponent<nudge::RigidBody2D>();
        const Vec2 vertex = SoftOutline::LocalXY(body ? body->GetObject() : *node);
        // The centre is this object's local origin. A node sitting on it yields a zero direction,
        // hence no outward push and zero tangents.
        const Vec2 towardsCenter = SoftOutline::NormalizedOrZero(Vec2{0.0f, 0.0f} - vertex);
        const Vec2 tangent = SoftOutline::NormalizedOrZero({-towardsCenter.y, towardsCenter.x}) * tangentLength;
        // A node at (0.5, 0) puts its point at (0.6, 0). If the spline refuses that, the default
        // splineOffset moves it on to (1.1, 0), this time without asking.
        if (!shape->spline.TrySetPosition(i, vertex - towardsCenter * kRim))
            shape->spline.SetPosition(i, vertex - towardsCenter * (splineOffset + kRim));
        shape->spline.SetTangents(i, tangent, -tangent);
        shape->spline.SetTangentMode(i, nudge::TangentMode::Continuous);
    }
}

void SoftBody::Describe(nudge::TypeBuilder<SoftBody>& t) {
    t.Field("points", &SoftBody::points);
    t.Field("SpriteShape", &SoftBody::SpriteShape);
    t.Field("NodePrefab", &SoftBody::NodePrefab);
    t.Field("splineOffset", &SoftBody::splineOffset);
    t.Field("radius", &SoftBody::radius);
    t.Field("count", &SoftBody::count);
    t.Field("val1", &SoftBody::val1);
    t.Field("val2", &SoftBody::val2);
}

NUDGE_REGISTER_COMPONENT(SoftBody)

} // namespace game
