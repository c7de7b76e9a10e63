/*
 * Replaces the points of a spline shape with a ring around the spline's own origin, first placing
 * them at equal angles and then making each one continuous.
 */
#include "game/softbody/circle_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/render/spline_shape_renderer.h"

namespace game {

void CircleGenerator::GenerateCircle() {
    nudge::SplineShapeRenderer* shape = spriteShapeController.Get();
    if (!shape) {
        nudge::Log::Error("CircleGenerator on \"" + GetObject().Name() + "\": no spline shape is assigned");
        return;
    }
    nudge::Spline& spline = shape->spline;
    // With the old points gone, index i equals the current point count, so each insertion below
    // appends. A numberOfPoints of zero or less leaves the spline empty.
    spline.Clear();
    for (int i = 0; i < numberOfPoints; ++i) {
        // i / numberOfPoints stays below 1, so no point lands on the first one again: 4 points sit
        // at 0, 90, 180 and 270 degrees.
        const float t = std::clamp(float(i) / float(numberOfPoints), 0.0f, 1.0f);
        const float angle = t * 6.2831855f;
        spline.InsertPointAt(i, {std::cos(angle) * radius, std::sin(angle) * radius});
    }
    for (int i = 0; i < spline.GetPointCount(); ++i) spline.SetTangentMode(i, nudge::TangentMode::Continuous);
    // The renderer tessellates the outline when it draws: there is no mesh to rebuild here.
}

void CircleGenerator::Describe(nudge::TypeBuilder<CircleGenerator>& t) {
    t.Field("spriteShapeController", &CircleGenerator::spriteShapeController);
    t.Field("numberOfPoints", &CircleGenerator::numberOfPoints);
    t.Field("radius", &CircleGenerator::radius);
    t.Field("circleColliderRadius", &CircleGenerator::circleColliderRadius);
    t.Field("springJointFrequency", &CircleGenerator::springJointFrequency);
    t.Field("springJointDampingRatio", &CircleGenerator::springJointDampingRatio);
    t.Field("distanceJointDistance", &CircleGenerator::distanceJointDistance);
}

NUDGE_REGISTER_COMPONENT(CircleGenerator)

} // namespace game
