/*
 * Filters trigger contacts down to tagged colliders with a QUADEO above them and turns them into
 * callback-list calls. Enter and exit first store the body in qd, then consult the lists that
 * triggerOnce fills, and finally call the matching event method. Those event methods are also
 * registered as operations, so content can fire them without a contact. Entries feed countCollect,
 * which decides when onCollectDone runs.
 */
#include "game/goals/area_trigger.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "game/audio/sounds_controller.h"
#include "game/input/quadeo.h"

namespace game {

namespace {
bool Contains(const std::vector<nudge::Handle<QUADEO>>& list, const nudge::Handle<QUADEO>& q) {
    return std::find(list.begin(), list.end(), q) != list.end();
}
} // namespace

// countCollect keeps its value, so calling Init as an operation lets bodies count again on top of
// the earlier total.
void AreaTrigger::Init() {
    trigEnters.clear();
    trigExits.clear();
}

bool AreaTrigger::IsValidTrigger(nudge::Collider2D& other) const { return other.GetObject().CompareTag(tagToCompare); }

QUADEO* AreaTrigger::GetQuadeo(nudge::Collider2D& other) { return other.GetObject().GetComponentInParent<QUADEO>(); }

void AreaTrigger::ChangeQDLayer(int layer) {
    if (QUADEO* q = qd.Get()) q->ChangeLayer(layer);
}

void AreaTrigger::OnTriggerEnter(nudge::Collider2D& other) {
    if (!IsValidTrigger(other)) return;
    qd = GetQuadeo(other);
    if (!qd) return;
    // A body with two tagged colliders enters twice: with triggerOnce the second entry stops here,
    // otherwise both count.
    if (Contains(trigEnters, qd)) return;
    if (triggerOnce) trigEnters.push_back(qd);
    // The layer changes before the event, so OnTrigEnter callbacks already find the body on its
    // new layer.
    if (changeLayer) ChangeQDLayer(kReachedLayer);
    TriggerEnterEvent();
}

void AreaTrigger::OnTriggerStay(nudge::Collider2D& /*other*/) {
    // No tag or body test applies here, unlike enter and exit.
    if (stay) TriggerStayEvent();
}

void AreaTrigger::OnTriggerExit(nudge::Collider2D& other) {
    if (!IsValidTrigger(other)) return;
    qd = GetQuadeo(other);
    if (!qd) return;
    // qd has been updated by now, even when exits are not reported.
    if (!exit) return;
    if (Contains(trigExits, qd)) return;
    if (triggerOnce) trigExits.push_back(qd);
    TriggerExitEvent();
}

void AreaTrigger::TriggerEnterEvent() {
    OnTrigEnter.Invoke();
    // The sound is copied so that the delayed lambda does not read this component; the true
    // argument makes the delay run in real time.
    SoundType sound = sfxQuadeo;
    nudge::Tween::DelayedCall(
        sfxDelay, [sound] { SoundsController::PlaySound(sound); }, true)
        .SetTarget(this);
    countCollect += 1;
    // With collectAmount 3, entries one and two do nothing here, while the third and fourth both
    // invoke the list. The default 0 fires from the first entry.
    if (countCollect >= collectAmount) onCollectDone.Invoke();
}

void AreaTrigger::TriggerStayEvent() { OnTrigStay.Invoke(); }

void AreaTrigger::TriggerExitEvent() { OnTrigExit.Invoke(); }

void AreaTrigger::Describe(nudge::TypeBuilder<AreaTrigger>& t) {
    t.Field("tagToCompare", &AreaTrigger::tagToCompare);
    t.Field("collectAmount", &AreaTrigger::collectAmount);
    t.Field("triggerOnce", &AreaTrigger::triggerOnce);
    t.Field("enter", &AreaTrigger::enter);
    t.Field("stay", &AreaTrigger::stay);
    t.Field("exit", &AreaTrigger::exit);
    t.Field("changeLayer", &AreaTrigger::changeLayer);
    t.Field("sfxDelay", &AreaTrigger::sfxDelay);
    t.Field("sfxQuadeo", &AreaTrigger::sfxQuadeo);
    t.Field("trigEnters", &AreaTrigger::trigEnters);
    t.Field("trigExits", &AreaTrigger::trigExits);
    t.Field("OnTrigEnter", &AreaTrigger::OnTrigEnter);
    t.Field("OnTrigStay", &AreaTrigger::OnTrigStay);
    t.Field("OnTrigExit", &AreaTrigger::OnTrigExit);
    t.Field("onCollectDone", &AreaTrigger::onCollectDone);
    t.Field("qd", &AreaTrigger::qd);
    t.Field("countCollect", &AreaTrigger::countCollect);
    t.Operation("TriggerEnterEvent", &AreaTrigger::TriggerEnterEvent);
    t.Operation("TriggerStayEvent", &AreaTrigger::TriggerStayEvent);
    t.Operation("TriggerExitEvent", &AreaTrigger::TriggerExitEvent);
    t.Operation("ChangeQDLayer", &AreaTrigger::ChangeQDLayer);
    t.Operation("Init", &AreaTrigger::Init);
}

NUDGE_REGISTER_COMPONENT(AreaTrigger)

} // namespace game
