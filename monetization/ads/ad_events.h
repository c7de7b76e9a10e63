#pragma once
// The two events by which the direct ad network tells the ad manager of a closed full-screen ad
// and of a loaded banner. They live with the ad layer (the game's bus sits above it); an
// observer sees each fire by name (event logs, tests).

#include <functional>
#include <string_view>
#include <vector>

namespace monetization {

class AdEvents {
public:
    using Handler = std::function<void()>;

    /// A full-screen ad of the direct network closed, failed to show, or granted its reward.
    static int SubscribeAdmobAdClosed(Handler h);
    /// The direct network's banner loaded.
    static int SubscribeAdmobBannerLoaded(Handler h);
    static void Unsubscribe(int id);
    static void DoFireOnAdmobAdClosed();
    static void DoFireAdmobBannerLoaded();

    /// Sees every fire ("OnAdmobAdClosed", "OnAdmobBannerLoaded"); empty = none.
    static void SetObserver(std::function<void(std::string_view)> observer);
    /// Drops every handler (tests).
    static void Clear();

private:
    struct Entry {
        int id;
        int event;
        Handler fn;
    };
    static int Add(int event, Handler h);
    static void Fire(int event, std::string_view name);
    static std::vector<Entry>& Entries();
};

} // namespace monetization
