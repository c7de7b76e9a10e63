#pragma once
// Sets a slider's translation limits from callback lists, one end at a time.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class SliderJoint2D;
} // namespace nudge

namespace game {

/// Anywhere in a level; the slider is set in the template.
class SliderJointTranslation : public nudge::Behaviour {
public:
    nudge::Handle<nudge::SliderJoint2D> joint;
    /// The slider's use-limits switch after each call.
    bool canUseLimits = false;
    /// The limits given so far (world units); reset to (0, 0) before the first frame.
    nudge::JointTranslationLimits2D jointLimits;

    /// Stores translation as the upper (lower) end and gives the slider both ends; nothing without a slider.
    void SetUpperTranslation(float translation);
    void SetLowerTranslation(float translation);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<SliderJointTranslation>& t);
    const char* TypeName() const override { return "SliderJointTranslation"; }

protected:
    void OnStart() override { jointLimits = {0.0f, 0.0f}; }

private:
    void Apply();
};

} // namespace game
