#pragma once
// The loading scene's watchdog: after TIME_OUT seconds of real time it logs the configuration
// summary, moves the first rate prompt, reports the launch and loads the game scene with whatever
// configuration the record holds (offline, failing or slow services).

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
class Image;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace monetization {

class LoadingTimeout : public nudge::Behaviour {
public:
    /// The watchdog's own bar, filled in 0.5 s when it fires.
    nudge::Handle<nudge::Image> slider;
    /// Seconds of real time before the watchdog loads the game scene.
    float TIME_OUT = 12.0f;
    float timeoutCounter = 0.0f;
    bool isTimeOut = false;

    static void Describe(nudge::TypeBuilder<LoadingTimeout>& t);
    const char* TypeName() const override { return "LoadingTimeout"; }

protected:
    void OnUpdate() override;

private:
    void Fire();
};

} // namespace monetization
