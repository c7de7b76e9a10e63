#pragma once
// Descriptor on the root of every level template: its title, its three stages (start, play,
// end), its tutorial, its sounds and its flags, and the switches between the stages.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

class QUADEO;

/// The level's own descriptor. Listens to the level events while the instance is active.
class LevelData : public nudge::Behaviour {
public:
    /// Title shown on the level screens.
    std::string levelTitle;
    /// Objects of the start stage (before the level starts; holds the start target).
    nudge::Handle<nudge::SceneObject> startScene;
    /// Objects of the play stage.
    nudge::Handle<nudge::SceneObject> playScene;
    /// Objects shown after completion.
    nudge::Handle<nudge::SceneObject> endScene;
    /// Tutorial or hint objects.
    nudge::Handle<nudge::SceneObject> tutorial;
    /// Marks where the hand indicator is placed (its object's world position).
    nudge::Handle<nudge::SpriteRenderer> sprZoomPoint;
    /// Whether the scene's limiter object is shown during this level.
    bool hasLimiters = true;
    /// Hide the tutorial objects as soon as any draggable body is grabbed.
    bool tutOffOnDrag = true;
    /// Tutorial objects shown from the start; also disables the hint button.
    bool tutOnDefault = false;
    /// Played when the level is loaded.
    SoundType sfxPreStart = SoundType::Empty;
    /// Played when the level starts.
    SoundType sfxStart = SoundType::Empty;
    /// Played when the level is completed.
    SoundType sfxFinish = SoundType::Empty;
    /// No start screen and no end stage of its own: starts at once, keeps the play stage after
    /// completion and is followed by the short transition screen.
    bool canOnlyShowGameplayScreen = false;
    /// The hint has been shown in this instance.
    bool tutorialShown = false;

    bool CanOnlyShowGameplayScreen() const { return canOnlyShowGameplayScreen; }

    /// OnLevelStart: start stage off, play stage on, level camera zooms back out.
    void LevelStart();
    /// OnShowTut: shows the tutorial once per instance.
    void ShowTutorial();
    /// OnLevelComplete: play stage replaced by the end stage (unless gameplay-only).
    void LevelComplete();
    /// OnDragStart: hides the tutorial when tutOffOnDrag, whatever body was grabbed.
    void DragStart(QUADEO* quadeo);

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<LevelData>& t);
    const char* TypeName() const override { return "LevelData"; }

protected:
    void OnEnable() override;
    /// Init: reports the limiter state and sets the tutorial's default visibility.
    void OnStart() override;

private:
    void LevelTranisition();
};

} // namespace game
