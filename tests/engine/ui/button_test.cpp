// Buttons through the event system: a click is a press that starts and ends on the button;
// drags out, disabled buttons and list drags give none; presses on the interface are consumed.

#include <gtest/gtest.h>

#include "engine/ui/vertical_layout.h"
#include "ui_fixture.h"

namespace nudge {
namespace {

class ButtonTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // 200 x 100 button centred at (270, 480): x 170..370, y 430..530.
        button = UiFactory::CreateButton(Root(), "Play", {200, 100}, "Play", [this] { ++clicks; });
    }
    Button* button = nullptr;
    int clicks = 0;
    const Vec2 inside{270, 480};
    const Vec2 outside{270, 800};
};

TEST_F(ButtonTest, DownAndUpInsideClicksOnceAndIsConsumed) {
    Down(inside);
    EXPECT_TRUE(events->PointerConsumedThisFrame());
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    Hold(inside + Vec2{5, 5});
    EXPECT_TRUE(events->PointerConsumedThisFrame());
    Up(inside + Vec2{5, 5});
    EXPECT_TRUE(events->PointerConsumedThisFrame()); // the up frame still belongs to the press
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    Idle(inside);
    EXPECT_FALSE(events->PointerConsumedThisFrame());
    EXPECT_TRUE(events->IsPointerOverUi()); // but the pointer is still over the interface

    // A tap that starts and ends within one frame clicks too.
    events->Process({inside, true, false, true});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressedStateDarkensOnlyWhileOverTheButton) {
    Down(inside);
    EXPECT_EQ(button->StateTint(), button->PressedTint());
    Hold(outside);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->StateTint(), button->NormalTint());
    Hold(inside);
    EXPECT_TRUE(button->IsPressed());
    Up(inside); // back in before the release: still a click
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DraggingOutOrStartingOutsideGivesNoClick) {
    Down(inside);
    Hold(outside);
    Up(outside);
    EXPECT_EQ(clicks, 0);

    // A press that starts elsewhere and ends on the button is neither a click nor consumed.
    Down(outside);
    EXPECT_FALSE(events->PointerConsumedThisFrame());
    EXPECT_FALSE(events->IsPointerOverUi());
    Hold(inside);
    EXPECT_FALSE(events->PointerConsumedThisFrame());
    Up(inside);
    EXPECT_FALSE(events->PointerConsumedThisFrame());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DisabledButtonShowsGreyAndSwallowsThePress) {
    button->SetInteractable(false);
    EXPECT_EQ(button->StateTint(), button->DisabledTint());
    Down(inside);
    EXPECT_TRUE(events->PointerConsumedThisFrame()); // the game must not grab through it either
    EXPECT_FALSE(button->IsPressed());
    Up(inside);
    EXPECT_EQ(clicks, 0);
    button->Click(); // even a direct click does nothing
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    button->GetObject().SetActive(false);
    Down(inside);
    Up(inside);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ListenersCanBeRemovedByTokenAndMayChangeTheListWhileRunning) {
    int other = 0;
    UiCallbackList::Token t = button->OnClick().AddListener([&] { ++other; });
    UiCallbackList::Token self = 0;
    self = button->OnClick().AddListener([&] {
        button->OnClick().RemoveListener(self);
        ++other;
    });
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 2);
    EXPECT_TRUE(button->OnClick().RemoveListener(t));
    EXPECT_FALSE(button->OnClick().RemoveListener(t));
    button->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 2);
    button->OnClick().RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ListenerThatDestroysTheButtonIsSafe) {
    button->OnClick().AddListener([this] { button->GetObject().DestroyImmediate(); });
    Down(inside);
    Up(inside);
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_TRUE(events->RaycastAll(inside).empty());
    Down(inside);
    Up(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DraggingAListCancelsTheButtonPressUnderTheFinger) {
    button->GetObject().SetActive(false);
    UiScrollParts list = UiFactory::CreateScrollView(Root(), "List", {300, 300});
    int itemClicks = 0;
    for (int i = 0; i < 6; ++i)
        UiFactory::CreateButton(list.content->GetObject(), "Item" + std::to_string(i), {300, 100}, "",
                                [&] { ++itemClicks; });
    list.scrollView->RebuildLayout();
    // Item 0 spans y 530..630 in the centred 300 x 300 list.
    Down({270, 560});
    Hold({270, 565}); // under the drag threshold: still a press
    Hold({270, 620});
    EXPECT_TRUE(list.scrollView->IsDragging());
    EXPECT_TRUE(events->PointerConsumedThisFrame());
    Up({270, 620});
    EXPECT_EQ(itemClicks, 0);
    EXPECT_LT(list.scrollView->VerticalNormalizedPosition(), 1.0f);

    // A short tap on an item still clicks it.
    list.scrollView->SetVerticalNormalizedPosition(1.0f);
    Down({270, 560});
    Hold({270, 563});
    Up({270, 563});
    EXPECT_EQ(itemClicks, 1);
}

} // namespace
} // namespace nudge
