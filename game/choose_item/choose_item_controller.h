#pragma once
// The two-tool choice of a level: a small screen with two item buttons and a button that declines
// both. An item not owned yet is unlocked by a rewarded ad; the template wires the item callbacks
// to the level's tool switching. Switched off remotely, the level starts with no item.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// On the tool-choice screen of a level template (created with the level's play stage).
class ChooseItemController : public nudge::Behaviour {
public:
    /// Invoked when the first item becomes the current item.
    nudge::CallbackList<> OnGetFirstItem;
    /// Invoked when the second item becomes the current item.
    nudge::CallbackList<> OnGetSecondItem;
    /// Invoked by the decline button, and when tool choice is switched off.
    nudge::CallbackList<> OnGetNoItem;
    /// The choice screen; activated on creation when tool choice is on.
    nudge::Handle<nudge::SceneObject> canvas;
    /// The two item buttons (optional).
    nudge::Handle<nudge::Button> firstItemBtn;
    nudge::Handle<nudge::Button> secondItemBtn;
    /// The ad marks on the buttons; hidden once the item is owned.
    nudge::Handle<nudge::SceneObject> firstItemAdIcon;
    nudge::Handle<nudge::SceneObject> secondItemAdIcon;
    /// The button that declines both items.
    nudge::Handle<nudge::Button> noThanksBtn;
    /// 1 or 2 for the item in use, -1 for none.
    int currentItem = -1;
    /// Whether the item was unlocked in this level.
    bool hasFirstItem = false;
    bool hasSecondItem = false;

    static constexpr const char* kFirstItemPlacement = "rv_first_item";
    static constexpr const char* kSecondItemPlacement = "rv_second_item";

    /// First item button: nothing when it is in use; at once when owned; else after a watched
    /// rewarded ad "rv_first_item" (a failed ad changes nothing).
    void OnFirstItemBtnClicked();
    /// Second item button, as the first with "rv_second_item".
    void OnSecondItemBtnClicked();
    /// Decline button: OnGetNoItem (the current item stays).
    void OnNoThanksBtnClicked();
    /// Owns and uses the first item: ad mark hidden, OnGetFirstItem.
    void GetFirstItem();
    void GetSecondItem();
    /// OnLevelComplete: the controller's object is deactivated.
    void OnLevelComplete();
    /// Creation: shows the choice screen, or (tool choice off) runs the no-item path and
    /// deactivates the controller's object.
    void Init();
    /// Activation: the buttons' listeners, the callback lists' OnTaskPerformed and the bus (its
    /// subscription ends by itself on deactivation).
    void RegisterEvents();
    /// Deactivation: removes the button and callback-list listeners.
    void UnRegisterEvents();
    /// A listener that does nothing (added to the three callback lists).
    void OnTaskPerformed() {}

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<ChooseItemController>& t);
    const char* TypeName() const override { return "ChooseItemController"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequestItem(int item);

    nudge::CallbackList<>::Token m_firstBtnToken{};
    nudge::CallbackList<>::Token m_secondBtnToken{};
    nudge::CallbackList<>::Token m_noThanksToken{};
    nudge::CallbackList<>::Token m_firstTaskToken{};
    nudge::CallbackList<>::Token m_secondTaskToken{};
    nudge::CallbackList<>::Token m_noItemTaskToken{};
};

} // namespace game
