#pragma once
// Registers the audio module's content types (AudioSource) with the type registry. Programs that
// load content call it once at start-up; calling it again is harmless.

namespace nudge {

void RegisterAudioTypes();

} // namespace nudge
