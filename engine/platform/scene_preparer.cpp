/*
 * Steps the job at most once per update, then counts framesAfter down before calling onReady. With
 * 0, onReady follows onRead in the same update; with 2, it comes two updates later.
 */
#include "engine/platform/scene_preparer.h"

#include <utility>

#include "engine/content/content_load_job.h"

namespace nudge {

void ScenePreparer::Prepare(std::shared_ptr<ContentLoadJob> job, std::function<void()> onRead, int framesAfter,
                            std::function<void()> onReady) {
    m_job = std::move(job);
    m_onRead = std::move(onRead);
    m_framesAfter = framesAfter;
    m_onReady = std::move(onReady);
}

// Ignores framesAfter, so this can be true while onReady is still waiting.
bool ScenePreparer::Ready() const { return m_job && m_job->Done(); }

void ScenePreparer::OnUpdate() {
    if (!m_job) return;
    if (!m_job->Done()) {
        if (m_job->Step()) return;
        std::function<void()> read;
        read.swap(m_onRead);
        if (read) read();
    } else if (m_framesAfter > 0) {
        --m_framesAfter;
    }
    if (m_framesAfter > 0) return;
    // Emptying the member first makes the callback run once and lets it call Prepare without
    // destroying the function being executed.
    std::function<void()> ready;
    ready.swap(m_onReady);
    if (ready) ready();
}

} // namespace nudge
