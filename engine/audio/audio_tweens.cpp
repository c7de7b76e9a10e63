/*
 * Builds a float tween over a source's volume through a captured handle; once that yields no
 * source, reads give 0 and writes are skipped.
 */
#include "engine/audio/audio_tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"

namespace nudge {

TweenHandle AudioTweens::Volume(AudioSource& source, float end, float duration) {
    Handle<AudioSource> h(&source);
    return Tween::TweenFloat(
        h, [h] { return h ? h->Volume() : 0.0f; },
        [h](float v) {
            if (AudioSource* s = h.Get()) s->SetVolume(v);
        },
        end, duration);
}

} // namespace nudge
