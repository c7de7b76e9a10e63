#pragma once
// The ad test panel's button handlers: each shows or hides one format on one network straight
// away, past every gate, so each network and format can be tried by hand.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

class AdTestScript : public nudge::Behaviour {
public:
    // The direct network.
    void CallRewarded();
    void CallInterstitial();
    void CallBanner();
    void HideBanner();
    void CallMrec();
    void HideMrec();
    /// Opens the direct SDK's ad inspector.
    void CallInspector();
    // The primary network.
    void MaxCallRewarded();
    void MaxCallInterstitial();
    void MaxCallBanner();
    void MaxHideBanner();
    void MaxCallMrec();
    void MaxHideMrec();

    static void Describe(nudge::TypeBuilder<AdTestScript>& t);
    const char* TypeName() const override { return "AdTestScript"; }
};

} // namespace monetization
