#pragma once
// Tagged collision callbacks: a contact with an object that has a tag begins, stays or ends, over
// the 2D physics contacts.

#include <string>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// On an object with a (non-trigger) collider or on its body's object.
class CollisionEventHandler : public nudge::Behaviour {
public:
    /// Tag of the other collider's object (or of its body's object).
    std::string tagToCompare = "Player";
    nudge::CallbackList<> eventEnter;
    nudge::CallbackList<> eventExit;
    nudge::CallbackList<> eventStay;

    void OnCollisionEnter(const nudge::Collision2D& collision) override;
    void OnCollisionStay(const nudge::Collision2D& collision) override;
    void OnCollisionExit(const nudge::Collision2D& collision) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<CollisionEventHandler>& t);
    const char* TypeName() const override { return "CollisionEventHandler"; }

private:
    bool Matches(const nudge::Collision2D& collision) const;
};

} // namespace vandrel::events
