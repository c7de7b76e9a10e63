#pragma once
// Moves the showcase: spins sprites, wobbles spline shapes around their rest outline and scrolls
// textured lines, all as functions of game time.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {

class SplineShapeRenderer;
class LineRenderer;

class ShowcaseAnimator : public Behaviour {
public:
    const char* TypeName() const override { return "ShowcaseAnimator"; }

    /// A spline whose points wobble around rest positions (amplitude in local units).
    void AddWobble(SplineShapeRenderer* shape, float amplitude, float speed);
    /// An object turning at degrees per second.
    void AddSpinner(SceneObject* object, float degreesPerSecond);
    /// A line whose material offset runs at tiles per second.
    void AddScroller(LineRenderer* line, float tilesPerSecond);
    /// Applies the state at game time t (also done every frame).
    void Apply(double t);

protected:
    void OnUpdate() override;

private:
    struct Wobble {
        Handle<SplineShapeRenderer> shape;
        std::vector<Vec2> rest;
        float amplitude;
        float speed;
    };
    struct Spinner {
        Handle<SceneObject> object;
        float base;
        float speed;
    };
    struct Scroller {
        Handle<LineRenderer> line;
        float speed;
    };
    std::vector<Wobble> m_wobbles;
    std::vector<Spinner> m_spinners;
    std::vector<Scroller> m_scrollers;
};

} // namespace nudge
