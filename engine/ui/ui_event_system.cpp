/*
 * Turns per-frame pointer state into button clicks and list drags. Process drives one press at a
 * time: PressDown picks the targets, PressMove may turn the press into a drag, and PressUp clicks
 * or ends the drag, while CancelPress ends it without a click. These steps share the press fields,
 * and the targets are handles looked up again on use because an object can vanish between frames.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"

namespace nudge {

// Flips y: on a canvas 720 high, a screen y of 20 becomes 700. The same subtraction maps back.
Vec2 UiEventSystem::ScreenToCanvas(Vec2 logicalPoint, float canvasHeight) {
    return {logicalPoint.x, canvasHeight - logicalPoint.y};
}

Vec2 UiEventSystem::ScreenToCanvas(Vec2 logicalPoint) { return ScreenToCanvas(logicalPoint, Canvas::ScreenSize().y); }

Vec2 UiEventSystem::CanvasToScreen(Vec2 canvasPoint) { return {canvasPoint.x, Canvas::ScreenSize().y - canvasPoint.y}; }

std::vector<UiRaycastHit> UiEventSystem::RaycastAll(Vec2 point) const {
    std::vector<UiRaycastHit> hits;
    std::vector<Canvas*> canvases = Canvas::RootCanvases(m_engine);
    // Both lists are walked backwards to put the top-most element first, which PressDown relies on
    // when it takes the front hit.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<UiDrawItem> items = (*it)->CollectDrawItems();
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const Graphic* g = item->graphic;
            if (!g->RaycastTarget()) continue;
            if (item->clipped && !item->clip.Contains(point)) continue;
            if (!g->HitTest(point)) continue;
            UiRaycastHit hit;
            hit.graphic = Handle<Graphic>(g);
            hit.object = g->ObjectHandle();
            hit.layer = g->GetObject().Layer();
            hit.sortingOrder = (*it)->SortingOrder();
            hits.push_back(hit);
        }
    }
    return hits;
}

bool UiEventSystem::IsOverObject(Vec2 p, const SceneObject& target) const {
    // Looks at the whole stack of hits, not just the first, so an element drawn over the target
    // does not hide it.
    for (const UiRaycastHit& h : RaycastAll(p)) {
        SceneObject* o = h.object.Get();
        if (o && (o == &target || o->IsDescendantOf(&target))) return true;
    }
    return false;
}

void UiEventSystem::Process(const UiPointerEvent& event) {
    m_position = event.position;
    if (event.down) {
        if (m_pressActive) CancelPress();
        PressDown(event.position);
    } else if (m_pressActive && (event.held || event.up)) {
        // Runs on the up frame too, so a press that passes the threshold only at release ends as a
        // drag, not a click.
        PressMove(event.position);
    } else if (m_pressActive) {
        // The pointer went away without an up: drop the press quietly.
        CancelPress();
    }
    // Down, held and up frames of a press that began on the interface all belong to it.
    m_consumed = m_pressActive && m_pressOnUi;
    // Must follow the m_consumed line, because PressUp clears m_pressActive and the up frame still
    // belongs to the press. Down and up in the same frame also get here and can click.
    if (event.up && m_pressActive) PressUp(event.position);
}

void UiEventSystem::PressDown(Vec2 p) {
    std::vector<UiRaycastHit> hits = RaycastAll(p);
    m_pressActive = true;
    // A press that starts on nothing stays active but is not consumed, even if it later slides
    // over an element.
    m_pressOnUi = !hits.empty();
    m_pressStart = p;
    m_dragging = false;
    m_clickEligible = false;
    m_pressButton.Reset();
    m_dragTarget.Reset();
    if (hits.empty()) return;
    // The press goes to the nearest button, the drag to the nearest scroll view, above the top hit.
    for (SceneObject* o = hits.front().object.Get(); o; o = o->Parent()) {
        // A disabled button or list is passed over and the climb goes on. A button inside a list
        // yields both targets, so movement decides between click and scroll.
        if (!m_pressButton)
            if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) m_pressButton = Handle<Button>(b);
        if (!m_dragTarget)
            if (auto* s = o->GetComponent<ScrollView>(); s && s->IsActiveAndEnabled())
                m_dragTarget = Handle<ScrollView>(s);
    }
    if (Button* b = m_pressButton.Get(); b && b->IsInteractableNow()) {
        m_clickEligible = true;
        b->SetPressed(true);
    }
}

void UiEventSystem::PressMove(Vec2 p) {
    // Straight-line distance, strictly greater: a move of (6, 8) is exactly 10 and not yet a drag.
    if (!m_dragging && m_dragTarget && (p - m_pressStart).Length() > kDragThreshold) {
        // Dragging a list cancels the button press the finger started on.
        m_dragging = true;
        // Not restored later in this press, so moving back to the start cannot bring the click
        // back.
        m_clickEligible = false;
        if (Button* b = m_pressButton.Get()) b->SetPressed(false);
        // Starts at the press point rather than p, so the travel before the threshold belongs to
        // the drag.
        m_dragTarget->BeginDrag(m_pressStart);
    }
    if (m_dragging) {
        if (ScrollView* s = m_dragTarget.Get()) s->Drag(p);
        return;
    }
    if (Button* b = m_pressButton.Get(); b && m_clickEligible)
        b->SetPressed(b->IsInteractableNow() && IsOverObject(p, b->GetObject()));
}

void UiEventSystem::PressUp(Vec2 p) {
    // Copied because the member is reset before the click at the end.
    Handle<Button> button = m_pressButton;
    bool click = false;
    if (m_dragging) {
        if (ScrollView* s = m_dragTarget.Get()) s->EndDrag(p);
    } else if (Button* b = button.Get()) {
        click = m_clickEligible && b->IsInteractableNow() && IsOverObject(p, b->GetObject());
    }
    if (Button* b = button.Get()) b->SetPressed(false);
    m_pressActive = false;
    m_dragging = false;
    m_clickEligible = false;
    m_pressButton.Reset();
    m_dragTarget.Reset();
    // Last, so a listener may change the interface (or press again) freely.
    if (click)
        if (Button* b = button.Get()) b->Click();
}

void UiEventSystem::CancelPress() {
    // Process has already stored the new frame's position, so the drag ends there.
    if (m_dragging)
        if (ScrollView* s = m_dragTarget.Get()) s->EndDrag(m_position);
    if (Button* b = m_pressButton.Get()) b->SetPressed(false);
    m_pressActive = false;
    m_dragging = false;
    m_clickEligible = false;
    m_pressButton.Reset();
    m_dragTarget.Reset();
}

} // namespace nudge
