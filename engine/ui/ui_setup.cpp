/*
 * Connects the interface to an engine: finds or adds the two UI systems, gives the event system a
 * pointer source that converts input's points to canvas space, and registers an overlay whose two
 * callbacks reach the same UiSystem. The stored callbacks hold plain pointers to the input and UI
 * systems, so both must live as long as the callbacks can run.
 */
#include "engine/ui/ui_setup.h"

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/render_ui_painter.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_system.h"

namespace nudge {

UiEventSystem* UiSetup::Events(const Engine& engine) { return engine.GetSystem<UiEventSystem>(); }

void UiSetup::Install(Engine& engine, RenderSystem* render, InputSystem* input) {
    UiEventSystem* events = engine.GetSystem<UiEventSystem>();
    if (!events) events = engine.AddSystem(std::make_unique<UiEventSystem>(engine));
    UiSystem* ui = engine.GetSystem<UiSystem>();
    if (!ui) ui = engine.AddSystem(std::make_unique<UiSystem>(engine));

    if (input) {
        // Input reports logical pixels with y down; the canvas counts y up from the bottom.
        events->SetPointerSource([input] {
            UiPointerEvent e;
            e.position = UiEventSystem::ScreenToCanvas(input->PointerPosition());
            e.down = input->PointerDown();
            e.held = input->PointerHeld();
            e.up = input->PointerUp();
            return e;
        });
        // Objects without a RectTransform or a root canvas have no screen point; the others answer
        // with the centre of their rectangle.
        input->SetScreenPointOfObject([](const SceneObject& o) -> std::optional<Vec2> {
            auto* rt = o.GetComponent<RectTransform>();
            if (!rt || !rt->RootCanvas()) return std::nullopt;
            return UiEventSystem::CanvasToScreen(rt->CanvasRect().Center());
        });
    }
    if (render && ui->OverlayId() == 0) {
        ui->SetOverlayId(render->AddOverlay(
            kOverlayOrder,
            [ui](RenderDevice& device) {
                // Each callback builds its own painter, so what PrepareFrame found for Draw
                // travels in the UiSystem, not in the painter.
                RenderUiPainter painter(device);
                ui->Draw(painter);
            },
            [ui](RenderDevice& device) {
                RenderUiPainter painter(device);
                ui->PrepareFrame(painter);
            }));
    }
}

} // namespace nudge
