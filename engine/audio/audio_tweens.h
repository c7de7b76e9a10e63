#pragma once
// Tweens of audio values: a source's volume (music fades).

#include "engine/tween/tween_handle.h"

namespace nudge {

class AudioSource;

class AudioTweens {
public:
    /// Fades a source's volume to end (0..1); the change applies to what is playing at once.
    static TweenHandle Volume(AudioSource& source, float end, float duration);
};

} // namespace nudge
