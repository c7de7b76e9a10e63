/*
 * Reads the sound setting once at start, so this component does not carry a later change to the
 * source; an object without a source is skipped.
 */
#include "game/audio/volume_setter.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

void VolumeSetter::OnStart() {
    if (nudge::AudioSource* s = GetObject().GetComponent<nudge::AudioSource>())
        s->SetVolume(float(vandrel::tools::GlobalPrefs::Sound()));
}

void VolumeSetter::Describe(nudge::TypeBuilder<VolumeSetter>&) {}

NUDGE_REGISTER_COMPONENT(VolumeSetter)

} // namespace game
