/*
 * Fills the level grid and turns its items into play buttons. Enabling the screen runs Init, which
 * has BuildItems add and place items, then uses the completed-level count from GlobalPrefs to
 * colour them and to pick the one to scroll to; disabling it takes the click listeners off again.
 * Init adds listeners without removing earlier ones, so a second run needs UnRegisterEvents in
 * between, or a click would play twice. A click goes to PlayLevel, which stores the index and
 * hands over to UIController, directly or after a rewarded ad. An item's child position is its
 * level index throughout.
 */
#include "game/screens/level_selection.h"

#include <cmath>
#include <string>

#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/level_controller.h"
#include "game/screens/level_item.h"
#include "game/screens/ui_controller.h"
#include "game/screens/notice_toast.h"
#include "monetization/ads/ads_manager.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

using monetization::AdsManager;
using vandrel::tools::GlobalPrefs;

namespace {

constexpr nudge::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void Colour(const nudge::Handle<nudge::Image>& image, nudge::Color c) {
    if (nudge::Image* i = image.Get()) i->SetColor(c);
}

// The picture and every image directly below it.
void ColourPicture(const nudge::Handle<nudge::Image>& picture, nudge::Color c) {
    nudge::Image* p = picture.Get();
    if (!p) return;
    p->SetColor(c);
    nudge::SceneObject& o = p->GetObject();
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (nudge::Image* child = o.Child(i)->GetComponent<nudge::Image>()) child->SetColor(c);
}

void SetShown(const nudge::Handle<nudge::SceneObject>& object, bool shown) {
    if (nudge::SceneObject* o = object.Get()) o->SetActive(shown);
}

} // namespace

void LevelSelection::OnEnable() { Init(); }

void LevelSelection::OnDisable() { UnRegisterEvents(); }

std::string LevelSelection::PictureOf(const std::string& levelPath) {
    size_t slash = levelPath.find_last_of('/');
    // A path without a slash gives an empty folder, so "a.json" becomes "thumbnails/a.png".
    std::string folder = slash == std::string::npos ? "" : levelPath.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? levelPath : levelPath.substr(slash + 1);
    // The extension is cut only where it ends the name: in "level_01.json" it is found at 8, and 8
    // + 5 is the full length 13, so "level_01" remains. "a.json.bak" keeps its whole name and
    // gives "a.json.bak.png".
    size_t dot = file.rfind(".json");
    if (dot != std::string::npos && dot + 5 == file.size()) file.resize(dot);
    return folder + "thumbnails/" + file + ".png";
}

LevelItem* LevelSelection::ItemAt(int index) const {
    nudge::SceneObject* parent = selectionParent.Get();
    // The sign is tested before the cast, because -1 as size_t would be a huge index.
    if (!parent || index < 0) return nullptr;
    nudge::SceneObject* child = parent->Child(size_t(index));
    return child ? child->GetComponent<LevelItem>() : nullptr;
}

void LevelSelection::BuildItems() {
    nudge::SceneObject* parent = selectionParent.Get();
    if (!parent) return;
    LevelController* list = levelController.Get();
    // Starts at the present child count, so a repeated activation adds just what is lacking: with
    // 3 children and 5 levels it builds k = 3 and k = 4. Surplus children stay when the list is
    // shorter.
    for (size_t k = parent->ChildCount(); list && itemTemplate && k < list->levels.size(); ++k) {
        nudge::SceneObject* item = nudge::Instantiate(*itemTemplate.Get(), parent);
        // Stops instead of skipping, since the next item would take this child position and so
        // stand for the wrong level.
        if (!item) break;
        item->SetName("Level " + std::to_string(k + 1));
        LevelItem* parts = item->GetComponent<LevelItem>();
        if (nudge::Image* picture = parts ? parts->lvlImg.Get() : nullptr)
            picture->SetSprite(PictureOf(list->levels[k].Path()));
    }
    // Runs even when nothing was built, so that changed columns, spacing or width take effect on
    // the next activation.
    LayoutItems();
}

void LevelSelection::LayoutItems() {
    nudge::SceneObject* parent = selectionParent.Get();
    auto* content = parent ? parent->GetComponent<nudge::RectTransform>() : nullptr;
    if (!content) return;
    // Zero or negative columns count as one, which keeps the division and modulo below defined.
    const int cols = columns > 0 ? columns : 1;
    const float width = content->LayoutRect().width;
    int count = 0;
    nudge::Vec2 size{0.0f, 0.0f};
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        auto* rt = parent->Child(i)->GetComponent<nudge::RectTransform>();
        // Such a child takes no grid cell, which is why cells go by count and not by i.
        if (!rt) continue;
        // The last size read also sets the content height after the loop, so the grid relies on
        // items of equal size.
        size = rt->SizeDelta();
        float rowWidth = float(cols) * size.x + float(cols - 1) * spacing.x;
        // Centres a full row: width 700 with three items of 200 and gaps of 18 gives a row of 636
        // and a left margin of 32. A last row with fewer items starts at the same margin.
        float left = (width - rowWidth) * 0.5f;
        int col = count % cols, row = count / cols;
        rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rt->SetPivot({0.5f, 0.5f});
        // Positions run from the parent's top-left corner to the item's centre, with y negative
        // downwards. Continuing the example, column 1 lies at 32 + 218 + 100 = 350; row 1 with
        // height 240, gap 22 and top padding 20 lies at -(20 + 262 + 120) = -402.
        rt->SetAnchoredPosition({left + float(col) * (size.x + spacing.x) + size.x * 0.5f,
                                 -(paddingTop + float(row) * (size.y + spacing.y) + size.y * 0.5f)});
        ++count;
    }
    // Rounds up: 7 items in 3 columns make 3 rows, so the height is 20 + 40 + 720 + 44 = 824.
    // Without items just the padding is left, and the max keeps the gap term from going negative.
    int rows = (count + cols - 1) / cols;
    float height = paddingTop + paddingBottom + float(rows) * size.y + float(std::max(rows - 1, 0)) * spacing.y;
    content->SetSizeWithCurrentAnchors(1, height);
}

void LevelSelection::Init() {
    BuildItems();
    nudge::SceneObject* parent = selectionParent.Get();
    if (!parent) return;
    // The listeners hold a handle instead of this, so a click that arrives after the screen is
    // gone does nothing.
    nudge::Handle<LevelSelection> self(this);
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        const int k = int(i);
        LevelItem* item = parent->Child(i)->GetComponent<LevelItem>();
        if (!item) continue;
        if (nudge::Button* b = item->btn.Get())
            b->OnClick().AddListener([self, k] {
                if (LevelSelection* s = self.Get()) s->PlayLevel(k);
            });
        if (nudge::Text* t = item->levelText.Get()) t->SetText(std::to_string(k + 1));
        const int completed = GlobalPrefs::CompletedLevels();
        // With 4 levels completed, items 0 to 3 get the completed colour, item 4 is the frontier
        // and items from 5 on are locked. Both branches set the same parts, so an item unlocked
        // since the last activation loses its lock look.
        if (k <= completed) {
            SetShown(item->adIcon, false);
            SetShown(item->lockIcon, false);
            Colour(item->holderParent, k < completed ? completedColor : unlockedColor);
            Colour(item->holder, kWhite);
            ColourPicture(item->lvlImg, kWhite);
            // Works inside the loop because BuildItems has already given the items their final
            // places. If the completed count reaches the number of items, no item matches and the
            // view is not scrolled here.
            if (k == completed) ScrollTo(item->GetObject());
        } else {
            SetShown(item->adIcon, true);
            SetShown(item->lockIcon, true);
            Colour(item->holderParent, lockedColor);
            Colour(item->holder, lockedColor);
            ColourPicture(item->lvlImg, lockedColor);
        }
    }
}

void LevelSelection::UnRegisterEvents() {
    nudge::SceneObject* parent = selectionParent.Get();
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (LevelItem* item = parent->Child(i)->GetComponent<LevelItem>())
            if (nudge::Button* b = item->btn.Get()) b->OnClick().RemoveAllListeners();
}

void LevelSelection::PlayLevel(int index) {
    nudge::Handle<UIController> controller = uiController;
    // Captures the controller handle and the index by value, because the ad callback may run after
    // this screen has been disabled or destroyed.
    auto play = [controller, index] {
        // Stored first, so that whatever the start of play triggers reads the chosen level.
        GlobalPrefs::SetCurrentLevel(index);
        if (UIController* c = controller.Get()) c->PlayBtnClicked();
    };
    // Uses the same limit as the colouring in Init: with 4 completed, index 4 plays at once and
    // index 5 needs an ad. Without an ads manager a locked level does nothing.
    if (index > GlobalPrefs::CompletedLevels()) {
        AdsManager* ads = AdsManager::Instance();
        if (!ads) return;
        ads->ShowRewardedAd(kRewardedPlacement, [play](bool success) {
            if (success)
                play();
            else
                NoticeToast::VideoNotReady();
        });
        return;
    }
    play();
}

void LevelSelection::ScrollTo(nudge::SceneObject& target) {
    nudge::ScrollView* view = scrollRect.Get();
    auto* item = target.GetComponent<nudge::RectTransform>();
    if (!view || !item) return;
    // Init calls this right after moving the items, so the layout is brought up to date before
    // rectangles are read.
    nudge::Canvas::ForceUpdateCanvases(nudge::Engine::Current());
    view->RebuildLayout();
    nudge::RectTransform* content = view->Content().Get();
    nudge::RectTransform* viewport = view->Viewport().Get();
    if (!viewport) viewport = view->GetObject().GetComponent<nudge::RectTransform>();
    if (!content || !viewport) return;
    const float H = content->LayoutRect().height, V = viewport->LayoutRect().height;
    // y is the item's centre below the content's top, as LayoutItems places it. With y = -402, h =
    // 240, H = 824 and V = 424, the sum is -402 + 120 + 24 = -258, so the view's top goes 258
    // down, a tenth of an item above its upper edge. Of the range 400 that is 0.645, and p is
    // 0.355, as 1 means the top.
    const float y = item->AnchoredPosition().y, h = item->LayoutRect().height;
    // Content that fits the view has nowhere to scroll: it stays at the top.
    float p = H - V > 0.0f ? 1.0f - std::fabs(y + 0.5f * h + h / 10.0f) / (H - V) : 1.0f;
    // Items in the last rows can give a p below 0, which becomes the bottom end.
    view->SetVerticalNormalizedPosition(nudge::math::Clamp(p, 0.0f, 1.0f));
}

void LevelSelection::Scroll() {
    if (LevelItem* item = ItemAt(levelToScrollTo)) ScrollTo(item->GetObject());
}

void LevelSelection::Describe(nudge::TypeBuilder<LevelSelection>& t) {
    t.Field("uiController", &LevelSelection::uiController);
    t.Field("scrollRect", &LevelSelection::scrollRect);
    t.Field("selectionParent", &LevelSelection::selectionParent);
    t.Field("unlockedColor", &LevelSelection::unlockedColor);
    t.Field("completedColor", &LevelSelection::completedColor);
    t.Field("lockedColor", &LevelSelection::lockedColor);
    t.Field("levelToScrollTo", &LevelSelection::levelToScrollTo);
    t.Field("levelController", &LevelSelection::levelController);
    t.Field("itemTemplate", &LevelSelection::itemTemplate);
    t.Field("columns", &LevelSelection::columns);
    t.Field("spacing", &LevelSelection::spacing);
    t.Field("paddingTop", &LevelSelection::paddingTop);
    t.Field("paddingBottom", &LevelSelection::paddingBottom);
    t.Operation("Init", &LevelSelection::Init);
    t.Operation("UnRegisterEvents", &LevelSelection::UnRegisterEvents);
    t.Operation("PlayLevel", &LevelSelection::PlayLevel);
    t.Operation("Scroll", &LevelSelection::Scroll);
}

NUDGE_REGISTER_COMPONENT(LevelSelection)

} // namespace game
