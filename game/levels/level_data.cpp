/*
 * Switches a level instance between its start, play and end stages as level events arrive.
 * OnEnable subscribes the handlers and OnStart sets the tutorial's opening state. LevelStart then
 * moves from start to play, and LevelComplete from play to end. The tutorial is switched
 * separately, by the hint event and by drags.
 */
#include "game/levels/level_data.h"

#include "engine/content/type_registry.h"

#include "game/core/event_manager.h"
#include "game/fade/level_camera.h"
#include "monetization/ads/ads_manager.h"

namespace game {

namespace {
// An empty handle is skipped, so a level may leave out a stage or its tutorial.
void SetActive(const nudge::Handle<nudge::SceneObject>& h, bool active) {
    if (nudge::SceneObject* o = h.Get()) o->SetActive(active);
}
} // namespace

void LevelData::LevelTranisition() {
    // Without an ads manager the refresh is skipped and the level carries on.
    if (auto* ads = monetization::AdsManager::Instance()) ads->RefreshBannerAd();
}

void LevelData::OnEnable() {
    LevelTranisition();
    // These subscriptions last only while the component is enabled, so there is no matching
    // unsubscribe.
    EventManager::OnLevelStart.SubscribeWhileEnabled(this, &LevelData::LevelStart);
    EventManager::OnShowTut.SubscribeWhileEnabled(this, &LevelData::ShowTutorial);
    EventManager::OnLevelComplete.SubscribeWhileEnabled(this, &LevelData::LevelComplete);
    EventManager::OnDragStart.SubscribeWhileEnabled(this, &LevelData::DragStart);
}

void LevelData::OnStart() {
    EventManager::DoFireLimiterStateChange(hasLimiters);
    SetActive(tutorial, tutOnDefault);
}

void LevelData::LevelStart() {
    LevelTranisition();
    SetActive(startScene, false);
    SetActive(playScene, true);
    EventManager::DoFirePlayLevelStartFadeOut(FindLevelCamera(GetObject()));
}

void LevelData::ShowTutorial() {
    // Only the first call counts: once a drag has hidden the tutorial, another OnShowTut does not
    // bring it back.
    if (tutorialShown) return;
    tutorialShown = true;
    SetActive(tutorial, true);
}

void LevelData::LevelComplete() {
    // The play stage stays on in this case, and endScene is left untouched even when set.
    if (canOnlyShowGameplayScreen) return;
    SetActive(playScene, false);
    SetActive(endScene, true);
}

void LevelData::DragStart(QUADEO* /*quadeo*/) {
    if (tutOffOnDrag) SetActive(tutorial, false);
}

void LevelData::Describe(nudge::TypeBuilder<LevelData>& t) {
    t.Field("levelTitle", &LevelData::levelTitle);
    t.Field("startScene", &LevelData::startScene);
    t.Field("playScene", &LevelData::playScene);
    t.Field("endScene", &LevelData::endScene);
    t.Field("tutorial", &LevelData::tutorial);
    t.Field("sprZoomPoint", &LevelData::sprZoomPoint);
    t.Field("hasLimiters", &LevelData::hasLimiters);
    t.Field("tutOffOnDrag", &LevelData::tutOffOnDrag);
    t.Field("tutOnDefault", &LevelData::tutOnDefault);
    t.Field("sfxPreStart", &LevelData::sfxPreStart);
    t.Field("sfxStart", &LevelData::sfxStart);
    t.Field("sfxFinish", &LevelData::sfxFinish);
    t.Field("canOnlyShowGameplayScreen", &LevelData::canOnlyShowGameplayScreen);
    t.Field("tutorialShown", &LevelData::tutorialShown);
    t.Operation("LevelStart", &LevelData::LevelStart);
    t.Operation("ShowTutorial", &LevelData::ShowTutorial);
    t.Operation("LevelComplete", &LevelData::LevelComplete);
}

NUDGE_REGISTER_COMPONENT(LevelData)

} // namespace game
