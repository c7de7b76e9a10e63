#pragma once
// A goal area: reacts to draggable bodies (colliders with the tag, a QUADEO above them) entering,
// staying in and leaving its trigger collider by invoking its callback lists (with the arrival
// sound), and can put an arrived body on the reached layer so the drag input never grabs it again.

#include <string>
#include <vector>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

class QUADEO;

/// On an object with a trigger collider.
class AreaTrigger : public nudge::Behaviour {
public:
    /// Physics layer a reached body is moved to when changeLayer (the drag input never searches it).
    static constexpr int kReachedLayer = 2;

    /// Tag an entering or leaving collider's object must have.
    std::string tagToCompare = "Quadeo";
    /// Counted entries after which onCollectDone fires (at that entry and every later one).
    int collectAmount = 0;
    /// Each body counts at most once for entering and at most once for leaving.
    bool triggerOnce = false;
    /// Kept for templates; the enter reaction always runs.
    bool enter = false;
    /// Invoke OnTrigStay while colliders stay inside.
    bool stay = false;
    /// React to tagged bodies leaving.
    bool exit = false;
    /// Move an entering body's colliders to layer 2 (it can no longer be grabbed).
    bool changeLayer = false;
    /// Seconds of real time between an entry and its sound.
    float sfxDelay = 0.0f;
    /// Sound played after each counted entry.
    SoundType sfxQuadeo = SoundType::Level_01_PreStart;
    /// Bodies counted as entered (filled only when triggerOnce).
    std::vector<nudge::Handle<QUADEO>> trigEnters;
    /// Bodies counted as left (filled only when triggerOnce).
    std::vector<nudge::Handle<QUADEO>> trigExits;
    /// Invoked at each counted entry.
    nudge::CallbackList<> OnTrigEnter;
    /// Invoked for each staying collider, when stay.
    nudge::CallbackList<> OnTrigStay;
    /// Invoked at each counted exit, when exit.
    nudge::CallbackList<> OnTrigExit;
    /// Invoked at every counted entry from the collectAmount-th on.
    nudge::CallbackList<> onCollectDone;
    /// Body of the last tag-matching entering or leaving collider (none when it had no QUADEO).
    nudge::Handle<QUADEO> qd;
    /// Counted entries so far.
    int countCollect = 0;

    /// The enter reaction without any test: OnTrigEnter, the delayed sound, the collect count.
    void TriggerEnterEvent();
    /// Invokes OnTrigStay.
    void TriggerStayEvent();
    /// Invokes OnTrigExit.
    void TriggerExitEvent();
    /// True when other's object has the tag tagToCompare.
    bool IsValidTrigger(nudge::Collider2D& other) const;
    /// The QUADEO on other's object or a parent, or nullptr.
    static QUADEO* GetQuadeo(nudge::Collider2D& other);
    /// Moves qd's colliders to layer (nothing when qd is none).
    void ChangeQDLayer(int layer);
    /// Starts both body lists empty.
    void Init();

    void OnTriggerEnter(nudge::Collider2D& other) override;
    void OnTriggerStay(nudge::Collider2D& other) override;
    void OnTriggerExit(nudge::Collider2D& other) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<AreaTrigger>& t);
    const char* TypeName() const override { return "AreaTrigger"; }

protected:
    void OnStart() override { Init(); }
};

} // namespace game
