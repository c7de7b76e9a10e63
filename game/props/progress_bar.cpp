/*
 * Animates the width of the object's own rectangle. One tween runs at a time, and its callbacks
 * hold handles, so they do nothing once the rectangle or bar is gone.
 */
#include "game/props/progress_bar.h"

#include "engine/content/type_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

void ProgressBar::OnStart() { image = GetObject().GetComponent<nudge::RectTransform>(); }

void ProgressBar::SetWidth(float width) {
    // Covers a call that comes before OnStart has filled image.
    if (!image) image = GetObject().GetComponent<nudge::RectTransform>();
    // Killed first, otherwise two tweens would write the width at once.
    tween.Kill();
    nudge::Handle<nudge::RectTransform> rect = image;
    if (!rect) return;
    nudge::Handle<ProgressBar> self(this);
    tween = nudge::Tween::TweenFloat(
                rect, [rect] { return rect ? rect->SizeDelta().x : 0.0f; },
                [rect](float w) {
                    // Height is read anew at each step, so height changes made meanwhile survive.
                    if (rect) rect->SetSizeDelta({w, rect->SizeDelta().y});
                },
                width, 1.0f)
                .OnComplete([self] {
                    if (ProgressBar* bar = self.Get()) bar->tween = {};
                });
}

void ProgressBar::Describe(nudge::TypeBuilder<ProgressBar>& t) {
    t.Field("image", &ProgressBar::image);
    t.Operation("SetWidth", &ProgressBar::SetWidth);
}

NUDGE_REGISTER_COMPONENT(ProgressBar)

} // namespace game
