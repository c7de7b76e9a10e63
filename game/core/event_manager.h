#pragma once
// The game's static event bus: the named events through which screens, level flow, level
// behaviours, fades, drag input and the ad layer talk without holding references to each other.
// Firing is synchronous on the calling thread, in subscription order.

#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/bus_event.h"

namespace nudge {
class SceneObject;
class VirtualCamera;
} // namespace nudge

namespace game {

class LevelData;
class QUADEO;

using Callback = std::function<void()>;

class EventManager {
public:
    // --- monetization kit: plain public lists (their one subscriber adds and removes itself) ---
    static inline BusEvent<> OnAdmobAdClosed;
    static inline BusEvent<> OnAdmobBannerLoaded;
    static void DoFireOnAdmobAdClosed();
    static void DoFireAdmobBannerLoaded();

    // --- Fade ---
    static inline BusEvent<nudge::VirtualCamera*, nudge::SceneObject*, Callback> OnPlayLevelStartFadeIn;
    static inline BusEvent<nudge::VirtualCamera*> OnPlayLevelStartFadeOut;
    static inline BusEvent<Callback> OnPlayFade;
    static void DoFirePlayLevelStartFadeIn(nudge::VirtualCamera* cam, nudge::SceneObject* target, Callback callback);
    static void DoFirePlayLevelStartFadeOut(nudge::VirtualCamera* levelCamera);
    static void DoFirePlayFade(Callback callback);

    // --- Gameplay ---
    static inline BusEvent<> OnPreLoadGame;
    static inline BusEvent<int, LevelData*> OnLevelLoaded;
    static inline BusEvent<> OnLevelStart;
    static inline BusEvent<> OnTaskComplete;
    static inline BusEvent<> OnLevelComplete;
    static inline BusEvent<> OnLevelSkip;
    static inline BusEvent<> OnUnloadLevel;
    static inline BusEvent<> OnCompleteContinue;
    static inline BusEvent<> OnShowTut;
    static inline BusEvent<bool> OnLimiterStateChange;
    static inline BusEvent<> OnUpdateCurrency;
    static inline BusEvent<> OnResetLevel;
    static void DoFirePreLoadGame();
    static void DoFireLevelLoaded(int levelNo, LevelData* levelData);
    static void DoFireLevelStart();
    static void DoFireTaskComplete();
    static void DoFireLevelComplete();
    static void DoFireLevelSkip();
    static void DoFireUnloadLevel();
    static void DoFireCompleteContinue();
    static void DoFireShowTut();
    static void DoFireLimiterStateChange(bool state);
    static void DoFireUpdateCurrency();
    static void DoFireResetLevel();

    // --- Inputs ---
    static inline BusEvent<QUADEO*> OnDragStart;
    static inline BusEvent<> OnDragEnd;
    static inline BusEvent<> OnDragEndManually;
    static void DoFireDragStart(QUADEO* quadeo);
    static void DoFireDragEnd();
    static void DoFireDragEndManually();

    // --- Menu ---
    static inline BusEvent<> OnPlayClicked;
    static inline BusEvent<> OnSettingClicked;
    static void DoFirePlayClicked();
    static void DoFireSettingClicked();

    /// Sees every fire before its handlers run: the event's name and its payload as JSON
    /// (objects by name). Used by the headless runner's event log; empty by default.
    using Observer = std::function<void(std::string_view event, const nlohmann::json& args)>;
    static void SetObserver(Observer observer);
    /// The name of every event above, as the observer sees it.
    static const std::vector<std::string_view>& EventNames();
};

} // namespace game
