#pragma once
// One item of the level selection: the parts the screen colours, labels and binds.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// On the item's object; child k of the selection's parent is level k (0-based).
class LevelItem : public nudge::Component {
public:
    /// The level number.
    nudge::Handle<nudge::Text> levelText;
    /// Plays the level.
    nudge::Handle<nudge::Button> btn;
    /// The outer frame, coloured by the level's state.
    nudge::Handle<nudge::Image> holderParent;
    /// The inner frame.
    nudge::Handle<nudge::Image> holder;
    /// The level picture; its direct children are images too.
    nudge::Handle<nudge::Image> lvlImg;
    /// Lock icon (locked levels).
    nudge::Handle<nudge::SceneObject> lockIcon;
    /// Rewarded-ad icon (locked levels).
    nudge::Handle<nudge::SceneObject> adIcon;

    /// Content registration: fields by name.
    static void Describe(nudge::TypeBuilder<LevelItem>& t);
    const char* TypeName() const override { return "LevelItem"; }
};

} // namespace game
