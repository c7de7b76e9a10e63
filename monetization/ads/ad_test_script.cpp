/*
 * Turns each test button press into one direct call on the ads manager. Calls with Mob in the
 * manager's method name serve the direct network, the others the primary slot. The ad inspector is
 * the exception and goes straight to the SDK, so it works without a manager. The component keeps
 * no state of its own.
 */
#include "monetization/ads/ad_test_script.h"

#include "engine/content/type_registry.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/sim/admob_sdk.h"

namespace monetization {

namespace {
// Looks the manager up again on each press, so the panel may start before the manager exists;
// without one the press is dropped silently.
template <typename F>
void WithManager(F f) {
    if (AdsManager* m = AdsManager::Instance()) f(*m);
}
} // namespace

void AdTestScript::CallRewarded() {
    WithManager([](AdsManager& m) { m.ShowMobRewarded(); });
}
void AdTestScript::CallInterstitial() {
    WithManager([](AdsManager& m) { m.ShowMobInter(); });
}
void AdTestScript::CallBanner() {
    WithManager([](AdsManager& m) { m.ShowMobBanner(); });
}
void AdTestScript::HideBanner() {
    WithManager([](AdsManager& m) { m.HideMobBanner(); });
}
void AdTestScript::CallMrec() {
    WithManager([](AdsManager& m) { m.ShowMobMrecBanner(); });
}
void AdTestScript::HideMrec() {
    WithManager([](AdsManager& m) { m.HideMobMrecBanner(); });
}
void AdTestScript::CallInspector() {
    // The result callback must be passed but is left empty, so an inspector error is not reported
    // here.
    AdmobSdk::OpenAdInspector([](const std::string*) {});
}
// From here on the handlers act on the primary slot.
void AdTestScript::MaxCallRewarded() {
    WithManager([](AdsManager& m) { m.ShowRewarded(); });
}
void AdTestScript::MaxCallInterstitial() {
    WithManager([](AdsManager& m) { m.ShowInter(); });
}
void AdTestScript::MaxCallBanner() {
    WithManager([](AdsManager& m) { m.ShowMaxBanner(); });
}
void AdTestScript::MaxHideBanner() {
    WithManager([](AdsManager& m) { m.HideMaxBanner(); });
}
void AdTestScript::MaxCallMrec() {
    WithManager([](AdsManager& m) { m.ShowMrecBanner(); });
}
void AdTestScript::MaxHideMrec() {
    WithManager([](AdsManager& m) { m.HideMrecBanner(); });
}

// Registers the handlers by name, so a renamed method needs its string kept or the content that
// uses it changed.
void AdTestScript::Describe(nudge::TypeBuilder<AdTestScript>& t) {
    t.Operation("CallRewarded", &AdTestScript::CallRewarded);
    t.Operation("CallInterstitial", &AdTestScript::CallInterstitial);
    t.Operation("CallBanner", &AdTestScript::CallBanner);
    t.Operation("HideBanner", &AdTestScript::HideBanner);
    t.Operation("CallMrec", &AdTestScript::CallMrec);
    t.Operation("HideMrec", &AdTestScript::HideMrec);
    t.Operation("CallInspector", &AdTestScript::CallInspector);
    t.Operation("MaxCallRewarded", &AdTestScript::MaxCallRewarded);
    t.Operation("MaxCallInterstitial", &AdTestScript::MaxCallInterstitial);
    t.Operation("MaxCallBanner", &AdTestScript::MaxCallBanner);
    t.Operation("MaxHideBanner", &AdTestScript::MaxHideBanner);
    t.Operation("MaxCallMrec", &AdTestScript::MaxCallMrec);
    t.Operation("MaxHideMrec", &AdTestScript::MaxHideMrec);
}

NUDGE_REGISTER_COMPONENT(AdTestScript)

} // namespace monetization
