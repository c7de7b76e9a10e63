#pragma once
// The level camera: the first active virtual camera in a level instance at the moment of the
// look-up (a camera outside the start and play stages is found both at the tap and at the start).

namespace nudge {
class SceneObject;
class VirtualCamera;
} // namespace nudge

namespace game {

/// First active virtual camera on root or its descendants, depth first; nullptr when none.
nudge::VirtualCamera* FindLevelCamera(const nudge::SceneObject& root);

} // namespace game
