/*
 * Runs a star rating prompt from opening to closing. OnEnable resets the view and connects the
 * buttons, and OnDisable disconnects them with the stored tokens. StarClicked records the choice
 * and reveals the rate button; RateBtnClicked acts on that choice, then leaves the thank-you
 * message up until a delayed call to Close. m_closing spans that delay and is cleared the next
 * time the prompt opens.
 */
#include "game/menus/game_rate_system.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

using vandrel::tools::GlobalPrefs;

namespace {
constexpr int kRatedForGood = 7;
constexpr int kFirstStoreStar = 3;  // the fourth star
constexpr float kCloseDelay = 1.0f; // real seconds

// The picture is the Image on the button's own object; a missing button or image is skipped.
void ShowStar(const nudge::Handle<nudge::Button>& star, const std::string& sprite) {
    if (nudge::Button* b = star.Get())
        if (nudge::Image* img = b->GetObject().GetComponent<nudge::Image>()) img->SetSprite(sprite);
}
} // namespace

void GameRateSystem::OnEnable() {
    m_closing = false;
    if (nudge::Text* t = txtMsg.Get()) t->SetText(msgDefault);
    // The rate button waits for a star (also when the prompt was closed before rating).
    if (nudge::Button* r = rateBtn.Get()) r->GetObject().SetActive(false);
    nudge::Handle<GameRateSystem> self(this);
    // One token per star, at the same index as its button; a missing button keeps 0, so the
    // indices still match in OnDisable.
    m_starTokens.assign(btnStars.size(), 0);
    for (size_t k = 0; k < btnStars.size(); ++k) {
        ShowStar(btnStars[k], spStarDefault);
        if (nudge::Button* b = btnStars[k].Get())
            m_starTokens[k] = b->OnClick().AddListener([self, k] {
                // k is captured by value, so each listener reports its own index.
                if (GameRateSystem* g = self.Get()) g->StarClicked(int(k));
            });
    }
    if (nudge::Button* r = rateBtn.Get())
        m_rateToken = r->OnClick().AddListener([self] {
            if (GameRateSystem* g = self.Get()) g->RateBtnClicked();
        });
}

void GameRateSystem::OnDisable() {
    // Bounded by both lists, so a disable without stored tokens, or after btnStars has changed
    // size, stays in range.
    for (size_t k = 0; k < btnStars.size() && k < m_starTokens.size(); ++k)
        if (nudge::Button* b = btnStars[k].Get()) b->OnClick().RemoveListener(m_starTokens[k]);
    m_starTokens.clear();
    if (nudge::Button* r = rateBtn.Get()) r->OnClick().RemoveListener(m_rateToken);
    m_rateToken = 0;
}

void GameRateSystem::StarClicked(int stars) {
    starCount = stars;
    // The chosen star is included: index 2 fills three stars.
    for (int k = 0; k <= stars && k < int(btnStars.size()); ++k) ShowStar(btnStars[size_t(k)], spStarFilled);
    if (nudge::Button* r = rateBtn.Get()) r->GetObject().SetActive(true);
}

void GameRateSystem::RateBtnClicked() {
    if (m_closing) return; // a second press while the thank-you shows rates nothing more
    m_closing = true;
    // Indices 3 and 4 go to the store; 0 to 2 only get the thank-you message.
    if (starCount >= kFirstStoreStar) {
        // The rating is stored before the store page opens, since opening it can send the
        // application to the background.
        GlobalPrefs::SetRated(kRatedForGood);
        OpenAppInStore();
    }
    if (nudge::Text* t = txtMsg.Get()) t->SetText(msgTy);
    nudge::Handle<GameRateSystem> self(this);
    // Real time lets the prompt close even while game time is paused.
    nudge::Tween::DelayedCall(
        kCloseDelay,
        [self] {
            if (GameRateSystem* g = self.Get()) g->Close();
        },
        true)
        .SetTarget(self);
}

void GameRateSystem::Close() {
    GetObject().SetActive(false);
    // Hidden along with the prompt, so the next opening again needs a star first.
    if (nudge::Button* r = rateBtn.Get()) r->GetObject().SetActive(false);
}

std::string GameRateSystem::StoreLink(const std::string& packageId) { return "market://details?id=" + packageId; }

void GameRateSystem::OpenAppInStore() { nudge::Device::OpenUrl(StoreLink(nudge::Device::PackageId())); }

void GameRateSystem::Describe(nudge::TypeBuilder<GameRateSystem>& t) {
    t.Field("spStarDefault", &GameRateSystem::spStarDefault);
    t.Field("spStarFilled", &GameRateSystem::spStarFilled);
    t.Field("btnStars", &GameRateSystem::btnStars);
    t.Field("txtMsg", &GameRateSystem::txtMsg);
    t.Field("rateBtn", &GameRateSystem::rateBtn);
    t.Field("msgDefault", &GameRateSystem::msgDefault);
    t.Field("msgTy", &GameRateSystem::msgTy);
    t.Field("starCount", &GameRateSystem::starCount);
    t.Operation("StarClicked", &GameRateSystem::StarClicked);
    t.Operation("RateBtnClicked", &GameRateSystem::RateBtnClicked);
    t.Operation("OpenAppInStore", &GameRateSystem::OpenAppInStore);
}

NUDGE_REGISTER_COMPONENT(GameRateSystem)

} // namespace game
