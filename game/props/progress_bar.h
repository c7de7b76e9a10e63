#pragma once
// A bar whose width grows (or shrinks) smoothly to each new value over one second.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class RectTransform;
} // namespace nudge

namespace game {

/// On an interface element (its own rectangle is the bar).
class ProgressBar : public nudge::Behaviour {
public:
    /// The own rectangle, taken before the first frame.
    nudge::Handle<nudge::RectTransform> image;
    /// The running width tween, or a dead handle.
    nudge::TweenHandle tween;

    /// Kills a running change and animates the width from where it is to width (height kept).
    void SetWidth(float width);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<ProgressBar>& t);
    const char* TypeName() const override { return "ProgressBar"; }

protected:
    void OnStart() override;
};

} // namespace game
