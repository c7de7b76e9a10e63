#include "engine/platform/scene_preparer.h"

#include <utility>

#include "engine/content/content_load_job.h"

namespace nudge {

void ScenePreparer::Prepare(std::shared_ptr<ContentLoadJob> job, std::function<void()> onReady) {
    m_job = std::move(job);
    m_onReady = std::move(onReady);
}

bool ScenePreparer::Ready() const { return m_job && m_job->Done(); }

void ScenePreparer::OnUpdate() {
    if (!m_job || m_job->Done()) return;
    if (m_job->Step()) return;
    if (std::function<void()> ready = std::move(m_onReady)) ready();
}

} // namespace nudge
