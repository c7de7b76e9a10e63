#include "tools/events/disable_after_time.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"

namespace vandrel::events {

void DisableAfterTime::OnEnable() {
    nudge::Handle<nudge::SceneObject> obj = ObjectHandle();
    m_pending = Invoke(
        [obj] {
            if (nudge::SceneObject* o = obj.Get()) o->SetActive(false);
        },
        wait);
}

void DisableAfterTime::OnDisable() {
    // A call left from an earlier activation would cut the next one short.
    if (m_pending) CancelInvoke(m_pending);
    m_pending = 0;
}

void DisableAfterTime::Describe(nudge::TypeBuilder<DisableAfterTime>& t) { t.Field("wait", &DisableAfterTime::wait); }

NUDGE_REGISTER_COMPONENT(DisableAfterTime)

} // namespace vandrel::events
