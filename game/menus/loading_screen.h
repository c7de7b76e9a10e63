#pragma once
// A stand-alone timed loading bar: before its first frame the bar fills to 1 over loadTime
// seconds with the scene's easing, then the next scene (build index + 1) loads.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/easing.h"
#include "engine/ui/image.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// A loading bar that only pretends to wait.
class LoadingScreen : public nudge::Behaviour {
public:
    /// The bar (its fill amount grows).
    nudge::Handle<nudge::Image> imgLoadingBar;
    bool fakeLoading = true;
    bool loadNextScene = true;
    nudge::Ease easeLoading = nudge::Ease::Linear;
    /// Seconds the bar takes.
    float loadTime = 3.0f;

    /// Sets the bar's fill amount.
    void FakeLoading(float value);
    /// The bar is full: loads the next scene when loadNextScene.
    void LoadingComplete();

    static void Describe(nudge::TypeBuilder<LoadingScreen>& t);
    const char* TypeName() const override { return "LoadingScreen"; }

protected:
    void OnStart() override;
};

} // namespace game
