#pragma once
// The blend rule shared by the distance props (balloon, shadows): how far a distance lies
// between a near and a far distance, as a factor from 0 to 1.

#include <algorithm>

namespace game {

/// clamp((d - near) / (far - near), 0, 1); 0 when near equals far.
inline float DistanceBlend(float d, float near, float far) {
    if (far == near) return 0.0f;
    return std::clamp((d - near) / (far - near), 0.0f, 1.0f);
}

} // namespace game
