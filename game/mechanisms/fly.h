#pragma once
// A fly that buzzes about on its authored animation until something stops it.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_animation.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the fly; its TweenAnimation components are its flight.
class Fly : public nudge::Behaviour {
public:
    /// Optional buzz source (its volume follows the sound switch).
    nudge::Handle<nudge::AudioSource> audioSource;
    /// The own authored animation, taken before the first frame.
    nudge::Handle<nudge::TweenAnimation> anim;

    /// Kills every authored animation on the fly's object.
    void StopAnimation();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Fly>& t);
    const char* TypeName() const override { return "Fly"; }

protected:
    void OnStart() override;
};

} // namespace game
