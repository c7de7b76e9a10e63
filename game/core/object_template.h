#pragma once
// A reference to an object template (a level, the hand indicator, an effect) and its
// instantiation. Templates are built by a function until the content files take over.

#include <functional>
#include <string>

#include "engine/core/scene_object.h"

namespace game {

/// An object template: builds one tree of scene objects under a parent with every field set.
/// An empty template (no builder) counts as unset.
struct ObjectTemplate {
    /// Name of the template (its file, once templates are files); for diagnostics.
    std::string name;
    /// Builds the tree under parent (nullptr: a scene root) and returns its root.
    std::function<nudge::SceneObject*(nudge::SceneObject* parent)> build;

    explicit operator bool() const { return bool(build); }
};

/// Makes an instance of the template under parent: the tree is built inside one lifecycle
/// batch, so every creation and activation call runs after all fields are set. nullptr for an
/// unset template.
nudge::SceneObject* Instantiate(const ObjectTemplate& tmpl, nudge::SceneObject* parent);

} // namespace game
