#include "game/haptics/haptic_impact.h"

namespace game {

namespace {
HapticImpact::Recorder& CurrentRecorder() {
    static HapticImpact::Recorder recorder;
    return recorder;
}
void Record(std::string_view call) {
    if (const auto& r = CurrentRecorder()) r(call);
}
} // namespace

void HapticImpact::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void HapticImpact::LowHapticImpact() { Record("LowHapticImpact"); }
void HapticImpact::MediumHapticImpact() { Record("MediumHapticImpact"); }
void HapticImpact::HeavyHapticImpact() { Record("HeavyHapticImpact"); }
void HapticImpact::SuccessImpact() { Record("SuccessImpact"); }
void HapticImpact::SoftImpact() { Record("SoftImpact"); }
void HapticImpact::FailureImpact() { Record("FailureImpact"); }
void HapticImpact::WarningHapticImpact() { Record("WarningHapticImpact"); }

} // namespace game
