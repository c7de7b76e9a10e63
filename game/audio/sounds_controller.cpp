#include "game/audio/sounds_controller.h"

#include "engine/content/type_registry.h"

#include <string>

namespace game {

namespace {
SoundsController::Recorder& CurrentRecorder() {
    static SoundsController::Recorder recorder;
    return recorder;
}

void Record(const std::string& call) {
    if (const auto& r = CurrentRecorder()) r(call);
}

std::string Call(const char* op, SoundType sound) { return std::string(op) + "(" + SoundTypeName(sound) + ")"; }
} // namespace

void SoundsController::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void SoundsController::OnCreate() { _instance = this; }

void SoundsController::PlaySound(SoundType sound) { Record(Call("PlaySound", sound)); }
void SoundsController::PlayMusicSound(SoundType sound) { Record(Call("PlayMusicSound", sound)); }
void SoundsController::StopMusicSound(float fadeOutDuration) {
    Record("StopMusicSound(" + std::to_string(fadeOutDuration) + ")");
}
void SoundsController::SetSoundSfxState(bool state) {
    Record(std::string("SetSoundSfxState(") + (state ? "true" : "false") + ")");
}
void SoundsController::SetMusicSoundState(bool state) {
    Record(std::string("SetMusicSoundState(") + (state ? "true" : "false") + ")");
}
void SoundsController::SetGameSoundState(bool state) {
    Record(std::string("SetGameSoundState(") + (state ? "true" : "false") + ")");
}
void SoundsController::PlayMultiSound(SoundType sound) { Record(Call("PlayMultiSound", sound)); }
void SoundsController::PlayDelayedSound(SoundType sound, float delay) {
    Record(std::string("PlayDelayedSound(") + SoundTypeName(sound) + ", " + std::to_string(delay) + ")");
}

void SoundsController::Describe(nudge::TypeBuilder<SoundsController>&) {}

NUDGE_REGISTER_COMPONENT(SoundsController)

} // namespace game
