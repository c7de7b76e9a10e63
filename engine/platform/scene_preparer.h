#pragma once
// Reads a scene's file ahead while another scene is up, one piece per frame (the loading scene
// reads the game scene this way), so that the frame that builds the scene only makes its objects.

#include <functional>
#include <memory>

#include "engine/core/behaviour.h"

namespace nudge {

class ContentLoadJob;

class ScenePreparer : public Behaviour {
public:
    /// The job to step (shared with the scene's builder, which finishes what is left). onRead
    /// runs once, in the frame the job's last piece is done (to ask for what the scene will draw
    /// first); onReady, when given, framesAfter frames later (what was asked for is made a little
    /// per frame meanwhile).
    void Prepare(std::shared_ptr<ContentLoadJob> job, std::function<void()> onRead = {}, int framesAfter = 0,
                 std::function<void()> onReady = {});
    /// Every piece of the job is done.
    bool Ready() const;

    const char* TypeName() const override { return "ScenePreparer"; }

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<ContentLoadJob> m_job;
    std::function<void()> m_onRead;
    std::function<void()> m_onReady;
    int m_framesAfter = 0;
};

} // namespace nudge
