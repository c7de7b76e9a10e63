#pragma once
// Registers the render component types with the content registry (programs that load content call
// it once at start-up; calling it again is harmless).

namespace nudge {

/// Registers Camera, VirtualCamera, SpriteRenderer, SpriteMask, LineRenderer, SplineShapeRenderer
/// and TextMesh (and the records Material and SplinePoint).
void RegisterRenderTypes();

} // namespace nudge
