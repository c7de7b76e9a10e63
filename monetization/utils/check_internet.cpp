/*
 * Alternates between two states: a repeating check while a network route exists, and a frozen game
 * with the overlay while none does. OnStart enters the first state if the configuration allows it,
 * a failed check moves to the second, and the try-again button calls InvokeInternet to go back.
 * m_checks holds the id of the running repeat, or 0 when there is none.
 */
#include "monetization/utils/check_internet.h"

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"

namespace monetization {

namespace {
constexpr float kCheckInterval = 5.0f;
}

void CheckInternet::OnEnable() {
    nudge::Handle<CheckInternet> self(this);
    if (nudge::Button* b = tryAgainButton.Get())
        m_tryAgainToken = b->OnClick().AddListener([self] {
            if (CheckInternet* c = self.Get()) c->InvokeInternet();
        });
}

void CheckInternet::OnDisable() {
    // Removes the listener added in OnEnable, so that enabling again does not leave two on the
    // button.
    if (nudge::Button* b = tryAgainButton.Get()) b->OnClick().RemoveListener(m_tryAgainToken);
    m_tryAgainToken = 0;
}

void CheckInternet::OnStart() {
    if (RemoteConfig::enableNoInternet) InvokeInternet();
}

void CheckInternet::InvokeInternet() {
    // The repeat runs on game time, which stands still at scale 0, so the freeze is lifted before
    // checking again.
    nudge::Time::SetTimeScale(1.0f);
    // One repeating check at a time, however often the button is pressed.
    if (m_checks) CancelInvoke(m_checks);
    nudge::Handle<CheckInternet> self(this);
    m_checks = InvokeRepeating(
        [self] {
            if (CheckInternet* c = self.Get()) c->CheckForInternet();
        },
        0.0f, kCheckInterval);
}

void CheckInternet::CheckForInternet() {
    nudge::SceneObject* overlay = internetNotAvailableCanvas.Get();
    if (Utility::IsInternetAvailable()) {
        if (overlay) overlay->SetActive(false);
        return;
    }
    nudge::Time::SetTimeScale(0.0f);
    if (overlay) overlay->SetActive(true);
    // Ends the repeat until the button starts a new one; clearing the id keeps InvokeInternet from
    // cancelling it again.
    if (m_checks) CancelInvoke(m_checks);
    m_checks = 0;
}

void CheckInternet::Describe(nudge::TypeBuilder<CheckInternet>& t) {
    t.Field("internetNotAvailableCanvas", &CheckInternet::internetNotAvailableCanvas);
    t.Field("tryAgainButton", &CheckInternet::tryAgainButton);
    t.Operation("InvokeInternet", &CheckInternet::InvokeInternet);
    t.Operation("CheckForInternet", &CheckInternet::CheckForInternet);
}

NUDGE_REGISTER_COMPONENT(CheckInternet)

} // namespace monetization
