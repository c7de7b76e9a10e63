#pragma once
// TweenAnimation: an animation authored on an object (move, rotate, scale, colour or fade), found
// and played by its id, e.g. TweenAnimation::PlayById(block, "GoBack").

#include <string>

#include "engine/content/callback_list.h"
#include "engine/content/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_target.h"

namespace nudge {

class SceneObject;

/// What an authored animation changes on its object.
enum class TweenAnimationType : unsigned char {
    Move,        ///< world position to endValue
    LocalMove,   ///< local position to endValue
    Rotate,      ///< world rotation to endValue.z degrees
    LocalRotate, ///< local rotation to endValue.z degrees
    Scale,       ///< local scale to endValue
    Color,       ///< colour to endColor (through TweenColorHooks)
    Fade,        ///< colour alpha to endFloat (through TweenColorHooks)
};
NUDGE_ENUM_TABLE(TweenAnimationType, {"Move", TweenAnimationType::Move}, {"LocalMove", TweenAnimationType::LocalMove},
                 {"Rotate", TweenAnimationType::Rotate}, {"LocalRotate", TweenAnimationType::LocalRotate},
                 {"Scale", TweenAnimationType::Scale}, {"Color", TweenAnimationType::Color},
                 {"Fade", TweenAnimationType::Fade})

template <typename T>
class TypeBuilder;

class TweenAnimation : public Component {
public:
    // Fields set in content (names as content files spell them).
    /// Name the animation is played by ("GoBack"); several animations may share one.
    std::string id;
    TweenAnimationType animationType = TweenAnimationType::Move;
    /// End position or scale; the z component is the end angle in degrees for rotations.
    Vec3 endValue;
    /// End alpha of a fade (0 transparent, 1 opaque).
    float endFloat = 0.0f;
    Color endColor;
    /// Seconds of one round (game seconds unless ignoreTimeScale).
    float duration = 1.0f;
    /// Seconds before the first round.
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    /// Rounds; -1 loops forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    /// endValue / endFloat is an offset from where the object is when the animation starts.
    bool relative = false;
    /// Starts by itself when the component is created; otherwise it waits for Play. An autoPlay
    /// animation that loops forever (a screen's decoration) also plays again whenever its object
    /// becomes active, so a pause or rewind of every animation while it was shown doesn't
    /// leave it frozen the next time.
    bool autoPlay = true;
    /// Ends the tween after its last round; false keeps it so it can be restarted or rewound.
    bool autoKill = true;
    /// Runs on real time (also plays while the game is paused).
    bool ignoreTimeScale = false;
    /// Runs when the animation ends (not when it is killed).
    CallbackList<> onComplete;

    /// The running tween (dead before creation, after the end with autoKill, or after Kill).
    TweenHandle GetTween() const { return m_tween; }
    /// Plays the tween: resumes it, or builds a fresh one when it has ended or was killed.
    void Play();
    /// From the start again (delay included); builds a fresh tween when none is live.
    void Restart();
    /// Back to the start value and paused.
    void Rewind();
    void Pause();
    void Complete();
    /// Stops the animation where it is (onComplete does not run).
    void Kill();

    /// Plays every TweenAnimation with the id on the object (and below it with includeChildren,
    /// inactive objects included); returns how many.
    static int PlayById(SceneObject& object, const std::string& id, bool includeChildren = false);
    static int RestartById(SceneObject& object, const std::string& id, bool includeChildren = false);
    static int RewindById(SceneObject& object, const std::string& id, bool includeChildren = false);
    static int PauseById(SceneObject& object, const std::string& id, bool includeChildren = false);
    static int KillById(SceneObject& object, const std::string& id, bool includeChildren = false);
    /// Kills every authored animation on the object (and below it).
    static int KillAll(SceneObject& object, bool includeChildren = false);

    const char* TypeName() const override { return "TweenAnimation"; }
    /// Content fields and the operations callback lists may call (Play, Restart, PlayById, ...).
    static void Describe(TypeBuilder<TweenAnimation>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// Builds the tween from the fields (killing a live one first); paused unless play.
    void Build(bool play);
    template <typename Fn>
    static int ForEach(SceneObject& object, const std::string* id, bool includeChildren, Fn fn);

    TweenHandle m_tween;
};

} // namespace nudge
