#pragma once
// Opacity of whatever draws an object: its interface graphic (image, text) or its sprite.

namespace nudge {
class SceneObject;
}

namespace game {

/// Opacity 0..1 of the object's graphic; 1 when it has none.
float GetGraphicAlpha(const nudge::SceneObject& object);
/// Sets the opacity of the object's graphic (nothing when it has none).
void SetGraphicAlpha(nudge::SceneObject& object, float alpha);

} // namespace game
