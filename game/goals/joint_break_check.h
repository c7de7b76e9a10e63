#pragma once
// Reports every break of a joint on its object: callback list, medium haptic, sound.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the object that holds the joint.
class JointBreakCheck : public nudge::Behaviour {
public:
    /// Invoked at every break, before the haptic and the sound.
    nudge::CallbackList<> breakCallback;
    /// Sound played at every break.
    SoundType sfxJointBreak = SoundType::Empty;

    /// Switches every content-set target of breakCallback off; run-time listeners stay on.
    void StopSendingEvents();

    void OnJointBreak(nudge::Joint2D& joint) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<JointBreakCheck>& t);
    const char* TypeName() const override { return "JointBreakCheck"; }
};

} // namespace game
