/*
 * Animates a loading bar with a tween and then moves on to the next scene. The tween's setter
 * feeds FakeLoading, and its completion calls LoadingComplete. The bar's progress measures elapsed
 * time only, not any real loading work.
 */
#include "game/menus/loading_screen.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace game {

void LoadingScreen::OnStart() {
    // With fakeLoading off no tween starts, so LoadingComplete isn't called from here either.
    if (!fakeLoading) return;
    nudge::Handle<LoadingScreen> self(this);
    nudge::Handle<nudge::Image> bar = imgLoadingBar;
    // The tween starts at the bar's present fill, or at 0 without a bar. A missing bar doesn't
    // stop the tween, so the scene change still follows.
    nudge::Tween::TweenFloat(
        self, [bar] { return bar ? bar->FillAmount() : 0.0f; },
        [self](float v) {
            if (LoadingScreen* s = self.Get()) s->FakeLoading(v);
        },
        1.0f, loadTime)
        .SetEase(easeLoading)
        .OnComplete([self] {
            if (LoadingScreen* s = self.Get()) s->LoadingComplete();
        });
}

void LoadingScreen::FakeLoading(float value) {
    if (nudge::Image* bar = imgLoadingBar.Get()) bar->SetFillAmount(value);
}

void LoadingScreen::LoadingComplete() {
    if (!loadNextScene || !nudge::Engine::HasCurrent()) return;
    nudge::Engine& engine = nudge::Engine::Current();
    // From scene 0 this loads scene 1; a following scene must exist in the build order.
    engine.LoadScene(engine.ActiveSceneIndex() + 1);
}

void LoadingScreen::Describe(nudge::TypeBuilder<LoadingScreen>& t) {
    t.Field("imgLoadingBar", &LoadingScreen::imgLoadingBar);
    t.Field("fakeLoading", &LoadingScreen::fakeLoading);
    t.Field("loadNextScene", &LoadingScreen::loadNextScene);
    t.Field("easeLoading", &LoadingScreen::easeLoading);
    t.Field("loadTime", &LoadingScreen::loadTime);
    t.Operation("FakeLoading", &LoadingScreen::FakeLoading);
    t.Operation("LoadingComplete", &LoadingScreen::LoadingComplete);
}

NUDGE_REGISTER_COMPONENT(LoadingScreen)

} // namespace game
