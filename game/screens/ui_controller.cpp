/*
 * Switches the game's views and carries a round from play through completion to the next level.
 * Level events and button operations come in; view changes, ads and further events go out, and
 * level changes mostly wait for a play fade whose callback does the swap. Callbacks reach the
 * controller through a handle, so they do nothing once it is gone. The shared state is the view
 * map, the level from the last load, the flag that lets Continue run once per completion, and the
 * global time scale, which must be back at 1 before a fade starts.
 */
#include "game/screens/ui_controller.h"

#include "engine/content/type_registry.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/audio/sounds_controller.h"
#include "tools/global_prefs/global_prefs.h"
#include "game/levels/level_data.h"
#include "game/screens/level_starter.h"
#include "game/screens/notice_toast.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/config/remote_config.h"

namespace game {

using monetization::AdsManager;
using monetization::AdsPlacement;
using monetization::RemoteConfig;
using vandrel::tools::GlobalPrefs;

namespace {
// Also the mark of a pause: EndPauseWithoutOverlay tests the time scale for exactly this value, so
// pausing has to set this constant.
constexpr float kPausedTimeScale = 0.0001f;
}

UIController* UIController::Instance() { return s_instance.Get(); }

// Wraps a member operation for events, buttons and tweens that may fire late; the handle is
// resolved at the time of the call.
Callback UIController::Bound(void (UIController::*op)()) {
    nudge::Handle<UIController> self(this);
    return [self, op] {
        if (UIController* c = self.Get()) (c->*op)();
    };
}

// --- lifecycle ----------------------------------------------------------------------------------

void UIController::OnCreate() {
    UIController* live = s_instance.Get();
    // The first live controller keeps the instance and a later one destroys itself. An instance
    // that is already being destroyed does not count, so its successor can take over.
    if (live && live != this && !live->IsDestroying()) {
        // Destroying the object does not rule out that OnEnable and OnStart still run on it, so
        // both check this flag to keep a second controller from subscribing or opening a view.
        m_duplicate = true;
        GetObject().Destroy();
        return;
    }
    s_instance = this;
}

void UIController::OnEnable() {
    if (m_duplicate) return;
    EventManager::OnLevelLoaded.SubscribeWhileEnabled(this, &UIController::LevelLoaded);
    EventManager::OnLevelStart.SubscribeWhileEnabled(this, &UIController::LevelStart);
    EventManager::OnTaskComplete.SubscribeWhileEnabled(this, &UIController::TaskCompleted);
    EventManager::OnLevelComplete.SubscribeWhileEnabled(this, &UIController::LevelComplete);
    ListenWhileEnabled(btnShowTut, &UIController::ShowTut);
    ListenWhileEnabled(btnSettingsClose, &UIController::CloseSettings);
}

void UIController::ListenWhileEnabled(const nudge::Handle<nudge::Button>& button, void (UIController::*op)()) {
    nudge::Button* b = button.Get();
    if (!b) return;
    // The token lets the cleanup take off just this listener and leave others on the same button
    // alone.
    int token = b->OnClick().AddListener(Bound(op));
    UntilDisabled([button, token] {
        if (nudge::Button* live = button.Get()) live->OnClick().RemoveListener(token);
    });
}

void UIController::OnStart() {
    if (!m_duplicate) InitUI();
}

void UIController::InitUI() {
    // The completed count is also the 0-based index of the next level: with levels 0 to 3 done it
    // is 4.
    GlobalPrefs::SetCurrentLevel(GlobalPrefs::CompletedLevels());
    // A player with no completed level can go straight into play, without the home view or a fade.
    if (GlobalPrefs::CompletedLevels() <= 0 && RemoteConfig::isFirstTimeGameplay)
        PlayLevelStartSequence();
    else
        ShowView(RemoteConfig::goDirectlyToLevelSelection ? View::LevelSelection : View::Home, true);
}

// --- screen primitives --------------------------------------------------------------------------

void UIController::ShowView(View view, bool hideOthers) {
    // Has to come first, since hiding afterwards would also switch off the requested view. If the
    // requested view has no entry in the map, no view from the map remains shown.
    if (hideOthers) HideAllViews();
    auto it = views.find(view);
    if (it != views.end())
        if (nudge::SceneObject* o = it->second.Get()) o->SetActive(true);
}

void UIController::HideView(View view) {
    auto it = views.find(view);
    if (it != views.end())
        if (nudge::SceneObject* o = it->second.Get()) o->SetActive(false);
}

void UIController::HideAllViews() {
    for (auto& [view, handle] : views)
        if (nudge::SceneObject* o = handle.Get()) o->SetActive(false);
}

// --- ads ----------------------------------------------------------------------------------------

void UIController::InterstitialThen(AdsPlacement placement, float delay, Callback then) {
    AdsManager* ads = AdsManager::Instance();
    // The follow-up must not depend on an ad: when none is allowed or loaded it runs at once,
    // before this method returns.
    if (!ads || !ads->IsInterCanBeSeenAfterLastInter() || !ads->IsInterstitialAdLoaded()) {
        then();
        return;
    }
    nudge::Handle<UIController> self(this);
    ads->CallInterstitial(
        placement,
        [self, delay, then = std::move(then)] { nudge::Tween::DelayedCall(delay, then, true).SetTarget(self); }, false);
}

void UIController::Interstitial(AdsPlacement placement) {
    if (AdsManager* ads = AdsManager::Instance()) ads->CallInterstitial(placement, nullptr, false);
}

void UIController::ShowMRec(const char* placement) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRec(placement);
}

void UIController::HideMRec(const char* placement) {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec(placement);
}

// --- play and level load ------------------------------------------------------------------------

void UIController::PlayBtnClicked() { EventManager::DoFirePlayFade(Bound(&UIController::PlayLevelStartSequence)); }

void UIController::PlayBtnClickedInstant() { PlayLevelStartSequence(); }

void UIController::PlayLevelStartSequence() {
    HideMRec("mrec_home");
    EventManager::DoFirePreLoadGame();
    // Read after the pre-load event, so a level that a handler loads during that event is the one
    // tested. For a level that shows just the gameplay screen the view is left alone here, because
    // LevelLoaded fires the level start, which opens InGame.
    LevelData* level = currentLevel.Get();
    if (RemoteConfig::enableLevelStartScreen && !(level && level->canOnlyShowGameplayScreen))
        ShowView(View::LevelStart, true);
}

void UIController::ShowAutoContinueSeconds(int seconds) {
    if (nudge::Text* t = txtAutoContinue.Get()) t->SetText(std::to_string(seconds) + " 秒后自动进入下一关");
}

bool UIController::IsViewShown(View view) const {
    auto it = views.find(view);
    nudge::SceneObject* o = it == views.end() ? nullptr : it->second.Get();
    // A view without an entry, or whose object is gone, counts as hidden.
    return o && o->ActiveSelf();
}

// A pause whose overlay is still visible is left in force, and so is a time scale other than the
// pause value.
void UIController::EndPauseWithoutOverlay() {
    // The complete screen hides the pause overlay (it is exclusive) but leaves the time scale
    // alone: a pause pressed between the task and the level completion would otherwise carry
    // into the next level, with nothing on screen to resume it, and crawl its fade.
    if (nudge::Time::TimeScale() == kPausedTimeScale && !IsViewShown(View::Pause)) nudge::Time::SetTimeScale(1.0f);
}

void UIController::LevelLoaded(int level, LevelData* levelData) {
    EndPauseWithoutOverlay();
    ShowMRec("mrec_level_start");
    // Level indices start at 0 and the label at 1, so index 0 is shown as 1.
    if (nudge::Text* t = txtLevelNum.Get()) t->SetText("关卡 " + std::to_string(level + 1));
    if (levelData) {
        if (nudge::Text* t = txtLevelTitle.Get()) t->SetText(levelData->levelTitle);
        // A level whose tutorial is on from the start has no use for the hint button.
        if (nudge::Button* b = btnShowTut.Get()) b->SetInteractable(!levelData->tutOnDefault);
    }
    // Kept for LevelComplete and the start sequence; a null level is then treated as an ordinary
    // one.
    currentLevel = levelData;
    CheckRateAndCp();
    // Stays last: firing the start leads to LevelStart, which hides the mrec_level_start ad
    // requested above and opens InGame.
    if (!RemoteConfig::enableLevelStartScreen || (levelData && levelData->canOnlyShowGameplayScreen))
        EventManager::DoFireLevelStart();
}

void UIController::CheckRateAndCp() {
    if (GlobalPrefs::Rated() > 1) return;
    // With a rate level of 3 and an interval of 5, the prompt comes at current level 3, the
    // threshold moves to 8, and the next prompt waits until then.
    if (GlobalPrefs::CurrentLevel() < GlobalPrefs::RateLevel()) return;
    // Moved on before the prompt is shown, so loading the same level again does not ask a second
    // time.
    GlobalPrefs::SetRateLevel(GlobalPrefs::RateLevel() + RemoteConfig::rateUsInterval);
    nudge::Handle<UIController> self(this);
    nudge::Tween::DelayedCall(
        0.75f,
        [self] {
            // Shown over the view that is open at that moment, without hiding it.
            if (UIController* c = self.Get()) c->ShowView(View::Rate, false);
        },
        true)
        .SetTarget(self);
}

void UIController::LevelStart() {
    HideMRec("mrec_level_start");
    ShowView(View::InGame, true);
}

void UIController::TaskCompleted() {
    nudge::SpriteRenderer* t = tick.Get();
    if (!t) return;
    t->GetObject().SetActive(true);
    nudge::Handle<nudge::SpriteRenderer> h = tick;
    // Falls back to 1 when the renderer is gone, so the tween still has a value to read.
    auto get = [h] { return h ? h->color.a : 1.0f; };
    auto set = [h](float a) {
        if (nudge::SpriteRenderer* r = h.Get()) r->color.a = a;
    };
    // Fade out after 1 s of game time; then put the opacity back and hide the tick.
    nudge::Tween::TweenFloat(h, get, set, 0.0f, 0.5f).SetDelay(1.0f).OnComplete([h, get, set] {
        // Activating the tick does not touch its opacity, so it must be back at 1 here or the next
        // completed task would show an invisible tick.
        nudge::Tween::TweenFloat(h, get, set, 1.0f, 0.01f).OnComplete([h] {
            if (nudge::SpriteRenderer* r = h.Get()) r->GetObject().SetActive(false);
        });
    });
}

// --- completion ---------------------------------------------------------------------------------

void UIController::LevelComplete() {
    ShowMRec("mrec_level_complete");
    // Arms Continue for this completion. Continue itself and the way to level selection disarm it.
    canLoadLevelAutomatically = true;
    LevelData* level = currentLevel.Get();
    const bool gameplayOnly = level && level->canOnlyShowGameplayScreen;
    // A gameplay-only level keeps its view for the 0.25 s until Transition replaces it.
    if (!gameplayOnly) HideView(View::InGame);
    nudge::Handle<UIController> self(this);
    nudge::Tween::DelayedCall(
        0.25f,
        [self, gameplayOnly] {
            UIController* c = self.Get();
            if (!c) return;
            SoundsController::PlaySound(SoundType::OnWin);
            c->ShowView(gameplayOnly ? View::Transition : View::Complete, true);
            // Counted from inside the delayed call, so the automatic continue is due about 5.25 s
            // after completion, or 2.25 s for a gameplay-only level.
            const int seconds = gameplayOnly ? 2 : 5;
            nudge::Tween::DelayedCall(float(seconds), c->Bound(&UIController::Continue), true).SetTarget(self);
            if (gameplayOnly) return;
            // The label counts the seconds down while the automatic continue is still due.
            c->ShowAutoContinueSeconds(seconds);
            // Schedules one call per remaining second: the label starts at 5, shows 4, 3, 2 and 1
            // after 1 to 4 seconds, and Continue is due at 5.
            for (int after = 1; after < seconds; ++after)
                nudge::Tween::DelayedCall(
                    float(after),
                    [self, left = seconds - after] {
                        UIController* ui = self.Get();
                        // These calls stay pending when the player leaves early, so the flag is
                        // what stops the label from changing.
                        if (ui && ui->canLoadLevelAutomatically) ui->ShowAutoContinueSeconds(left);
                    },
                    true)
                    .SetTarget(self);
        },
        true)
        .SetTarget(self);
}

void UIController::Continue() {
    // A press and the timer both end up here; the first clears the flag and the other returns, so
    // the next level is not loaded twice.
    if (!canLoadLevelAutomatically) return;
    canLoadLevelAutomatically = false;
    // Goes on at the frontier, not at the level after the one just played: after a replay of level
    // 2 with 7 completed, level 7 is next.
    GlobalPrefs::SetCurrentLevel(GlobalPrefs::CompletedLevels());
    InterstitialThen(AdsPlacement::level_complete, 0.5f, Bound(&UIController::LoadNextLevel));
}

void UIController::LoadNextLevel() {
    // Must precede the fade that LevelBack fires, which would crawl at the paused time scale.
    EndPauseWithoutOverlay();
    HideMRec("mrec_level_complete");
    LevelBack();
    EventManager::DoFireCompleteContinue();
}

void UIController::LevelBack() {
    // Stops the tick fade and a pending automatic continue: everything goes back to its start
    // and waits paused. This controller's own delayed calls are never resumed, so they go.
    nudge::Tween::RewindAll(true);
    // Like the rewind, this runs before the new fade is requested, so it cannot stop tweens which
    // that fade starts.
    nudge::Tween::Kill(this);
    // The rewound fade no longer reaches the step that hides the tick, so it is hidden directly.
    if (nudge::SpriteRenderer* t = tick.Get())
        if (t->GetObject().ActiveSelf()) t->GetObject().SetActive(false);
    EventManager::DoFirePlayFade(Bound(&UIController::ResetLevelOnBack));
}

// Runs as the callback of the fade. The old level is unloaded before the next one is requested.
// The pre-load event comes last because a level that skips the start screen opens InGame during
// its load, and a later ShowView would cover that with LevelStart.
void UIController::ResetLevelOnBack() {
    HideView(View::Transition);
    EventManager::DoFireUnloadLevel();
    ResetUI();
    Interstitial(AdsPlacement::level_back);
    ShowView(View::LevelStart, true);
    EventManager::DoFirePreLoadGame();
}

void UIController::ResetUI() {
    // Undoes the lock that ShowTut puts on the button after a hint; LevelLoaded then sets it to
    // suit the new level.
    if (nudge::Button* b = btnShowTut.Get()) b->SetInteractable(true);
}

void UIController::Retry() {
    // When the current index already stands at the frontier it is moved back one, so with both at
    // 5 level 4 is played again. A current index of 2 is kept and that level is loaded again.
    if (GlobalPrefs::CurrentLevel() == GlobalPrefs::CompletedLevels())
        GlobalPrefs::SetCurrentLevel(GlobalPrefs::CurrentLevel() - 1);
    InterstitialThen(AdsPlacement::level_complete, 0.5f, Bound(&UIController::LoadNextLevel));
}

void UIController::LevelSelectionFromCompletion() {
    // The automatic continue is still scheduled at this point; clearing the flag makes it return
    // without loading a level over the selection screen.
    canLoadLevelAutomatically = false;
    InterstitialThen(AdsPlacement::level_selection, 0.5f, Bound(&UIController::GoToLevelSelectionFromCompletion));
}

void UIController::GoToLevelSelectionFromCompletion() {
    HideMRec("mrec_level_complete");
    ShowLevelSelection();
    // Fired right after the fade is requested, without waiting for the selection view to open.
    EventManager::DoFireCompleteContinue();
}

// --- level selection and home -------------------------------------------------------------------

void UIController::ShowLevelSelection() {
    // The request can come from a paused game, and the fade would crawl at that time scale.
    nudge::Time::SetTimeScale(1.0f);
    EventManager::DoFirePlayFade(Bound(&UIController::PlayLevelSelectionSequence));
}

void UIController::PlayLevelSelectionSequence() {
    // Unloading waits for the fade callback, so the level is still there when the fade is
    // requested.
    EventManager::DoFireUnloadLevel();
    ShowView(View::LevelSelection, true);
    ShowMRec("mrec_home");
}

void UIController::BackFromSelectionScreen() {
    HideMRec("mrec_home");
    ShowView(View::Home, true);
}

void UIController::Home() {
    nudge::Time::SetTimeScale(1.0f);
    EventManager::DoFirePlayFade(Bound(&UIController::PlayHomeSequence));
}

void UIController::PlayHomeSequence() {
    nudge::Log::Info("Time");
    EventManager::DoFireUnloadLevel();
    nudge::Log::Info("Unload Level");
    // Leaves the play button on the home view pointing at the frontier, even after an older level
    // was replayed.
    GlobalPrefs::SetCurrentLevel(GlobalPrefs::CompletedLevels());
    ShowView(View::Home, true);
    nudge::Log::Info("View");
    // Home can be chosen before the level has started, while this ad is still up.
    HideMRec("mrec_level_start");
}

// --- skip, hint, pause, settings ----------------------------------------------------------------

void UIController::SkipLevel() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    nudge::Handle<UIController> self(this);
    ads->ShowRewardedAd("rv_level_skip", [self](bool success) {
        UIController* c = self.Get();
        // The notice does not need the controller, so it appears even if the controller has gone
        // while the ad was open.
        if (!success) NoticeToast::VideoNotReady();
        if (success && c) EventManager::DoFirePlayFade(c->Bound(&UIController::PlaySkipLevelSequence));
    });
}

void UIController::PlaySkipLevelSequence() {
    EventManager::DoFireUnloadLevel();
    ResetUI();
    // Sent between unload and pre-load, so that progress changed by its handlers is in place
    // before the next level is requested.
    EventManager::DoFireLevelSkip();
    ShowView(View::LevelStart, true);
    EventManager::DoFirePreLoadGame();
}

void UIController::ShowTut() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    nudge::Handle<UIController> self(this);
    ads->ShowRewardedAd("rv_level_hint", [self](bool success) {
        UIController* c = self.Get();
        if (!success) NoticeToast::VideoNotReady();
        if (!success || !c) return;
        // One hint per level: the button stays off until ResetUI or the next LevelLoaded sets it
        // again.
        if (nudge::Button* b = c->btnShowTut.Get()) b->SetInteractable(false);
        EventManager::DoFireShowTut();
        // Logged with the 1-based number that the level label uses.
        monetization::AnalyticsManager::LogLevelHint(GlobalPrefs::CurrentLevel() + 1);
    });
}

void UIController::Pause(bool state) {
    if (state) {
        nudge::Time::SetTimeScale(kPausedTimeScale);
        Interstitial(AdsPlacement::pause);
        // Laid over the current view, so resuming just has to hide the overlay and the game view
        // is still there.
        ShowView(View::Pause, false);
    } else {
        nudge::Time::SetTimeScale(1.0f);
        HideView(View::Pause);
    }
}

void UIController::CloseSettings() {
    nudge::Handle<UIController> self(this);
    // The settings view stays open until the ad is over; without an ad it closes at once.
    InterstitialThen(AdsPlacement::settings_close, 0.1f, [self] {
        if (UIController* c = self.Get()) c->HideView(View::Setting);
    });
}

void UIController::TapLevelStart() { LevelStarter::SelectLoaded(nudge::Engine::Current()); }

void UIController::OpenCrossPromoApp(const std::string& bundleId) { nudge::Device::OpenUrl(bundleId); }

void UIController::ResetTimeScale() { nudge::Time::SetTimeScale(1.0f); }

// Converts the view map to a list of pairs, the form in which the views property is read and
// written.
std::vector<ViewRoot> UIController::ViewList() const {
    std::vector<ViewRoot> list;
    for (const auto& [view, root] : views) list.push_back({view, root});
    return list;
}

void UIController::SetViewList(std::vector<ViewRoot> list) {
    // Replaces the whole map; if a view occurs twice in the list, its last entry wins.
    views.clear();
    for (const ViewRoot& e : list) views[e.view] = e.root;
}

void UIController::Describe(nudge::TypeBuilder<UIController>& t) {
    // Goes through the two converters, while the members below are bound directly. The strings are
    // the lookup names, so a member can be renamed as long as its string stays.
    t.Property("views", &UIController::SetViewList, &UIController::ViewList);
    t.Field("txtLevelNum", &UIController::txtLevelNum);
    t.Field("txtLevelTitle", &UIController::txtLevelTitle);
    t.Field("btnShowTut", &UIController::btnShowTut);
    t.Field("btnSettingsClose", &UIController::btnSettingsClose);
    t.Field("tick", &UIController::tick);
    t.Field("txtAutoContinue", &UIController::txtAutoContinue);
    t.Field("canLoadLevelAutomatically", &UIController::canLoadLevelAutomatically);
    t.Operation("HideView", &UIController::HideView);
    t.Operation("HideAllViews", &UIController::HideAllViews);
    t.Operation("PlayBtnClicked", &UIController::PlayBtnClicked);
    t.Operation("PlayBtnClickedInstant", &UIController::PlayBtnClickedInstant);
    t.Operation("ShowLevelSelection", &UIController::ShowLevelSelection);
    t.Operation("BackFromSelectionScreen", &UIController::BackFromSelectionScreen);
    t.Operation("Home", &UIController::Home);
    t.Operation("Pause", &UIController::Pause);
    t.Operation("SkipLevel", &UIController::SkipLevel);
    t.Operation("LevelBack", &UIController::LevelBack);
    t.Operation("Retry", &UIController::Retry);
    t.Operation("Continue", &UIController::Continue);
    t.Operation("LevelSelectionFromCompletion", &UIController::LevelSelectionFromCompletion);
    t.Operation("OpenCrossPromoApp", &UIController::OpenCrossPromoApp);
    t.Operation("ResetTimeScale", &UIController::ResetTimeScale);
    t.Operation("ShowTut", &UIController::ShowTut);
    t.Operation("CloseSettings", &UIController::CloseSettings);
    t.Operation("TapLevelStart", &UIController::TapLevelStart);
}

NUDGE_REGISTER_COMPONENT(UIController)

} // namespace game
