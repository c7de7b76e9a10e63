/*
 * Runs the choice between two items. Init settles on creation whether the screen is shown at all;
 * enabling connects the buttons and disabling releases them. An item button goes through
 * RequestItem, which ignores the press, grants an owned item or asks for a rewarded ad. A grant
 * ends in GetFirstItem or GetSecondItem, which update the ownership flags and currentItem and then
 * invoke the matching callback list.
 */
#include "game/choose_item/choose_item_controller.h"

#include "engine/content/type_registry.h"
#include "game/core/event_manager.h"
#include "game/screens/notice_toast.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/config/remote_config.h"

namespace game {

using monetization::AdsManager;
using monetization::RemoteConfig;

void ChooseItemController::OnCreate() { Init(); }

void ChooseItemController::OnEnable() { RegisterEvents(); }

void ChooseItemController::OnDisable() { UnRegisterEvents(); }

void ChooseItemController::Init() {
    if (RemoteConfig::enableToolSelection) {
        if (nudge::SceneObject* c = canvas.Get()) c->SetActive(true);
        return;
    }
    // The no-item callbacks run before the object goes inactive, so a level without tool choice
    // gets the same signal as a press of the decline button.
    OnGetNoItem.Invoke();
    GetObject().SetActive(false);
}

void ChooseItemController::RegisterEvents() {
    // The listeners capture a handle and not this, so a click that comes after the controller is
    // destroyed finds null and does nothing.
    nudge::Handle<ChooseItemController> self(this);
    if (nudge::Button* b = firstItemBtn.Get())
        m_firstBtnToken = b->OnClick().AddListener([self] {
            if (ChooseItemController* c = self.Get()) c->OnFirstItemBtnClicked();
        });
    if (nudge::Button* b = secondItemBtn.Get())
        m_secondBtnToken = b->OnClick().AddListener([self] {
            if (ChooseItemController* c = self.Get()) c->OnSecondItemBtnClicked();
        });
    if (nudge::Button* b = noThanksBtn.Get())
        m_noThanksToken = b->OnClick().AddListener([self] {
            if (ChooseItemController* c = self.Get()) c->OnNoThanksBtnClicked();
        });
    auto task = [self] {
        if (ChooseItemController* c = self.Get()) c->OnTaskPerformed();
    };
    // Each list returns its own token for its copy of the task; UnRegisterEvents needs all three.
    m_firstTaskToken = OnGetFirstItem.AddListener(task);
    m_secondTaskToken = OnGetSecondItem.AddListener(task);
    m_noItemTaskToken = OnGetNoItem.AddListener(task);
    EventManager::OnLevelComplete.SubscribeWhileEnabled(this, &ChooseItemController::OnLevelComplete);
}

void ChooseItemController::UnRegisterEvents() {
    if (nudge::Button* b = firstItemBtn.Get()) b->OnClick().RemoveListener(m_firstBtnToken);
    if (nudge::Button* b = secondItemBtn.Get()) b->OnClick().RemoveListener(m_secondBtnToken);
    if (nudge::Button* b = noThanksBtn.Get()) b->OnClick().RemoveListener(m_noThanksToken);
    OnGetFirstItem.RemoveListener(m_firstTaskToken);
    OnGetSecondItem.RemoveListener(m_secondTaskToken);
    OnGetNoItem.RemoveListener(m_noItemTaskToken);
}

void ChooseItemController::RequestItem(int item) {
    const bool owned = item == 1 ? hasFirstItem : hasSecondItem;
    // Tested before ownership, so pressing the item in use does not invoke its callbacks again.
    // From currentItem -1, item 2 needs an ad; after it currentItem is 2 and a press on 2 stops
    // here, while a later return from item 1 to 2 is free.
    if (currentItem == item) return;
    if (owned) {
        item == 1 ? GetFirstItem() : GetSecondItem();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    nudge::Handle<ChooseItemController> self(this);
    // The result may arrive after the controller is gone, so the callback holds only the handle
    // and the item number.
    ads->ShowRewardedAd(item == 1 ? kFirstItemPlacement : kSecondItemPlacement, [self, item](bool success) {
        ChooseItemController* c = self.Get();
        // The notice does not depend on the controller, so it comes before the check of c.
        if (!success) game::NoticeToast::VideoNotReady();
        if (!success || !c) return;
        item == 1 ? c->GetFirstItem() : c->GetSecondItem();
    });
}

void ChooseItemController::OnFirstItemBtnClicked() { RequestItem(1); }

void ChooseItemController::OnSecondItemBtnClicked() { RequestItem(2); }

void ChooseItemController::OnNoThanksBtnClicked() { OnGetNoItem.Invoke(); }

void ChooseItemController::GetFirstItem() {
    // State is set before the callbacks, so listeners already read currentItem as 1. hasSecondItem
    // is untouched: an item stays owned when the player switches to the other.
    hasFirstItem = true;
    currentItem = 1;
    if (nudge::SceneObject* icon = firstItemAdIcon.Get()) icon->SetActive(false);
    OnGetFirstItem.Invoke();
}

void ChooseItemController::GetSecondItem() {
    hasSecondItem = true;
    currentItem = 2;
    if (nudge::SceneObject* icon = secondItemAdIcon.Get()) icon->SetActive(false);
    OnGetSecondItem.Invoke();
}

// Deactivation leads to OnDisable, which removes listeners while this event is still being fired;
// BusEvent allows that because a fire walks its own snapshot.
void ChooseItemController::OnLevelComplete() { GetObject().SetActive(false); }

void ChooseItemController::Describe(nudge::TypeBuilder<ChooseItemController>& t) {
    t.Field("OnGetFirstItem", &ChooseItemController::OnGetFirstItem);
    t.Field("OnGetSecondItem", &ChooseItemController::OnGetSecondItem);
    t.Field("OnGetNoItem", &ChooseItemController::OnGetNoItem);
    t.Field("canvas", &ChooseItemController::canvas);
    t.Field("firstItemBtn", &ChooseItemController::firstItemBtn);
    t.Field("secondItemBtn", &ChooseItemController::secondItemBtn);
    t.Field("firstItemAdIcon", &ChooseItemController::firstItemAdIcon);
    t.Field("secondItemAdIcon", &ChooseItemController::secondItemAdIcon);
    t.Field("noThanksBtn", &ChooseItemController::noThanksBtn);
    t.Field("currentItem", &ChooseItemController::currentItem);
    t.Field("hasFirstItem", &ChooseItemController::hasFirstItem);
    t.Field("hasSecondItem", &ChooseItemController::hasSecondItem);
    t.Operation("OnFirstItemBtnClicked", &ChooseItemController::OnFirstItemBtnClicked);
    t.Operation("OnSecondItemBtnClicked", &ChooseItemController::OnSecondItemBtnClicked);
    t.Operation("OnNoThanksBtnClicked", &ChooseItemController::OnNoThanksBtnClicked);
    t.Operation("GetFirstItem", &ChooseItemController::GetFirstItem);
    t.Operation("GetSecondItem", &ChooseItemController::GetSecondItem);
    t.Operation("OnLevelComplete", &ChooseItemController::OnLevelComplete);
    t.Operation("OnTaskPerformed", &ChooseItemController::OnTaskPerformed);
}

NUDGE_REGISTER_COMPONENT(ChooseItemController)

} // namespace game
