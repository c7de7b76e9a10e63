#pragma once
// The ad test screen: a column of buttons over the game, one per test operation of the test
// panel's handlers (each format on each network, the ad inspector, the mediation debugger), and
// a button that folds it away. Built in code on the object that carries the handlers.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
class SceneObject;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace monetization {

class AdTestPanel : public nudge::Behaviour {
public:
    /// Sorting order of the panel's canvas: over the game, under the test ads themselves.
    static constexpr int kSortingOrder = 800;

    /// The column of buttons is shown (else only the small "Ads" tab).
    bool open = true;

    void Toggle();

    static void Describe(nudge::TypeBuilder<AdTestPanel>& t);
    const char* TypeName() const override { return "AdTestPanel"; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Build();
    nudge::Handle<nudge::SceneObject> m_canvas;
    nudge::Handle<nudge::SceneObject> m_column;
};

} // namespace monetization
