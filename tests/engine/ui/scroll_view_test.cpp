// Scroll lists: layout of the content, normalized position (1 top, 0 bottom), drags, elastic and
// clamped ends, and flings that slow down and stop at the ends.

#include <gtest/gtest.h>

#include "engine/ui/vertical_layout.h"
#include "ui_fixture.h"

namespace nudge {
namespace {

class ScrollViewTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // 300 x 300 viewport centred on the canvas (y 330..630), ten 100 px items, 10 px apart,
        // 20 px padding above and below: content 20 + 1000 + 90 + 20 = 1130 px, scroll range 830.
        list = UiFactory::CreateScrollView(Root(), "List", {300, 300}, 10.0f);
        list.content->GetObject().GetComponent<VerticalLayout>()->SetPadding(5, 5, 20, 20);
        for (int i = 0; i < 10; ++i)
            UiFactory::CreateImage(list.content->GetObject(), "Item" + std::to_string(i), {50, 100}, Color{1, 1, 1, 1});
        list.scrollView->RebuildLayout();
        scroll = list.scrollView;
    }
    /// Drags from `from` by dy over `frames` frames, then releases.
    void DragBy(Vec2 from, float dy, int frames) {
        Down(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Hold(from + Vec2{0, dy * float(i) / float(frames)});
            Frame();
        }
        Up(from + Vec2{0, dy});
    }
    UiScrollParts list;
    ScrollView* scroll = nullptr;
    const Vec2 center{270, 480};
};

TEST_F(ScrollViewTest, LayoutStacksItemsFromTheTop) {
    EXPECT_FLOAT_EQ(list.content->LayoutRect().height, 1130.0f);
    EXPECT_FLOAT_EQ(scroll->ScrollableHeight(), 830.0f);
    RectTransform* item3 = list.content->GetObject().Child(3)->GetComponent<RectTransform>();
    // Top of item 3: 20 padding + 3 x 110 below the content's top; width = 300 - 10 padding.
    EXPECT_FLOAT_EQ(item3->LayoutRect().YMax(), 630.0f - 350.0f);
    EXPECT_FLOAT_EQ(item3->LayoutRect().width, 290.0f);
    EXPECT_FLOAT_EQ(item3->AnchoredPosition().y, -(350.0f + 50.0f)); // pivot in the middle, y down is negative
    // An inactive item leaves no gap.
    list.content->GetObject().Child(0)->SetActive(false);
    scroll->RebuildLayout();
    EXPECT_FLOAT_EQ(list.content->LayoutRect().height, 1020.0f);
    EXPECT_FLOAT_EQ(item3->LayoutRect().YMax(), 630.0f - 240.0f);
}

TEST_F(ScrollViewTest, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(list.content->LayoutRect().YMax(), 630.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(list.content->LayoutRect().y, 330.0f); // bottom of the content at the viewport's bottom
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(list.content->LayoutRect().YMax(), 630.0f + 0.75f * 830.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(7.0f); // clamped
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
    Down(center);
    Hold(center + Vec2{0, 120});
    EXPECT_NEAR(list.content->LayoutRect().YMax(), 630.0f + 120.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 120.0f / 830.0f, 1e-4f);
    Hold(center + Vec2{0, 40});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 40.0f / 830.0f, 1e-4f);
    Up(center + Vec2{0, 40});
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollViewTest, ClampedListStopsAtItsEnds) {
    scroll->SetMovementType(ScrollMovement::Clamped);
    Down(center);
    Hold(center + Vec2{0, 2000});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    Hold(center + Vec2{0, -300});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Up(center + Vec2{0, -300});
}

TEST_F(ScrollViewTest, ElasticListStretchesPastTheTopAndSpringsBack) {
    Down(center);
    Hold(center + Vec2{0, -200}); // pulling the content down at the top
    float top = list.content->LayoutRect().YMax();
    EXPECT_LT(top, 630.0f);
    EXPECT_GT(top, 630.0f - 200.0f); // rubber band: less than the finger moved
    Up(center + Vec2{0, -200});
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(list.content->LayoutRect().YMax(), 630.0f, 0.5f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(scroll->Velocity(), 0.0f);
}

TEST_F(ScrollViewTest, FlingSlowsDownAndStops) {
    DragBy(center, 150.0f, 5); // 30 px per frame, about 1800 px/s
    float v0 = scroll->Velocity();
    EXPECT_GT(v0, 500.0f);
    float pos = scroll->VerticalNormalizedPosition();
    float lastV = v0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_LT(scroll->VerticalNormalizedPosition(), pos); // keeps moving down the list
        EXPECT_LT(scroll->Velocity(), lastV);
        pos = scroll->VerticalNormalizedPosition();
        lastV = scroll->Velocity();
    }
    for (int i = 0; i < 600 && scroll->Velocity() != 0.0f; ++i) Frame();
    EXPECT_EQ(scroll->Velocity(), 0.0f);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f - 150.0f / 830.0f);
}

TEST_F(ScrollViewTest, HardFlingEndsExactlyAtTheBottom) {
    for (ScrollMovement m : {ScrollMovement::Clamped, ScrollMovement::Elastic}) {
        scroll->SetMovementType(m);
        scroll->SetVerticalNormalizedPosition(1.0f);
        DragBy(center, 240.0f, 3); // about 4800 px/s: far past the end
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (m == ScrollMovement::Clamped) {
                ASSERT_GE(scroll->VerticalNormalizedPosition(), 0.0f);
            }
        }
        EXPECT_EQ(scroll->Velocity(), 0.0f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f) << int(m);
    }
}

TEST_F(ScrollViewTest, NoInertiaStopsOnRelease) {
    scroll->SetInertia(false);
    DragBy(center, 150.0f, 5);
    float pos = scroll->VerticalNormalizedPosition();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), pos);
}

TEST_F(ScrollViewTest, ShortContentStaysAtTheTop) {
    for (int i = 9; i >= 2; --i) list.content->GetObject().Child(size_t(i))->SetActive(false);
    scroll->RebuildLayout();
    EXPECT_EQ(scroll->ScrollableHeight(), 0.0f);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    DragBy(center, 100.0f, 4);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(list.content->LayoutRect().YMax(), 630.0f, 0.5f);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

} // namespace
} // namespace nudge
