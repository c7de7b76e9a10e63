/*
 * Answers Box2D's layer filter question and, when Box2D frees fixtures or joints along with a
 * body, clears the pointers their owners still hold.
 */
#include "engine/physics/internal/world_callbacks.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/box2d_glue.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

namespace nudge::internal {

bool WorldCallbacks::ShouldCollide(b2Fixture* a, b2Fixture* b) { return m_world.LayersCollide(LayerOf(a), LayerOf(b)); }

void WorldCallbacks::SayGoodbye(b2Joint* joint) {
    Object* owner = ObjectRegistry::Resolve(IdOf(joint));
    ForgetId(joint);
    // The pointer is cleared only if it still names this joint. The owner is looked up before
    // ForgetId, which drops the id it is found by.
    if (auto* j = dynamic_cast<Joint2D*>(owner); j && j->m_joint == joint) {
        j->m_joint = nullptr;
        // Still wanted in the world: build again once both bodies are back.
        if (j->m_world) m_world.QueueJoint(j);
    } else if (auto* rb = dynamic_cast<RigidBody2D*>(owner); rb && rb->m_constraintJoint == joint) {
        rb->m_constraintJoint = nullptr;
    }
}

void WorldCallbacks::SayGoodbye(b2Fixture* fixture) {
    Object* owner = ObjectRegistry::Resolve(IdOf(fixture));
    ForgetId(fixture);
    if (auto* c = dynamic_cast<Collider2D*>(owner)) {
        auto& list = c->m_fixtures;
        // Without this the collider would keep a freed fixture in its list.
        list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
    }
}

} // namespace nudge::internal
