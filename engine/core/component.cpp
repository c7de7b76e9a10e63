#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace nudge {

Component::~Component() = default;

Handle<SceneObject> Component::ObjectHandle() const { return Handle<SceneObject>(m_object); }

const std::string& Component::Name() const { return m_object->Name(); }

Engine& Component::GetEngine() const { return m_object->GetEngine(); }

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object && m_object->ActiveInHierarchy() && !m_destroying;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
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
