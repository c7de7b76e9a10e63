// Rect layout (anchors, pivot, stretch, nesting, scale) and the interface ray cast: order,
// inactive and disabled elements, raycastTarget, canvas order and clipping by a scroll viewport.

#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "engine/ui/vertical_layout.h"
#include "ui_fixture.h"

namespace nudge {
namespace {

using test::UiFixture;

struct LayoutCase {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected;
};

TEST_F(UiFixture, RectLayoutFollowsAnchorsAndPivot) {
    // Parent: 200 x 100 with its bottom-left corner at (100, 200).
    RectTransform* parent = MakeImage(Root(), "Parent", {100, 200, 200, 100})->GetRectTransform();
    RectTransform* rt = UiFactory::CreateElement(parent->GetObject(), "Child");
    const std::vector<LayoutCase> cases = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {180, 240, 40, 20}}, // centred
        {{0, 1}, {0, 1}, {0, 1}, {10, -5}, {40, 20}, {110, 275, 40, 20}},                 // top-left corner
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {40, 20}, {260, 200, 40, 20}},                   // bottom-right
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 205, 180, 90}},          // stretched, margins
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {100, 260, 200, 30}},              // top bar
    };
    for (const LayoutCase& c : cases) {
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt->LayoutRect(), c.expected);
    }
    // Moving the parent moves the child; the canvas's own element is the whole canvas.
    parent->SetAnchoredPosition(parent->AnchoredPosition() + Vec2{50, 0});
    EXPECT_EQ(rt->LayoutRect().x, 150.0f);
    EXPECT_EQ(Root().GetComponent<RectTransform>()->LayoutRect(), (UiRect{0, 0, 540, 960}));
}

TEST_F(UiFixture, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    Image* panel = MakeImage(Root(), "Panel", {100, 100, 200, 200});
    panel->GetRectTransform()->SetPivot({0.5f, 0.5f});
    panel->GetRectTransform()->SetAnchoredPosition({200, 200}); // centre stays at (200, 200)
    Image* child = MakeImage(panel->GetObject(), "Child", {100, 100, 50, 50});
    panel->GetObject().SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(panel->CanvasRect(), (UiRect{150, 150, 100, 100}));
    EXPECT_EQ(child->CanvasRect(), (UiRect{150, 150, 25, 25}));
    EXPECT_EQ(panel->GetRectTransform()->LayoutRect(), (UiRect{100, 100, 200, 200})); // layout ignores scale
    // The pointer meets the scaled shape.
    EXPECT_TRUE(events->RaycastAll({120, 120}).empty());
    EXPECT_EQ(events->RaycastAll({160, 160}).size(), 2u);
}

TEST_F(UiFixture, RaycastOrdersTopMostFirstAndSkipsWhatCannotBeHit) {
    Image* panel = MakeImage(Root(), "Panel", {0, 0, 540, 960});
    Image* a = MakeImage(panel->GetObject(), "A", {100, 100, 200, 200});
    Image* b = MakeImage(panel->GetObject(), "B", {150, 150, 200, 200});       // later sibling: on top of A
    Image* inner = MakeImage(a->GetObject(), "Inner", {120, 120, 40, 40});     // child of A: above A, below B
    Image* outside = MakeImage(a->GetObject(), "Outside", {400, 700, 50, 50}); // outside its parent: still hit

    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (const UiRaycastHit& h : events->RaycastAll(p)) out.push_back(h.object->Name());
        return out;
    };
    EXPECT_EQ(names({200, 200}), (std::vector<std::string>{"B", "A", "Panel"}));
    EXPECT_EQ(names({130, 130}), (std::vector<std::string>{"Inner", "A", "Panel"}));
    EXPECT_EQ(names({420, 720}), (std::vector<std::string>{"Outside", "Panel"}));
    EXPECT_EQ(events->RaycastAll({200, 200}).front().layer, kUiLayer);

    b->SetRaycastTarget(false);
    EXPECT_EQ(names({200, 200}), (std::vector<std::string>{"A", "Panel"}));
    a->SetEnabled(false); // a disabled image is skipped, its children are not
    EXPECT_EQ(names({130, 130}), (std::vector<std::string>{"Inner", "Panel"}));
    a->GetObject().SetActive(false); // an inactive object takes its children with it
    EXPECT_EQ(names({130, 130}), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(names({420, 720}), (std::vector<std::string>{"Panel"}));
    (void)inner;
    (void)outside;

    panel->GetObject().SetActive(false);
    EXPECT_TRUE(events->RaycastAll({200, 200}).empty());
    EXPECT_FALSE(events->IsPointerOverUi({200, 200}));
}

TEST_F(UiFixture, HigherCanvasOrderIsHitFirst) {
    Canvas* top = UiFactory::CreateCanvas(*engine, "Popup", 10);
    Canvas* bottom = UiFactory::CreateCanvas(*engine, "Background", -5);
    MakeImage(Root(), "Mid", {0, 0, 100, 100});
    MakeImage(top->GetObject(), "Top", {0, 0, 100, 100});
    MakeImage(bottom->GetObject(), "Low", {0, 0, 100, 100});
    auto hits = events->RaycastAll({50, 50});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->Name(), "Top");
    EXPECT_EQ(hits[0].sortingOrder, 10);
    EXPECT_EQ(hits[1].object->Name(), "Mid");
    EXPECT_EQ(hits[2].object->Name(), "Low");
    top->SetEnabled(false);
    EXPECT_EQ(events->RaycastAll({50, 50}).front().object->Name(), "Mid");
}

TEST_F(UiFixture, ScrollViewportClipsTheRaycast) {
    UiScrollParts list = UiFactory::CreateScrollView(Root(), "List", {300, 300});
    // The list is centred on the canvas: x 120..420, y 330..630.
    for (int i = 0; i < 6; ++i) {
        Image* item = UiFactory::CreateImage(list.content->GetObject(), "Item" + std::to_string(i), {300, 100},
                                             Color{1, 1, 1, 1});
        (void)item;
    }
    list.scrollView->RebuildLayout();
    EXPECT_EQ(list.content->LayoutRect().height, 600.0f);
    // Item 1 lies at y 430..530 (inside); item 4 at 130..230 (below the viewport, clipped).
    auto hits = events->RaycastAll({270, 480});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Name(), "Item1");
    hits = events->RaycastAll({270, 180});
    EXPECT_TRUE(hits.empty());
    // Scrolled to the bottom (content up by 300 px), item 4 sits at y 430..530 and can be hit.
    list.scrollView->SetVerticalNormalizedPosition(0.0f);
    hits = events->RaycastAll({270, 480});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Name(), "Item4");
}

} // namespace
} // namespace nudge
