/*
 * Builds a ring of capsule segments joined by hinges, and finds or removes such colliders in a
 * hierarchy. Segments are made one per chord and hinged afterwards, since the hinges rely on the
 * rigid body each segment receives. Collecting and removing share one walk, so both pass over
 * inactive branches.
 */
#include "game/softbody/soft_segments.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "tools/helper_functions/helper_functions.h"

namespace game {

using nudge::Vec2;

std::string SoftSegments::SegmentName(int number) {
    char buf[32];
    // Numbers are padded to two digits and longer ones are kept whole: 7 gives "[Point]: 07" and
    // 123 gives "[Point]: 123".
    std::snprintf(buf, sizeof buf, "[Point]: %02d", number);
    return buf;
}

nudge::CapsuleCollider2D* SoftSegments::MakeSegment(nudge::Engine& engine, int number, Vec2 start, Vec2 end,
                                                    float offset, float radius, float overlapMargin) {
    const Vec2 chord = end - start;
    const float length = std::sqrt(chord.x * chord.x + chord.y * chord.y);
    // The chord turned a quarter counter-clockwise.
    const Vec2 normal = length > 1e-5f ? Vec2{-chord.y / length, chord.x / length} : Vec2{0.0f, 0.0f};
    nudge::SceneObject* segment = engine.CreateObject(SegmentName(number));
    // The object's origin sits at the start of the chord, moved sideways by offset, so the
    // rotation below turns the segment about that end. A chord of (0, 2) gives 90 degrees.
    const Vec2 at = start + normal * offset;
    segment->SetPosition({at.x, at.y, 0.0f});
    segment->SetRotation(std::atan2(chord.y, chord.x) * 57.29578f);
    auto* capsule = segment->AddComponent<nudge::CapsuleCollider2D>();
    capsule->SetDirection(nudge::CapsuleDirection2D::Horizontal);
    // The extra length is shared by both ends because the capsule is centred on the chord's
    // middle. Length 2, radius 0.2 and overlapMargin 1 give a size of 2.2 by 0.2, reaching 0.1
    // past each end. The second value is the full thickness, not half of it.
    capsule->SetSize({length + overlapMargin * radius, radius});
    capsule->SetOffset({length * 0.5f, 0.0f});
    segment->AddComponent<nudge::RigidBody2D>()->SetMass(0.1f);
    return capsule;
}

void SoftSegments::AddHinges(const std::vector<nudge::SceneObject*>& segments, float minAngle, float maxAngle) {
    const size_t n = segments.size();
    for (size_t i = 0; i < n; ++i) {
        // The first segment is hinged to the last, which closes the ring. Each segment must
        // already have a rigid body, as it is dereferenced unchecked.
        nudge::SceneObject* prev = segments[(i + n - 1) % n];
        auto* hinge = vandrel::tools::HelperFunctions::AddComponent<nudge::HingeJoint2D>(
            *segments[i]->GetComponent<nudge::RigidBody2D>());
        hinge->SetConnectedBody(prev->GetComponent<nudge::RigidBody2D>());
        hinge->SetAutoConfigureConnectedAnchor(true);
        hinge->SetUseLimits(true);
        hinge->SetLimits({minAngle, maxAngle});
    }
}

namespace {
void Collect(nudge::SceneObject& o, std::vector<nudge::Collider2D*>& out) {
    // An inactive object cuts off its whole branch. Otherwise its own colliders come before those
    // of its children, in child order, so the result follows the hierarchy.
    if (!o.ActiveSelf()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<nudge::Collider2D*>(o.ComponentAt(i))) out.push_back(c);
    for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), out);
}
} // namespace

std::vector<nudge::Collider2D*> SoftSegments::ActiveColliders(nudge::SceneObject& root) {
    std::vector<nudge::Collider2D*> out;
    Collect(root, out);
    return out;
}

void SoftSegments::DestroyCapsulesBelow(nudge::SceneObject& root) {
    // The objects are gathered as handles before any is destroyed, because destroying during the
    // walk would change the hierarchy being walked. An object with two capsules is listed twice;
    // the null check skips entries already gone. The whole object goes, not just its capsule.
    std::vector<nudge::Handle<nudge::SceneObject>> doomed;
    for (nudge::Collider2D* c : ActiveColliders(root))
        if (dynamic_cast<nudge::CapsuleCollider2D*>(c)) doomed.push_back(&c->GetObject());
    for (auto& h : doomed)
        if (nudge::SceneObject* o = h.Get()) o->DestroyImmediate();
}

} // namespace game
