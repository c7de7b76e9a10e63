#pragma once
// The screen controller of the game scene: shows and hides whole screens by View, runs the
// sequences between them (start-up, play, level start and completion, continue, retry, skip,
// restart, home, level selection, pause, settings, hint), fires the level events at the right
// moments, asks the ad manager for ads at named placements and opens the rate prompt on schedule.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/screens/view.h"
#include "monetization/ads/ads_placement.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

class LevelData;

/// One per game scene; the first live one registers as Instance(), a later one destroys its
/// own object on creation. Screen-flow delays run on real time.
class UIController : public nudge::Behaviour {
public:
    /// Root object of each screen. Must hold every view a sequence shows. Content gives it as
    /// the list "views" of {view, root} entries.
    std::map<View, nudge::Handle<nudge::SceneObject>> views;
    std::vector<ViewRoot> ViewList() const;
    void SetViewList(std::vector<ViewRoot> list);
    /// Level number label ("关卡 3").
    nudge::Handle<nudge::Text> txtLevelNum;
    /// Level title label.
    nudge::Handle<nudge::Text> txtLevelTitle;
    /// Complete screen's countdown label: "5 秒后自动进入下一关", then 4, 3, 2, 1 each second.
    nudge::Handle<nudge::Text> txtAutoContinue;
    /// Hint button (ShowTut is added to its clicks while the controller is active).
    nudge::Handle<nudge::Button> btnShowTut;
    /// Close button of the settings overlay (CloseSettings is added to its clicks).
    nudge::Handle<nudge::Button> btnSettingsClose;
    /// Tick mark shown when the level's task is done (its object is switched; its colour fades).
    nudge::Handle<nudge::SpriteRenderer> tick;
    /// Descriptor of the loaded level (set on OnLevelLoaded).
    nudge::Handle<LevelData> currentLevel;
    /// The complete screen may still continue by itself.
    bool canLoadLevelAutomatically = true;

    /// The scene's controller; nullptr when none is alive.
    static UIController* Instance();

    // --- screen primitives ------------------------------------------------------------------
    /// Deactivates every screen first when hideOthers, then activates the screen of view.
    void ShowView(View view, bool hideOthers);
    /// Deactivates the screen of view.
    void HideView(View view);
    /// Deactivates every screen of views.
    void HideAllViews();

    // --- bus handlers -----------------------------------------------------------------------
    /// OnLevelLoaded: level texts, hint button, rate check; starts a level without start screen.
    void LevelLoaded(int level, LevelData* levelData);
    /// OnLevelStart: in-game screen.
    void LevelStart();
    /// OnTaskComplete: the tick shows and fades out after 1 s of game time.
    void TaskCompleted();
    /// OnLevelComplete: complete (or transition) screen after 0.25 s, continue after 5 s (2 s).
    void LevelComplete();

    // --- operations for the screens' buttons ------------------------------------------------
    /// Play through a fade (also called by the level selection).
    void PlayBtnClicked();
    /// Play without a fade.
    void PlayBtnClickedInstant();
    /// Level selection through a fade (time scale back to 1).
    void ShowLevelSelection();
    /// Level selection's back button: home screen.
    void BackFromSelectionScreen();
    /// Home through a fade: the level is unloaded and the frontier becomes current.
    void Home();
    /// true: pause (time scale 0.0001) with the pause overlay; false: resume.
    void Pause(bool state);
    /// Rewarded ad "rv_level_skip"; on success the next level loads.
    void SkipLevel();
    /// Restart: the same level reloads behind a fade.
    void LevelBack();
    /// Complete screen: play the level again.
    void Retry();
    /// Complete screen (or automatic after 5 s / 2 s): the next level.
    void Continue();
    /// Complete screen: level selection (no automatic continue any more).
    void LevelSelectionFromCompletion();
    /// Opens the given address in the system browser or store.
    void OpenCrossPromoApp(const std::string& bundleId);
    /// Global time scale back to 1.
    void ResetTimeScale();
    /// Hint button: rewarded ad "rv_level_hint", then the tutorial is shown.
    void ShowTut();
    /// Settings close button.
    void CloseSettings();
    /// The level-start screen's strip: starts the level as a tap on its start target does.
    void TapLevelStart();

    // --- the sequences (public so that tests and wiring can name them) ------------------------
    /// Loads the current level and shows the level-start screen when the level has one.
    void PlayLevelStartSequence();
    /// After continue or retry: restart sequence for the (new) current level.
    void LoadNextLevel();
    /// At full cover of a restart: unload, level-back interstitial, reload.
    void ResetLevelOnBack();
    /// After the level-selection interstitial from the complete screen.
    void GoToLevelSelectionFromCompletion();
    /// At full cover: unload and show the level selection.
    void PlayLevelSelectionSequence();
    /// At full cover: unload and show the home screen.
    void PlayHomeSequence();
    /// At full cover after a watched skip ad: unload, skip, load the next level.
    void PlaySkipLevelSequence();
    /// Rate schedule: the prompt 0.75 s after a due level load, unless already rated.
    void CheckRateAndCp();

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<UIController>& t);
    const char* TypeName() const override { return "UIController"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    /// InitUI.
    void OnStart() override;

private:
    void InitUI();
    /// Sets the countdown label to seconds left before the automatic continue.
    void ShowAutoContinueSeconds(int seconds);
    /// The screen of view is up.
    bool IsViewShown(View view) const;
    /// Game time back to normal when it is slowed but no pause overlay is up to resume it (as a
    /// level loads and as the complete screen hands over to the next one).
    void EndPauseWithoutOverlay();
    void ResetUI();
    /// The bound operation as a callback that does nothing once this controller is gone.
    Callback Bound(void (UIController::*op)());
    /// Adds op to the button's clicks until this controller is disabled.
    void ListenWhileEnabled(const nudge::Handle<nudge::Button>& button, void (UIController::*op)());
    /// Interstitial at placement, then op after delay seconds of real time (at once when no ad
    /// can show).
    void InterstitialThen(monetization::AdsPlacement placement, float delay, Callback then);
    /// Interstitial at placement without a continuation.
    void Interstitial(monetization::AdsPlacement placement);
    void ShowMRec(const char* placement);
    void HideMRec(const char* placement);

    static inline nudge::Handle<UIController> s_instance;
    bool m_duplicate = false;
};

} // namespace game
