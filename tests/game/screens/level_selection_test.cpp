// The level selection through a built game scene: item states on a fresh install and with every
// level completed, scrolling to the frontier, one callback per item after two openings, and a
// locked level behind a rewarded ad that fails or is watched.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "game/screens/level_item.h"
#include "game/screens/level_selection.h"
#include "tests/game/screens/game_scene_fixture.h"

using namespace flowtest;

namespace {

// Drives the level selection over a grid of items built inside the fixture's scene. BuildSelection
// stores the progress, builds the scene and the items, and adds the selection component; Open
// shows the view and runs a frame, after which colours, icons and scroll position can be read.
// Items are indexed from 0 while their labels count from 1, so with n levels completed the
// frontier is item n. Clicks go through the item's button, and their effect is read from the event
// log and the stored progress.
bool Same(nudge::Color a, nudge::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
const nudge::Color kWhite{1, 1, 1, 1};

struct LevelSelectionTest : GameSceneTest {
    game::LevelSelection* selection = nullptr;
    nudge::ScrollView* scroll = nullptr;
    std::vector<game::LevelItem*> items;

    // The selection screen of the scene with `count` items in three columns, in a 540 x 600 view.
    void BuildSelection(int count, int completed = 0) {
        // Progress is stored before the scene exists, so start-up and the selection already find
        // it in their first frame.
        GlobalPrefs::SetCompletedLevels(completed);
        Build();
        SceneObject* screen = ui->views[View::LevelSelection].Get();
        auto* canvas = nudge::UiFactory::CreateCanvas(engine, "Selection Canvas");
        // The fixture's view is a bare object; moving it under a real canvas and giving it a
        // stretched rect lets InView compare positions in canvas space.
        screen->SetParent(&canvas->GetObject());
        screen->AddComponent<nudge::RectTransform>()->Stretch();
        nudge::UiScrollParts parts = nudge::UiFactory::CreateScrollView(*screen, "Scroll", {540, 600});
        scroll = parts.scrollView;
        // The selection places its items in a grid itself.
        if (auto* stack = parts.content->GetObject().GetComponent<nudge::VerticalLayout>()) stack->SetEnabled(false);
        for (int k = 0; k < count; ++k) {
            nudge::Image* frame =
                nudge::UiFactory::CreateImage(scroll->Content()->GetObject(), "Item", {150, 250}, kWhite);
            SceneObject& o = frame->GetObject();
            auto* item = o.AddComponent<game::LevelItem>();
            item->holderParent = frame;
            item->btn = o.AddComponent<nudge::Button>();
            item->holder = nudge::UiFactory::CreateImage(o, "Holder", {138, 238}, kWhite);
            item->lvlImg = nudge::UiFactory::CreateImage(item->holder->GetObject(), "Picture", {126, 224}, kWhite);
            // Created before the number text so that it is child 0 of the picture, which is where
            // Badge looks for it.
            nudge::UiFactory::CreateImage(item->lvlImg->GetObject(), "Badge", {50, 50}, kWhite);
            // The placeholder differs from any level number, so reading \"1\" or \"12\" later
            // proves that the selection wrote the label.
            item->levelText = nudge::UiFactory::CreateText(item->lvlImg->GetObject(), "Number", {50, 50}, "?", 28);
            item->lockIcon = &nudge::UiFactory::CreateImage(o, "Lock", {60, 60}, kWhite)->GetObject();
            item->adIcon = &nudge::UiFactory::CreateImage(o, "Ad", {40, 40}, kWhite)->GetObject();
            items.push_back(item);
        }
        // Added after the items, with its references set before the first frame runs, so it never
        // meets a half-built grid.
        selection = screen->AddComponent<game::LevelSelection>();
        selection->uiController = ui;
        selection->scrollRect = scroll;
        selection->selectionParent = &scroll->Content()->GetObject();
        Frames(1); // the scene's start-up shows its first screen
    }
    void Open() {
        ui->ShowView(View::LevelSelection, true);
        Frames(1);
    }
    // Not the opposite of Unlocked: an item showing just one of the two icons fails both checks,
    // so a half-updated item cannot pass.
    bool Locked(int k) { return items[k]->lockIcon->ActiveSelf() && items[k]->adIcon->ActiveSelf(); }
    bool Unlocked(int k) { return !items[k]->lockIcon->ActiveSelf() && !items[k]->adIcon->ActiveSelf(); }
    nudge::Color Frame(int k) { return items[k]->holderParent->GetColor(); }
    nudge::Color Badge(int k) {
        return items[k]->lvlImg->GetObject().Child(0)->GetComponent<nudge::Image>()->GetColor();
    }
    void Click(int k) { items[k]->btn->OnClick().Invoke(); }
    // Both corners must lie inside the view, so an item that is partly cut off counts as out of
    // view.
    bool InView(int k) {
        nudge::UiRect view = scroll->GetObject().GetComponent<nudge::RectTransform>()->CanvasRect();
        nudge::UiRect item = items[k]->GetObject().GetComponent<nudge::RectTransform>()->CanvasRect();
        return view.Contains(item.Min()) && view.Contains(item.Max());
    }
};

TEST_F(LevelSelectionTest, FreshInstallUnlocksTheFirstLevelOnlyAndScrollsToIt) {
    BuildSelection(12);
    Open();
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Same(Frame(0), selection->unlockedColor));
    EXPECT_TRUE(Same(Badge(0), kWhite));
    EXPECT_EQ(items[0]->levelText->GetText(), "1");
    // With nothing completed the frontier is item 0, so each later item must be locked and tinted
    // in its frame, picture and badge.
    for (int k = 1; k < 12; ++k) {
        EXPECT_TRUE(Locked(k)) << k;
        EXPECT_TRUE(Same(Frame(k), selection->lockedColor)) << k;
        EXPECT_TRUE(Same(items[k]->lvlImg->GetColor(), selection->lockedColor)) << k;
        EXPECT_TRUE(Same(Badge(k), selection->lockedColor)) << k;
    }
    EXPECT_EQ(items[11]->levelText->GetText(), "12");
    EXPECT_TRUE(InView(0));
    // A position of 1 is the top of the list; the margin allows a small offset while still keeping
    // the first row in view.
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.95f);
}

TEST_F(LevelSelectionTest, TheFrontierFarDownIsScrolledIntoView) {
    // 22 completed levels are items 0 to 21, so item 22 is the frontier and 23 the first locked
    // one. In three columns item 22 sits in the eighth row (22 / 3 = 7, counted from 0), far below
    // what a 600 high view shows of 250 high items.
    BuildSelection(30, 22);
    Open();
    EXPECT_TRUE(Same(Frame(21), selection->completedColor));
    EXPECT_TRUE(Same(Frame(22), selection->unlockedColor));
    EXPECT_TRUE(Locked(23));
    EXPECT_TRUE(InView(22));
    EXPECT_FALSE(InView(0));
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(LevelSelectionTest, WithEveryLevelCompletedNothingIsLockedAndTheViewStaysPut) {
    BuildSelection(9, 9);
    Open();
    // Nine items make three rows, 750 high without gaps, so the 600 high view can really scroll.
    // With no frontier to go to, reopening must keep this position.
    scroll->SetVerticalNormalizedPosition(0.4f);
    ui->ShowView(View::Home, true);
    Open();
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(Unlocked(k)) << k;
        EXPECT_TRUE(Same(Frame(k), selection->completedColor)) << k;
    }
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.4f);
}

TEST_F(LevelSelectionTest, OpeningTwiceBindsOneCallbackPerItem) {
    BuildSelection(6, 3);
    Open();
    ui->ShowView(View::Home, true);
    Open();
    // If each opening added another listener, this one click would log OnPreLoadGame twice. Item 1
    // is below the three completed levels, so it loads without an ad.
    Click(1);
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
    EXPECT_EQ(LoadedLevelNo(), 1);
    EXPECT_EQ(Count("ShowRewardedAd"), 0);
}

TEST_F(LevelSelectionTest, ALockedLevelWaitsForTheRewardedAd) {
    BuildSelection(6, 1);
    Open();
    net->rewardedReady = false;
    Click(4);
    // The request is logged even though no ad is ready, so this shows the attempt; the checks
    // after it show that nothing was loaded or stored and the screen stayed.
    EXPECT_EQ(Count("ShowRewardedAd(rv_level_select)"), 1);
    EXPECT_EQ(Count("OnPreLoadGame"), 0);
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 1);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelSelection});

    net->rewardedReady = true;
    // The reward arrives within the click, so the level is loaded without running a frame.
    Click(4);
    EXPECT_EQ(LoadedLevelNo(), 4);
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 4);
    TapStart();
    CompleteLevel();
    // Level 4 was played while the frontier was 1. Raising the count here would mark the levels in
    // between as completed.
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 1) << "an unlocked level is not the frontier";
}

TEST(LevelPictures, AreNamedAfterTheirLevelFile) {
    // The thumbnails folder goes between the directory and the file name, and the extension
    // changes to png; a bare file name gets no leading slash.
    EXPECT_EQ(game::LevelSelection::PictureOf("levels/level_01_basket.json"), "levels/thumbnails/level_01_basket.png");
    EXPECT_EQ(game::LevelSelection::PictureOf("level_02.json"), "thumbnails/level_02.png");
}

} // namespace
