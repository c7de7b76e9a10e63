#pragma once
// The level-selection screen: one item per level template, built from the level list, each with
// its number and a picture of the level. Every activation colours the items as completed,
// current (the frontier) or locked, scrolls to the current one and binds each item to playing its
// level; a locked level plays after a rewarded ad.

#include <string>

#include "engine/content/asset_ref.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scroll_view.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

class LevelController;
class LevelItem;
class UIController;

/// On the root of the level-selection screen.
class LevelSelection : public nudge::Behaviour {
public:
    /// The screen controller that starts play.
    nudge::Handle<UIController> uiController;
    /// The vertical scroll view holding the items.
    nudge::Handle<nudge::ScrollView> scrollRect;
    /// Parent whose children, in order, are the items; child k is level k (0-based).
    nudge::Handle<nudge::SceneObject> selectionParent;
    /// Frame colour of the current (frontier) level.
    nudge::Color unlockedColor{1.0f, 0.72f, 0.2f, 1.0f};
    /// Frame colour of completed levels.
    nudge::Color completedColor{0.42f, 0.75f, 0.44f, 1.0f};
    /// Colour of every part of a locked item.
    nudge::Color lockedColor{0.62f, 0.66f, 0.72f, 1.0f};
    /// Item index Scroll() scrolls to.
    int levelToScrollTo = 0;

    // --- building the items from the level list --------------------------------------------
    /// The level list; one item is built per template it lists that has none yet.
    nudge::Handle<LevelController> levelController;
    /// Template of one item (a LevelItem on its root).
    nudge::TemplateRef itemTemplate;
    /// Items per row.
    int columns = 3;
    /// Gaps between items (x) and rows (y), in canvas pixels.
    nudge::Vec2 spacing{18.0f, 22.0f};
    /// Space above the first row and below the last.
    float paddingTop = 20.0f;
    float paddingBottom = 40.0f;

    /// Rewarded placement of a locked level.
    static constexpr const char* kRewardedPlacement = "rv_level_select";

    /// Activation: builds missing items, then labels, colours and binds every item and scrolls
    /// to the frontier.
    void Init();
    /// Deactivation: removes every click listener from the items' buttons.
    void UnRegisterEvents();
    /// Plays level index: at once when completed or the frontier, after a watched rewarded ad
    /// when locked (a failed ad changes nothing).
    void PlayLevel(int index);
    /// Scrolls so that the item sits near the top of the view (clamped to the ends).
    void ScrollTo(nudge::SceneObject& target);
    /// Scrolls to item levelToScrollTo.
    void Scroll();

    /// One item per level template of the list (missing ones are made from itemTemplate) and
    /// placed in a grid; the content's height follows. Init calls it.
    void BuildItems();
    /// The item of level index, or nullptr.
    LevelItem* ItemAt(int index) const;
    /// Picture of a level template: "levels/level_01_basket.json" gives
    /// "levels/thumbnails/level_01_basket.png".
    static std::string PictureOf(const std::string& levelPath);

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<LevelSelection>& t);
    const char* TypeName() const override { return "LevelSelection"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LayoutItems();
};

} // namespace game
