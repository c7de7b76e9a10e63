/*
 * Reads and writes the alpha of an object's Graphic component.
 */
#include "game/screens/graphic_alpha.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace game {

float GetGraphicAlpha(const nudge::SceneObject& object) {
    if (auto* g = object.GetComponent<nudge::Graphic>()) return g->GetColor().a;
    return 1.0f;
}

void SetGraphicAlpha(nudge::SceneObject& object, float alpha) {
    if (auto* g = object.GetComponent<nudge::Graphic>()) {
        // The whole colour is read and written back so that red, green and blue stay unchanged.
        nudge::Color c = g->GetColor();
        c.a = alpha;
        g->SetColor(c);
    }
}

} // namespace game
