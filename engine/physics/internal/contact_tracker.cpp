/*
 * Turns Box2D's contact callbacks into enter, stay and exit calls on behaviours. The callbacks
 * only append events; Process, called after the step, folds them into a sorted list of pairs with
 * a count of touching fixture contacts, then delivers what follows from each pair's state.
 * RemoveCollider cuts a leaving collider's pairs out at once and delivers their exits. Both paths
 * mend the pair list before the first handler runs, since a handler may destroy objects or call
 * back in. Deliver therefore works from ids and resolves them again as it goes.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/box2d_glue.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

namespace nudge::internal {

namespace {

bool PairLess(ObjectId a1, ObjectId b1, ObjectId a2, ObjectId b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }

Collider2D* ResolveCollider(ObjectId id) { return dynamic_cast<Collider2D*>(ObjectRegistry::Resolve(id)); }

// Behaviours on an object that are active and enabled, as handles (handlers may destroy any of them).
void CollectBehaviours(SceneObject& o, std::vector<Handle<Behaviour>>& out) {
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o.ComponentAt(i)); b && b->IsActiveAndEnabled()) out.push_back(b);
}

} // namespace

// Gathers the points from the body's whole contact list, which also covers other colliders on that
// body, so each contact is matched by both ids. Without fixtures there is no body to ask and c is
// left as it came.
void ContactTracker::FillContactPoints(Collider2D& self, Collider2D& other, Collision2D& c) {
    if (self.m_fixtures.empty()) return;
    ObjectId selfId = self.Id(), otherId = other.Id();
    b2Body* body = self.m_fixtures.front()->GetBody();
    for (b2ContactEdge* e = body->GetContactList(); e && c.contactCount < Collision2D::kMaxContacts; e = e->next) {
        b2Contact* k = e->contact;
        if (!k->IsTouching()) continue;
        ObjectId ia = IdOf(k->GetFixtureA()), ib = IdOf(k->GetFixtureB());
        bool selfIsA = ia == selfId && ib == otherId;
        if (!selfIsA && !(ib == selfId && ia == otherId)) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        int n = k->GetManifold()->pointCount;
        // Box2D's normal points from A to B; ours points toward the receiving side.
        Vec2 normal = selfIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int i = 0; i < n && c.contactCount < Collision2D::kMaxContacts; ++i) {
            ContactPoint2D& p = c.contacts[c.contactCount++];
            p.point = FromB2(wm.points[i]);
            p.normal = normal;
            p.separation = wm.separations[i];
        }
    }
}

void ContactTracker::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e;
    e.a = IdOf(fa);
    e.b = IdOf(fb);
    if (e.a == e.b) return; // two fixtures of one collider never report
    b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
    e.relativeVelocity = FromB2(vb - va);
    // Stores the pair with the smaller id first, so both fixture orders meet in one entry. The
    // velocity is b's minus a's, so a swap negates it: with a moving at (3, 0) and b at rest it is
    // (-3, 0), and (3, 0) after the swap.
    if (e.b < e.a) {
        std::swap(e.a, e.b);
        e.relativeVelocity = -e.relativeVelocity;
    }
    e.begin = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    m_events.push_back(e);
}

void ContactTracker::BeginContact(b2Contact* contact) { Record(contact, true); }
void ContactTracker::EndContact(b2Contact* contact) { Record(contact, false); }

// Gives the place of the first pair not less than (a, b), which may be the end or another pair, so
// the caller must compare. With (2, 5), (2, 9), (4, 7) stored, (2, 7) gives 1, where inserting it
// keeps the order.
size_t ContactTracker::Find(ObjectId a, ObjectId b) const {
    auto it = std::lower_bound(
        m_pairs.begin(), m_pairs.end(), std::make_pair(a, b),
        [](const Pair& p, const std::pair<ObjectId, ObjectId>& k) { return PairLess(p.a, p.b, k.first, k.second); });
    return size_t(it - m_pairs.begin());
}

bool ContactTracker::PairListened(ObjectId a, ObjectId b) {
    Collider2D* ca = ResolveCollider(a);
    Collider2D* cb = ResolveCollider(b);
    return (ca && ca->HasListeners()) || (cb && cb->HasListeners());
}

void ContactTracker::Process(PhysicsWorld& world) {
    (void)world;
    bool changed = !m_events.empty();
    for (const Event& e : m_events) {
        size_t i = Find(e.a, e.b);
        bool found = i < m_pairs.size() && m_pairs[i].a == e.a && m_pairs[i].b == e.b;
        if (e.begin) {
            if (!found) {
                Pair p;
                p.a = e.a;
                p.b = e.b;
                p.listened = PairListened(e.a, e.b);
                m_listenedPairs += p.listened ? 1 : 0;
                m_pairs.insert(m_pairs.begin() + std::ptrdiff_t(i), p);
            }
            Pair& p = m_pairs[i];
            // Only the first contact of a touch sets the velocity; further fixture contacts just
            // raise the count. An end and a new begin in one batch take count from 1 to 0 and back
            // to 1 while reported stays set, so the pair goes on with stay.
            if (p.count == 0) p.relativeVelocity = e.relativeVelocity;
            ++p.count;
            p.trigger = e.trigger;
        } else if (found && m_pairs[i].count > 0) {
            --m_pairs[i].count;
        }
    }
    m_events.clear();

    // New objects or components anywhere: a behaviour may have joined a touching side.
    size_t live = ObjectRegistry::LiveCount();
    if (live != m_liveCount) {
        m_liveCount = live;
        m_listenedPairs = 0;
        for (Pair& p : m_pairs) {
            p.listened = PairListened(p.a, p.b);
            m_listenedPairs += p.listened ? 1 : 0;
        }
    }
    if (!changed && m_listenedPairs == 0) return;

    m_dispatch.clear();
    size_t out = 0;
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        Pair p = m_pairs[i];
        if (p.count > 0) {
            if (p.listened) {
                Dispatch d;
                d.a = p.a;
                d.b = p.b;
                d.relativeVelocity = p.relativeVelocity;
                d.kind = p.reported ? Kind::Stay : Kind::Enter;
                d.trigger = p.trigger;
                m_dispatch.push_back(d);
            }
            // Set even when nobody listens, so a behaviour that joins a lasting touch later hears
            // stay, not enter.
            p.reported = true;
            // Packing in place keeps the sorted order; out never passes i, so no unread pair is
            // overwritten.
            m_pairs[out++] = p;
        } else {
            // A pair that began and ended within one batch was never reported and goes without a
            // call.
            if (p.reported && p.listened) m_dispatch.push_back(ExitOf(p));
            if (p.listened) --m_listenedPairs;
        }
    }
    m_pairs.resize(out);
    if (m_dispatch.empty()) return;
    // Handlers may start nested deliveries (a collider removed in a handler); work on a copy.
    std::vector<Dispatch> batch;
    batch.swap(m_dispatch);
    // Enter and stay are dropped if an earlier handler took a collider out of the world; exit is
    // still due then.
    for (const Dispatch& d : batch) Deliver(d, d.kind != Kind::Exit);
    if (m_dispatch.capacity() < batch.capacity()) {
        batch.clear();
        m_dispatch.swap(batch);
    }
}

void ContactTracker::RemoveCollider(Collider2D& collider) {
    ObjectId id = collider.Id();
    // Exits are delivered after the list is mended; their buffer is kept for the next removal (a
    // handler that removes another collider meanwhile gets a fresh one).
    std::vector<Dispatch> exits;
    exits.swap(m_exitScratch);
    size_t out = 0;
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        const Pair& p = m_pairs[i];
        if (p.a == id || p.b == id) {
            // End events recorded later for these contacts find no pair in Process and are
            // ignored, so exit is not sent twice.
            if (p.reported && !m_quiet) exits.push_back(ExitOf(p));
            if (p.listened) --m_listenedPairs;
            continue;
        }
        m_pairs[out++] = p;
    }
    m_pairs.resize(out);
    for (const Dispatch& d : exits) Deliver(d, false);
    exits.clear();
    if (exits.capacity() > m_exitScratch.capacity()) exits.swap(m_exitScratch);
}

void ContactTracker::Deliver(const Dispatch& d, bool requireInWorld) {
    Handle<Collider2D> ha = Handle<Collider2D>::FromId(d.a);
    Handle<Collider2D> hb = Handle<Collider2D>::FromId(d.b);
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? ha.Get() : hb.Get();
        Collider2D* other = side == 0 ? hb.Get() : ha.Get();
        if (!self || !other) return;
        if (requireInWorld && (!self->IsInWorld() || !other->IsInWorld())) return;
        std::vector<Handle<Behaviour>> targets;
        CollectBehaviours(self->GetObject(), targets);
        // The body may sit on another object, whose behaviours hear the contact too; the test
        // keeps one object's behaviours from being listed twice.
        if (RigidBody2D* rb = self->AttachedRigidbody(); rb && &rb->GetObject() != &self->GetObject())
            CollectBehaviours(rb->GetObject(), targets);
        if (targets.empty()) continue;
        Collision2D c;
        if (!d.trigger) {
            c.collider = other;
            c.otherCollider = self;
            c.rigidbody = other->AttachedRigidbody();
            c.otherRigidbody = self->AttachedRigidbody();
            if (d.kind == Kind::Enter) {
                // The recorded velocity dates from the begin callback, as the solver may have
                // changed the bodies since. It is b's minus a's, so the b side gets it negated:
                // each side sees the other's velocity minus its own.
                c.relativeVelocity = side == 0 ? d.relativeVelocity : -d.relativeVelocity;
            } else {
                Vec2 vs = c.otherRigidbody ? c.otherRigidbody->Velocity() : Vec2{};
                Vec2 vo = c.rigidbody ? c.rigidbody->Velocity() : Vec2{};
                c.relativeVelocity = vo - vs;
            }
            FillContactPoints(*self, *other, c);
        }
        for (auto& h : targets) {
            Behaviour* b = h.Get();
            Collider2D* o = side == 0 ? hb.Get() : ha.Get();
            if (!b || !o || !b->IsActiveAndEnabled()) continue;
            if (d.trigger) {
                if (d.kind == Kind::Enter)
                    b->OnTriggerEnter(*o);
                else if (d.kind == Kind::Stay)
                    b->OnTriggerStay(*o);
                else
                    b->OnTriggerExit(*o);
            } else {
                c.collider = o;
                c.otherCollider = side == 0 ? ha.Get() : hb.Get();
                if (!c.otherCollider) break;
                if (d.kind == Kind::Enter)
                    b->OnCollisionEnter(c);
                else if (d.kind == Kind::Stay)
                    b->OnCollisionStay(c);
                else
                    b->OnCollisionExit(c);
            }
        }
    }
}

} // namespace nudge::internal
