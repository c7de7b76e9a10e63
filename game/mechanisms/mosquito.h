#pragma once
// A mosquito that can be swatted: its wing motors stop, its joints come apart and its colliders
// switch off.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/asset_ref.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the mosquito; the swat's callback list calls _killed.
class Mosquito : public nudge::Behaviour {
public:
    /// Kept for templates; not consulted.
    nudge::AudioClipRef drinkClip;
    nudge::AudioClipRef slapedClip;
    /// Hinges whose motors _killed switches off.
    std::vector<nudge::Handle<nudge::HingeJoint2D>> motorJoints;
    /// Hinges _killed destroys.
    std::vector<nudge::Handle<nudge::HingeJoint2D>> jointsToKill;
    /// Colliders _killed disables.
    std::vector<nudge::Handle<nudge::Collider2D>> collidersToKill;
    /// Kept for templates; not consulted.
    nudge::Handle<nudge::AudioSource> drinkAS;

    /// Logs the kill, switches the motors off, destroys the joints and disables the colliders.
    void _killed();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Mosquito>& t);
    const char* TypeName() const override { return "Mosquito"; }
};

} // namespace game
