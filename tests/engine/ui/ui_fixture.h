#pragma once
// A test engine with the interface systems and one 540 x 960 canvas, plus pointer helpers.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace nudge::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine = std::make_unique<Engine>();
        events = engine->AddSystem(std::make_unique<UiEventSystem>(*engine));
        ui = engine->AddSystem(std::make_unique<UiSystem>(*engine));
        canvas = UiFactory::CreateCanvas(*engine, "Canvas");
    }
    void TearDown() override {
        engine.reset();
        Time::Reset();
    }

    SceneObject& Root() { return canvas->GetObject(); }

    /// A flat image of the given rect (bottom-left corner and size in canvas pixels).
    Image* MakeImage(SceneObject& parent, const char* name, UiRect r) {
        Image* img = UiFactory::CreateImage(parent, name, r.Size(), Color{1, 1, 1, 1});
        RectTransform* rt = img->GetRectTransform();
        RectTransform* parentRt = parent.GetComponent<RectTransform>();
        UiRect p = parentRt ? parentRt->LayoutRect() : canvas->Rect();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x - p.x, r.y - p.y});
        return img;
    }

    void Down(Vec2 p) { events->Process({p, true, true, false}); }
    void Hold(Vec2 p) { events->Process({p, false, true, false}); }
    void Up(Vec2 p) { events->Process({p, false, false, true}); }
    void Idle(Vec2 p) { events->Process({p, false, false, false}); }
    /// One frame of 1/60 s (late updates run the scroll views and the layouts).
    void Frame() { engine->Frame(1.0 / 60.0); }

    std::unique_ptr<Engine> engine;
    UiEventSystem* events = nullptr;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace nudge::test
