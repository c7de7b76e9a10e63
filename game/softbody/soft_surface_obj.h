#pragma once
// The twin of SoftSurface whose generator also finds its spline shape and makes the "joints"
// object when they are missing (and then moves the surface's root to its parent's origin).

#include "game/softbody/soft_surface.h"

namespace game {

class SoftSurfaceObj : public SoftSurface {
public:
    SoftSurfaceObj() { colliderRadius = 0.0f; }

    static void Describe(nudge::TypeBuilder<SoftSurfaceObj>& t);
    const char* TypeName() const override { return "SoftSurfaceObj"; }

protected:
    void BeforeGenerate() override;
    void AfterDestroyingColliders() override;
};

} // namespace game
