#pragma once
// Bounds on the numbers a level may put into the world, shared by the content loader (which
// refuses files that break them) and the physics layer (which repairs what still breaks them).
// Inside them, float positions stay finer than Box2D's weld distance and mass sums stay finite.

namespace nudge {

struct WorldLimits {
    /// Largest |x| or |y| of a position, an offset or a shape point, in world units.
    static constexpr float kMaxCoordinate = 10000.0f;
    /// Largest |scale| on any axis of an object.
    static constexpr float kMaxScale = 1000.0f;
};

} // namespace nudge
