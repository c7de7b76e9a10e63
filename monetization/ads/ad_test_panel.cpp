/*
 * Builds a fold-away column of ad test buttons and routes their presses to two handler components
 * on the same object. OnStart makes sure both handlers exist before it calls Build, because the
 * button callbacks take handles to them. The handles are resolved at the moment of a press, so a
 * press whose target is gone does nothing. The canvas and column handles are kept so that the tab
 * can fold the column and OnDestroy can remove the canvas.
 */
#include "monetization/ads/ad_test_panel.h"

#include <functional>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "monetization/ads/ad_test_script.h"
#include "monetization/ads/max_debugger.h"

namespace monetization {

namespace {
using nudge::Color;
// The tint tells the rows apart: kDirect marks entries with direct set, kPrimary the other entries
// and the debugger button.
constexpr Color kDirect{0.86f, 0.93f, 1.0f, 1.0f};
constexpr Color kPrimary{1.0f, 0.93f, 0.82f, 1.0f};
constexpr Color kTab{0.95f, 0.77f, 0.20f, 1.0f};
} // namespace

void AdTestPanel::OnStart() {
    // A handler is added only when the object has none, so one that content already placed there
    // is reused.
    if (!GetObject().GetComponent<AdTestScript>()) GetObject().AddComponent<AdTestScript>();
    if (!GetObject().GetComponent<MaxDebugger>()) GetObject().AddComponent<MaxDebugger>();
    Build();
}

void AdTestPanel::OnDestroy() {
    if (nudge::SceneObject* o = m_canvas.Get()) o->Destroy();
}

void AdTestPanel::Toggle() {
    // The flag flips even when no column exists yet; Build applies it at its end, so an early
    // toggle still counts.
    open = !open;
    if (nudge::SceneObject* c = m_column.Get()) c->SetActive(open);
}

void AdTestPanel::Build() {
    nudge::Canvas* canvas = nudge::UiFactory::CreateCanvas(GetObject().GetEngine(), "AdTestPanel", kSortingOrder);
    nudge::SceneObject& root = canvas->GetObject();
    root.SetParent(&GetObject(), false);
    m_canvas = &root;
    nudge::Handle<AdTestPanel> self(this);
    nudge::Button* tab = nudge::UiFactory::CreateButton(
        root, "AdTestTab", {120.0f, 44.0f}, "Ads test",
        [self] {
            if (AdTestPanel* p = self.Get()) p->Toggle();
        },
        kTab);
    nudge::RectTransform* tr = tab->GetObject().GetComponent<nudge::RectTransform>();
    // Anchor and pivot both sit in the top right corner, so offsets run from there. The tab starts
    // 130 below the top and is 44 high, ending at 174, which leaves 8 before the column at 182.
    tr->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    tr->SetPivot({1.0f, 1.0f});
    tr->SetAnchoredPosition({-8.0f, -130.0f});

    nudge::RectTransform* column = nudge::UiFactory::CreateElement(root, "AdTestButtons", {200.0f, 700.0f});
    column->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    column->SetPivot({1.0f, 1.0f});
    column->SetAnchoredPosition({-8.0f, -182.0f});
    m_column = &column->GetObject();

    nudge::Handle<AdTestScript> script(GetObject().GetComponent<AdTestScript>());
    nudge::Handle<MaxDebugger> debugger(GetObject().GetComponent<MaxDebugger>());
    struct Entry {
        const char* name;
        const char* label;
        void (AdTestScript::*op)();
        bool direct;
    };
    const Entry entries[] = {
        {"AdTestMobInter", "AdMob inter", &AdTestScript::CallInterstitial, true},
        {"AdTestMobRewarded", "AdMob rewarded", &AdTestScript::CallRewarded, true},
        {"AdTestMobBanner", "AdMob banner", &AdTestScript::CallBanner, true},
        {"AdTestMobHideBanner", "hide banner", &AdTestScript::HideBanner, true},
        {"AdTestMobMrec", "AdMob MREC", &AdTestScript::CallMrec, true},
        {"AdTestMobHideMrec", "hide MREC", &AdTestScript::HideMrec, true},
        {"AdTestInspector", "ad inspector", &AdTestScript::CallInspector, true},
        {"AdTestMaxInter", "MAX inter", &AdTestScript::MaxCallInterstitial, false},
        {"AdTestMaxRewarded", "MAX rewarded", &AdTestScript::MaxCallRewarded, false},
        {"AdTestMaxBanner", "MAX banner", &AdTestScript::MaxCallBanner, false},
        {"AdTestMaxHideBanner", "hide banner", &AdTestScript::MaxHideBanner, false},
        {"AdTestMaxMrec", "MAX MREC", &AdTestScript::MaxCallMrec, false},
        {"AdTestMaxHideMrec", "hide MREC", &AdTestScript::MaxHideMrec, false},
    };
    // Rows go down in table order, 44 high with a gap of 6. The 13 entries take offsets 0 to -600,
    // which leaves -650 for the debugger button; it ends at 694, inside the column's 700.
    float y = 0.0f;
    for (const Entry& e : entries) {
        // Copied out so that the callback holds the member pointer itself and no reference into
        // the local table.
        auto op = e.op;
        nudge::Button* b = nudge::UiFactory::CreateButton(
            *m_column.Get(), e.name, {200.0f, 44.0f}, e.label,
            [script, op] {
                if (AdTestScript* s = script.Get()) (s->*op)();
            },
            e.direct ? kDirect : kPrimary);
        nudge::RectTransform* rt = b->GetObject().GetComponent<nudge::RectTransform>();
        rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetAnchoredPosition({0.0f, y});
        y -= 50.0f;
    }
    // Stands outside the table because its operation belongs to MaxDebugger, while the table holds
    // AdTestScript members.
    nudge::Button* dbg = nudge::UiFactory::CreateButton(
        *m_column.Get(), "AdTestMaxDebugger", {200.0f, 44.0f}, "MAX debugger",
        [debugger] {
            if (MaxDebugger* d = debugger.Get()) d->ShowMaxDebugger();
        },
        kPrimary);
    nudge::RectTransform* rt = dbg->GetObject().GetComponent<nudge::RectTransform>();
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetAnchoredPosition({0.0f, y});
    // Applied last, so a panel whose content sets open to false starts folded.
    m_column.Get()->SetActive(open);
}

void AdTestPanel::Describe(nudge::TypeBuilder<AdTestPanel>& t) {
    t.Field("open", &AdTestPanel::open);
    t.Operation("Toggle", &AdTestPanel::Toggle);
}

NUDGE_REGISTER_COMPONENT(AdTestPanel)

} // namespace monetization
