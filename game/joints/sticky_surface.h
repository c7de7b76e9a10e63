#pragma once
// A surface that catches matching bodies: at a touch (or a trigger entry) it grows a hinge joint
// on its own object that holds the body, at the body's sticky point when it has one, with angle
// limits, a break force, a sound, a callback list and an optional message to the caught object.

#include <limits>
#include <string>
#include <vector>

#include "engine/content/callback_list.h"
#include "engine/content/layer.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class HingeJoint2D;
} // namespace nudge

namespace game {

/// On the object that holds the joints (it needs a rigid body; a dynamic one is added with the
/// first joint when it has none).
class StickySurface : public nudge::Behaviour {
public:
    /// Tag a touching object must have.
    std::string tagToDetect = "Quadeo";
    /// When tagToDetect equals this value, every tag is accepted.
    std::string ignoreTagKey = "Any";
    /// Physics layers a touching object may be on.
    nudge::LayerMask layersToDetect = nudge::LayerMask::All();
    /// True: react to objects entering this object's trigger collider; false: to collisions.
    bool shouldUseTrigger = false;
    /// Make the caught object a child of the surface (its world pose is kept).
    bool shouldMakeChild = false;
    /// Break force of each created joint (unbreakable by default).
    float breakForce = std::numeric_limits<float>::infinity();
    /// False: the surface holds at most one body at a time.
    bool canStickToMultipleSurfaces = false;
    /// Played at each created joint.
    SoundType sfx = SoundType::Level_01_PreStart;
    /// Whether created hinges use angle limits.
    bool canUseLimits = true;
    /// Angle limits of created hinges, in degrees (0, 0: the body cannot turn on the surface).
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    /// True: the body is held where it touched; false: its sticky point (or connectedAnchor) is
    /// pulled onto the surface's origin.
    bool canAutoConfigureAnchor = false;
    /// Point of the body pulled onto the surface when it has no StickyItem.
    nudge::Vec2 connectedAnchor;
    /// Send messageToSend to the caught object's components.
    bool canSendMessageToConnectedBody = false;
    /// Operation name invoked on every component of the caught object that has it.
    std::string messageToSend;
    /// Pass messageParameter as the message's argument.
    bool canSendParameterWithMessage = false;
    float messageParameter = 0.0f;
    /// Invoked after each created joint.
    nudge::CallbackList<> onJointCreate;
    /// Joints created and not broken since the last reset.
    std::vector<nudge::Handle<nudge::HingeJoint2D>> joints;
    /// True while the surface holds at least one body.
    bool isAttached = false;

    /// Catches collidedObj when it passes the tag and layer tests (see the class comment).
    void CreateJoint(nudge::SceneObject* collidedObj);
    /// Disables every held joint (and deactivates the held objects when asked); the surface is free again.
    void ResetStickySurface(bool canDisableConnectedBodies);

    void OnTriggerEnter(nudge::Collider2D& other) override;
    void OnCollisionEnter(const nudge::Collision2D& collision) override;
    void OnJointBreak(nudge::Joint2D& joint) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<StickySurface>& t);
    const char* TypeName() const override { return "StickySurface"; }
};

} // namespace game
