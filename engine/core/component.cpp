/*
 * Keeps a component's switch and undo list, and hands the consequences to the owning engine: a
 * switch turns into an activation or deactivation call, while destruction only queues the
 * component's id.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace nudge {

// Covers actions that no deactivation ran, such as those added in OnCreate by a component that was
// never enabled.
Component::~Component() { RunUndoActions(); }

void Component::UntilDisabled(std::function<void()> undo) {
    if (undo) m_untilDisabled.push_back(std::move(undo));
}

void Component::RunUndoActions() {
    // Actions added while these run (a re-subscription) wait for the next disable.
    std::vector<std::function<void()>> undo;
    undo.swap(m_untilDisabled);
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
}

Handle<SceneObject> Component::ObjectHandle() const { return Handle<SceneObject>(m_object); }

const std::string& Component::Name() const { return m_object->Name(); }

Engine& Component::GetEngine() const { return m_object->GetEngine(); }

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object && m_object->ActiveInHierarchy() && !m_destroying;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before creation only the flag is stored; ActivateComponent reads it when the object first
    // becomes active.
    if (!m_object || !m_awake) return;
    Engine& e = m_object->GetEngine();
    if (enabled) {
        if (m_object->ActiveInHierarchy()) e.ActivateComponent(this);
    } else {
        e.DeactivateComponent(this);
    }
}

void Component::Destroy() { m_object->GetEngine().QueueDestroy(Id(), 0.0); }

} // namespace nudge
