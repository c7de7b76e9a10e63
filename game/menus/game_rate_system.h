#pragma once
// The five-star rate prompt: a star click fills the stars up to it and shows the rate button;
// rating with the fourth or fifth star stores Rated = 7 and opens the store page, and every
// rating shows the thank-you message and closes the prompt 1 s (real time) later.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The rate prompt's behaviour (on the prompt's root object).
class GameRateSystem : public nudge::Behaviour {
public:
    /// Empty and filled star pictures (sprite names).
    std::string spStarDefault;
    std::string spStarFilled;
    /// The star buttons in order; each has an image.
    std::vector<nudge::Handle<nudge::Button>> btnStars;
    nudge::Handle<nudge::Text> txtMsg;
    /// Hidden until a star is chosen.
    nudge::Handle<nudge::Button> rateBtn;
    std::string msgDefault;
    std::string msgTy;
    /// Index of the chosen star (0-based).
    int starCount = 0;

    /// Star k (0-based) chosen.
    void StarClicked(int stars);
    /// Rates with the chosen star.
    void RateBtnClicked();
    /// Opens this application's page in the store (market://details?id=<package identifier>).
    void OpenAppInStore();
    /// The store link of the package identifier.
    static std::string StoreLink(const std::string& packageId);

    static void Describe(nudge::TypeBuilder<GameRateSystem>& t);
    const char* TypeName() const override { return "GameRateSystem"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();

    std::vector<int> m_starTokens;
    int m_rateToken = 0;
    bool m_closing = false;
};

} // namespace game
