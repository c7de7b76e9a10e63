#include "game/levels/level_controller.h"

#include "engine/content/type_registry.h"

#include <algorithm>
#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/asset_epoch.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"
#include "tools/global_prefs/global_prefs.h"
#include "game/haptics/haptic_impact.h"
#include "game/levels/level_data.h"
#include "game/levels/level_preparer.h"
#include "monetization/analytics/analytics_manager.h"

namespace game {

using monetization::AnalyticsManager;
using vandrel::tools::GlobalPrefs;

void LevelController::OnEnable() {
    EventManager::OnPreLoadGame.SubscribeWhileEnabled(this, &LevelController::PreLoadGame);
    EventManager::OnLevelStart.SubscribeWhileEnabled(this, &LevelController::LevelStart);
    EventManager::OnUnloadLevel.SubscribeWhileEnabled(this, &LevelController::UnloadLevel);
    EventManager::OnLevelComplete.SubscribeWhileEnabled(this, &LevelController::LevelComplete);
    EventManager::OnLevelSkip.SubscribeWhileEnabled(this, &LevelController::LevelSkip);
}

namespace {
int g_loadFailures = 0;
// Frames after the scene starts before the next level's pictures and sounds are asked for (the
// first frames draw the scene itself), and after a level completes (the confetti and the
// complete screen's opening come first; the screen stays up for seconds).
constexpr int kPrepareAfterFrames = 2;
constexpr int kPrepareAfterCompleteFrames = 90;
} // namespace

void LevelController::OnStart() { m_prepareIn = kPrepareAfterFrames; }

void LevelController::OnUpdate() {
    if (m_prepareIn <= 0 || --m_prepareIn > 0) return;
    if (std::shared_ptr<const nudge::ContentTemplate> t = NextLevelTemplate())
        LevelPreparer::PrepareLevel(GetEngine(), *t);
    LevelPreparer::PrepareScene(GetEngine());
}

std::shared_ptr<const nudge::ContentTemplate> LevelController::NextLevelTemplate() const {
    const int n = int(levels.size());
    if (n <= 0) return nullptr;
    const int loop = std::max(0, std::min(startLoopLevel, n - 1));
    const nudge::LazyTemplateRef& tmpl = levels[size_t(TemplateIndexFor(GlobalPrefs::CurrentLevel(), n, loop))];
    // A level that does not load is reported when it is played.
    std::vector<std::string> errors;
    return tmpl.Load(&errors);
}

int LevelController::LoadFailures() { return g_loadFailures; }

int LevelController::TemplateIndexFor(int c, int n, int l) {
    // A stored level below 0 can only come from a damaged store: it plays the first template.
    if (c < 0) return 0;
    if (c <= n - 1) return c;
    const int span = n - l;
    if (span <= 0) return l;
    return l + (c - l) % span;
}

void LevelController::PreLoadGame() {
    // A new level is a new stretch of play: pictures and sounds only older levels used may go.
    nudge::AssetEpoch::Next();
    // It plays as in a game that starts on it, whatever was played before.
    GetEngine().RestartPlay();
    const int c = GlobalPrefs::CurrentLevel();
    _levelIndex = c;
    const int n = int(levels.size());
    // Clamp to [0, n - 1]: a negative value becomes 0 (also when the list is empty).
    startLoopLevel = std::max(0, std::min(startLoopLevel, n - 1));
    _levelIndex = TemplateIndexFor(c, n, startLoopLevel);
    if (n <= 0) return;

    ShowError("");
    const nudge::LazyTemplateRef& tmpl = levels[size_t(_levelIndex)];
    std::vector<std::string> errors;
    std::shared_ptr<const nudge::ContentTemplate> loaded = tmpl.Load(&errors);
    nudge::SceneObject* instance = loaded ? nudge::Instantiate(*loaded, &GetObject()) : nullptr;
    if (!instance) {
        ++g_loadFailures;
        for (const std::string& e : errors) nudge::Log::Error(e);
        nudge::Log::Error(">>> LevelController: level template " + std::to_string(_levelIndex + 1) + " (\"" +
                          tmpl.Path() + "\") did not load");
        ShowError("关卡 " + std::to_string(GlobalPrefs::CurrentLevel() + 1) + " 无法加载");
        return;
    }
    instance->SetName("Level: " + std::to_string(_levelIndex + 1));
    // The level is framed clear of a banner showing now; one that comes or goes during play moves
    // the buttons, not the world under the player's finger.
    nudge::Screen::SettleViewRoom();
    currentLevel = instance;
    LevelData* data = instance->GetComponent<LevelData>();
    _levelData = data;
    if (!data)
        nudge::Log::Error(">>> LevelController: level template " + std::to_string(_levelIndex + 1) + " (\"" +
                          tmpl.Path() + "\") has no LevelData on its root");

    EventManager::DoFireLevelLoaded(GlobalPrefs::CurrentLevel(), data);

    if (LevelData* d = _levelData.Get()) {
        SoundsController::PlaySound(d->sfxPreStart);
        SoundsController::PreloadSounds({d->sfxStart, d->sfxFinish});
    }
    AnalyticsManager::LogLevelStartEvent(GlobalPrefs::CurrentLevel() + 1);

    LevelData* d = _levelData.Get();
    if (!d) return;
    nudge::SceneObject* start = d->startScene.Get();
    nudge::SpriteRenderer* zoomPoint = d->sprZoomPoint.Get();
    if (!handIndicator || !start) return;
    if (nudge::SceneObject* hand = nudge::Instantiate(*handIndicator.Get(), start))
        if (zoomPoint) hand->SetPosition(zoomPoint->GetObject().Position());
}

void LevelController::LevelStart() {
    if (LevelData* d = _levelData.Get()) SoundsController::PlaySound(d->sfxStart);
    AnalyticsManager::LogLevelGameplay(GlobalPrefs::CurrentLevel() + 1);
}

void LevelController::ShowError(const std::string& message) {
    if (nudge::Text* t = errorText.Get(); t && !message.empty()) t->SetText(message);
    if (nudge::SceneObject* panel = errorPanel.Get()) panel->SetActive(!message.empty());
}

void LevelController::UnloadLevel() {
    ShowError("");
    nudge::SceneObject* level = currentLevel.Get();
    if (!level) return;
    // Switched off now, so its handlers leave the bus before the next level subscribes; the
    // objects themselves go at the end of the frame.
    level->SetActive(false);
    level->Destroy();
    currentLevel.Reset();
}

void LevelController::LevelComplete() {
    HapticImpact::MediumHapticImpact();
    if (LevelData* d = _levelData.Get()) SoundsController::PlaySound(d->sfxFinish);
    AnalyticsManager::LogLevelCompletedEvent(GlobalPrefs::CurrentLevel() + 1);
    if (GlobalPrefs::CurrentLevel() == GlobalPrefs::CompletedLevels()) {
        GlobalPrefs::RaiseCompletedLevels(GlobalPrefs::CompletedLevels() + 1);
        GlobalPrefs::SetCurrentLevel(GlobalPrefs::CurrentLevel() + 1);
    }
    // The complete screen stays up for seconds: time to ready the level that follows.
    m_prepareIn = kPrepareAfterCompleteFrames;
}

void LevelController::LevelSkip() {
    AnalyticsManager::LogLevelSkipEvent(GlobalPrefs::CurrentLevel() + 1);
    if (GlobalPrefs::CurrentLevel() == GlobalPrefs::CompletedLevels()) {
        GlobalPrefs::SetCurrentLevel(GlobalPrefs::CurrentLevel() + 1);
        GlobalPrefs::RaiseCompletedLevels(GlobalPrefs::CompletedLevels() + 1);
    } else {
        GlobalPrefs::RaiseCompletedLevels(GlobalPrefs::CompletedLevels() + 1);
        GlobalPrefs::SetCurrentLevel(GlobalPrefs::CompletedLevels());
    }
}

void LevelController::Describe(nudge::TypeBuilder<LevelController>& t) {
    t.Field("startLoopLevel", &LevelController::startLoopLevel);
    t.Field("handIndicator", &LevelController::handIndicator);
    t.Field("levels", &LevelController::levels);
    t.Field("errorPanel", &LevelController::errorPanel);
    t.Field("errorText", &LevelController::errorText);
    t.Field("_levelIndex", &LevelController::_levelIndex);
    t.Operation("PreLoadGame", &LevelController::PreLoadGame);
    t.Operation("LevelStart", &LevelController::LevelStart);
    t.Operation("UnloadLevel", &LevelController::UnloadLevel);
    t.Operation("LevelComplete", &LevelController::LevelComplete);
    t.Operation("LevelSkip", &LevelController::LevelSkip);
}

NUDGE_REGISTER_COMPONENT(LevelController)

} // namespace game
