#pragma once
// A hammer that steps between three pinned stations (left, center, right) while wooden blocks
// from the object pool are fed to it one after another.

#include "engine/content/asset_ref.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the level object that drives the hammer.
class HammerLevel : public nudge::Behaviour {
public:
    /// Game seconds of a move between stations; real seconds between SpawnNext and the next block.
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kNextBlockDelay = 0.5f;

    /// The hammer, moved between the stations.
    nudge::Handle<nudge::SceneObject> hammer;
    /// Receives each block (in its own space).
    nudge::Handle<nudge::SceneObject> woodenBlockParent;
    /// The block template.
    nudge::TemplateRef woodenBlockPrefab;
    /// The three stations.
    nudge::Handle<nudge::SceneObject> leftPos;
    nudge::Handle<nudge::SceneObject> centerPos;
    nudge::Handle<nudge::SceneObject> rightPos;
    /// One object per station, shown when the hammer arrives there (its pin).
    nudge::Handle<nudge::SceneObject> jointLeft;
    nudge::Handle<nudge::SceneObject> jointCenter;
    nudge::Handle<nudge::SceneObject> jointRight;
    /// Shown at the first SpawnNext.
    nudge::Handle<nudge::SceneObject> btn;
    /// The current block.
    nudge::Handle<nudge::SceneObject> woodenBlock;
    /// Grows by one at each SpawnNext; btn shows once it reaches 2.
    float counter = 1.0f;

    /// Next block: counter, btn, back to the left station, "GoBack" on the current block, and a
    /// new block 0.5 s of real time later.
    void SpawnNext();
    /// Ends the player's drag, hides the right pin and moves to the left station.
    void GoToLeft();
    /// Ends the player's drag, hides the left pin and moves to the center station.
    void GoToCenter();
    /// Ends the player's drag, hides the center pin and moves to the right station.
    void GoToRight();
    /// Ends the player's drag.
    void EndDrag();
    /// Spawns a block from the pool under woodenBlockParent and keeps it in woodenBlock.
    void SpawnWoodenBlock();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<HammerLevel>& t);
    const char* TypeName() const override { return "HammerLevel"; }

protected:
    void OnStart() override { SpawnWoodenBlock(); }

private:
    void MoveTo(const nudge::Handle<nudge::SceneObject>& hide, const nudge::Handle<nudge::SceneObject>& station,
                const nudge::Handle<nudge::SceneObject>& show);
    nudge::TweenHandle m_move;
};

} // namespace game
