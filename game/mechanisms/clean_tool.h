#pragma once
// The cleaning tool: every dirty item its body touches is cleaned; its own hint marker hides when
// the player first grabs it.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

class QUADEO;

/// On the tool's body (the object that carries its QUADEO and collider).
class CleanTool : public nudge::Behaviour {
public:
    /// The tool's hint marker.
    nudge::Handle<nudge::SceneObject> ellipse;

    /// Bus listener: hides ellipse when the grabbed body is the tool's own.
    void DragStart(QUADEO* quadeo);
    /// Bus listener: nothing.
    void DragEnd();

    void OnCollisionEnter(const nudge::Collision2D& collision) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<CleanTool>& t);
    const char* TypeName() const override { return "CleanTool"; }

protected:
    void OnEnable() override;
};

} // namespace game
