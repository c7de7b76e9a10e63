#pragma once
// Making live objects: instances of loaded templates and copies of live subtrees. References
// that point inside the copied tree are remapped into the copy; creation and activation calls
// run after the whole copy is built, in the engine's order (one lifecycle batch).
//
//     SceneObject* level = Instantiate(*tmpl, levelParent);
//     SceneObject* copy = Instantiate(*original, parent, {.keepWorldPose = true});

#include <string>
#include <vector>

#include "engine/content/content_template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace nudge {

/// Where an instance goes.
struct InstantiateOptions {
    /// True: the template's root transform (or the original's world pose) is kept as the
    /// world pose under the parent; false: it becomes the local pose under the parent.
    bool keepWorldPose = false;
    /// When set, the instance's root is placed at this world position / rotation (degrees).
    bool setPose = false;
    Vec3 position;
    float rotation = 0.0f;
};

/// Instantiates a template (its single root) under parent (nullptr: a root of the current
/// scene). Returns the root, or nullptr for an empty template. Errors go to the log.
SceneObject* Instantiate(const ContentTemplate& tmpl, SceneObject* parent = nullptr, InstantiateOptions options = {});
/// Instantiates every root of a scene file into the current scene; returns the roots.
std::vector<SceneObject*> InstantiateScene(const ContentTemplate& scene);
/// Copies a live subtree (inactive parts included) under parent.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr, InstantiateOptions options = {});
/// A scene builder for Engine::RegisterScene that instantiates a scene file (content path,
/// loaded through ContentLibrary on first use; load errors go to the log and leave it empty).
Engine::SceneFactory SceneFromFile(const std::string& contentPath);
/// Copies the registered fields (and copy hook) of one component onto another of the same type,
/// remapping nothing. False when the types differ or are unregistered.
bool CopyComponentFields(const Component& from, Component& to);

} // namespace nudge
