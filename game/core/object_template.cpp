/*
 * Builds a template's object tree between the start and end of an engine lifecycle batch, or
 * returns null without touching the engine when no builder is set.
 */
#include "game/core/object_template.h"

#include "engine/core/engine.h"

namespace game {

nudge::SceneObject* Instantiate(const ObjectTemplate& tmpl, nudge::SceneObject* parent) {
    if (!tmpl) return nullptr;
    nudge::Engine& engine = nudge::Engine::Current();
    engine.BeginLifecycleBatch();
    nudge::SceneObject* root = tmpl.build(parent);
    engine.EndLifecycleBatch();
    return root;
}

} // namespace game
