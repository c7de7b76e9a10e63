#pragma once
// A dirty item pinned in place by hinge joints: cleaning it (the clean tool touches it) frees it
// and makes it draggable, once.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint_2d.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

class QUADEO;

/// On the dirty item, whose QUADEO starts disabled and whose object is off the draggable layer.
class Cleanable : public nudge::Behaviour {
public:
    /// Physics layer of draggable bodies.
    static constexpr int kDraggableLayer = 7;

    /// The item's own QUADEO, taken before the first frame.
    nudge::Handle<QUADEO> _quadeo;
    /// The item's own hinge joints, taken before the first frame.
    std::vector<nudge::Handle<nudge::HingeJoint2D>> joints;
    /// Optional hint marker shown once the item is clean.
    nudge::Handle<nudge::SceneObject> ellipse;
    /// Set by the first Cleaned; later calls do nothing.
    bool _isCleaned = false;

    /// Once: destroys the item's hinge joints, moves its object to layer 7, enables its QUADEO
    /// and shows ellipse.
    void Cleaned();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Cleanable>& t);
    const char* TypeName() const override { return "Cleanable"; }

protected:
    void OnStart() override;
};

} // namespace game
