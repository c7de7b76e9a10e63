#pragma once
// Runs the life of a level in the game scene: chooses the template for the stored current level
// (looping over the later templates past the last one), instantiates it, reports it, plays its
// sounds, logs its analytics and advances the stored progress on completion and skip. Level files
// load when played: a broken one shows its error panel (with a way home) and the others play.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/content/asset_ref.h"
#include "engine/content/lazy_template_ref.h"
#include "engine/ui/text.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

class LevelData;

/// One per game scene. Listens to the level events while active.
class LevelController : public nudge::Behaviour {
public:
    /// 0-based template index at which the loop restarts once the player is past the last
    /// template; clamped to the list on every load and stored back clamped.
    int startLoopLevel = 5;
    /// Pointing-hand object placed in the start stage of every level (optional).
    nudge::TemplateRef handIndicator;
    /// All level templates, in play order (each loaded when first played).
    std::vector<nudge::LazyTemplateRef> levels;
    /// Shown instead of a level whose file does not load (optional); hidden on unload.
    nudge::Handle<nudge::SceneObject> errorPanel;
    /// Text of the error panel: which level could not be loaded.
    nudge::Handle<nudge::Text> errorText;
    /// Index of the template of the current level instance.
    int _levelIndex = 0;
    /// Descriptor of the current level instance.
    nudge::Handle<LevelData> _levelData;
    /// The current level instance (none when no level is loaded).
    nudge::Handle<nudge::SceneObject> currentLevel;

    /// Template index for stored level c with n templates and loop start l (already clamped).
    static int TemplateIndexFor(int c, int n, int l);
    /// Level templates that failed to load in this process (a headless run ends with an error for them).
    static int LoadFailures();

    /// OnPreLoadGame: instantiates the template of the stored current level and fires
    /// OnLevelLoaded with the stored level number.
    void PreLoadGame();
    /// OnLevelStart: start sound and gameplay analytics.
    void LevelStart();
    /// OnUnloadLevel: destroys the current level instance.
    void UnloadLevel();
    /// OnLevelComplete: haptic, finish sound, analytics; advances progress at the frontier.
    void LevelComplete();
    /// OnLevelSkip: analytics; always grants one completion.
    void LevelSkip();

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<LevelController>& t);
    const char* TypeName() const override { return "LevelController"; }
    /// The template PreLoadGame would load now (nullptr when none loads); also on the checked
    /// copy a loaded scene file keeps, before the scene is built.
    std::shared_ptr<const nudge::ContentTemplate> NextLevelTemplate() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Frames until the next level and the scene's screens are prepared (0: nothing due).
    int m_prepareIn = 0;
    /// Shows the error panel with message, or hides it for "".
    void ShowError(const std::string& message);
};

} // namespace game
