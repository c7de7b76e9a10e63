#pragma once
// Records Box2D's begin/end contact callbacks (data only, also those fired outside the step when
// fixtures are destroyed) and turns them, after each step, into enter / stay / exit calls on the
// behaviours of both sides. A pair is two colliders; it touches while any of their fixture
// contacts touches, so rebuilding a collider's fixtures is silent when the touch persists.

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace nudge {
class PhysicsWorld;
class Collider2D;
struct Collision2D;
}

namespace nudge::internal {

class ContactTracker final : public b2ContactListener {
public:
    ContactTracker() {
        m_events.reserve(256);
        m_pairs.reserve(256);
        m_dispatch.reserve(64);
    }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// After a step: folds the recorded events into the pairs and delivers the notifications.
    void Process(PhysicsWorld& world);
    /// A collider leaves the world: its touching pairs end now, and both sides hear exit while it still exists.
    void RemoveCollider(Collider2D& collider);
    /// While on, leaving colliders end their pairs without notifications (scene unload).
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    int PairCount() const { return int(m_pairs.size()); }

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Event {
        ObjectId a, b;         // a < b
        Vec2 relativeVelocity; // velocity of b's body minus a's
        bool begin;
        bool trigger;
    };
    struct Pair {
        ObjectId a, b;
        int count = 0;
        bool reported = false; // enter was delivered (or decided)
        bool trigger = false;
        bool listened = false;
        Vec2 relativeVelocity;
    };
    struct Dispatch {
        ObjectId a, b;
        Vec2 relativeVelocity;
        Kind kind;
        bool trigger;
    };
    /// The exit notice of a pair that is ending.
    static Dispatch ExitOf(const Pair& p) { return {p.a, p.b, p.relativeVelocity, Kind::Exit, p.trigger}; }

    void Record(b2Contact* contact, bool begin);
    size_t Find(ObjectId a, ObjectId b) const;
    static bool PairListened(ObjectId a, ObjectId b);
    void Deliver(const Dispatch& d, bool requireInWorld);
    static void FillContactPoints(Collider2D& self, Collider2D& other, Collision2D& c);

    std::vector<Event> m_events;
    std::vector<Pair> m_pairs;           // sorted by (a, b)
    std::vector<Dispatch> m_exitScratch; // RemoveCollider's exits, kept for reuse
    std::vector<Dispatch> m_dispatch;
    size_t m_liveCount = 0;
    int m_listenedPairs = 0;
    bool m_quiet = false;
};

} // namespace nudge::internal
