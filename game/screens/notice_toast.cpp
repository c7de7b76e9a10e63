/*
 * Puts one short message on a canvas of its own. Show reuses the toast held in s_current or builds
 * a new one, then sets the text and restarts the timer; OnUpdate runs the timer down, fades the
 * pill and text and destroys the object at zero.
 */
#include "game/screens/notice_toast.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace game {

namespace {
constexpr nudge::Color kPill{0.12f, 0.15f, 0.22f, 0.88f};
constexpr nudge::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
// The toast on screen (reads as none once it is gone).
nudge::Handle<NoticeToast> s_current;
} // namespace

NoticeToast* NoticeToast::Current() { return s_current.Get(); }

NoticeToast* NoticeToast::Show(nudge::Engine& engine, const std::string& text) {
    NoticeToast* toast = s_current.Get();
    // A toast already marked for destruction would take the new message away with it, so a fresh
    // one is built.
    if (!toast || toast->GetObject().IsDestroying()) {
        nudge::Canvas* canvas = nudge::UiFactory::CreateCanvas(engine, "Notice", kSortingOrder);
        toast = canvas->GetObject().AddComponent<NoticeToast>();
        toast->Build();
        s_current = toast;
    }
    toast->SetText(text);
    // Restarting the time also brings a half-faded toast back to full opacity on its next update.
    toast->m_left = kSeconds;
    nudge::Log::Info("notice: " + text);
    return toast;
}

void NoticeToast::VideoNotReady() {
    if (nudge::Engine::HasCurrent()) Show(nudge::Engine::Current(), kVideoNotReady);
}

void NoticeToast::Build() {
    nudge::Image* pill = nudge::UiFactory::CreateImage(GetObject(), "Notice Pill", {460.0f, 72.0f}, kPill);
    pill->SetCornerRadius(36.0f);
    // Taps pass through the pill to the controls beneath it.
    pill->SetRaycastTarget(false);
    nudge::RectTransform* rt = pill->GetRectTransform();
    // Above the in-game controls at the bottom of the safe area (and above a banner under them).
    rt->SetInSafeArea(true);
    rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->SetPivot({0.5f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 180.0f});
    nudge::Text* t = nudge::UiFactory::CreateText(pill->GetObject(), "Notice Text", {440.0f, 72.0f}, "", 26, kInk);
    t->SetRaycastTarget(false);
    m_pill = pill;
    m_text = t;
}

void NoticeToast::SetText(const std::string& text) {
    m_message = text;
    if (nudge::Text* t = m_text.Get()) t->SetText(text);
}

void NoticeToast::OnUpdate() {
    m_left -= nudge::Time::UnscaledDeltaTime();
    // The fade covers the last 0.4 s. With 1 s left the ratio 2.5 is clamped to 1; with 0.1 s left
    // it is 0.25, and the pill's alpha is 0.88 * 0.25 = 0.22.
    const float fade = std::clamp(m_left / (kSeconds * 0.2f), 0.0f, 1.0f);
    if (nudge::Image* p = m_pill.Get()) p->SetColor({kPill.r, kPill.g, kPill.b, kPill.a * fade});
    if (nudge::Text* t = m_text.Get()) t->SetColor({kInk.r, kInk.g, kInk.b, fade});
    if (m_left <= 0.0f) GetObject().Destroy();
}

void NoticeToast::OnDestroy() {
    // Show may have stored a newer toast while this one was waiting to go, and that entry must
    // stay.
    if (s_current.Get() == this) s_current.Reset();
}

void NoticeToast::Describe(nudge::TypeBuilder<NoticeToast>&) {}

NUDGE_REGISTER_COMPONENT(NoticeToast)

} // namespace game
