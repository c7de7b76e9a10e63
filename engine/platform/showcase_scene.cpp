/*
 * Fills the engine's current scene with fixed demo content: a camera, sprites, spline shapes, a
 * masked window, a textured line and, on request, a canvas of buttons and a level list. The entry
 * point creates the animator first, because the world builder registers its moving objects there
 * while creating them. The interface builder does not touch the animator and runs only when the
 * options ask for it. Positions and speeds come from constants and loop indices, with no random
 * source, so equal options lay out an equal scene. Overlapping drawables are layered by
 * hand-picked sorting numbers, so a new one has to fit between them.
 */
#include "engine/platform/showcase_scene.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/showcase_animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/spline_shape_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace nudge {

namespace {

// Returns the component so that callers can set what the parameters lack, such as cornerRadius,
// flipX or maskInteraction; its GetObject() leads back to the scene object for rotation or
// spinning.
SpriteRenderer* AddSprite(Engine& e, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                          Color color = Color{}, int order = 0, SceneObject* parent = nullptr) {
    SceneObject* o = e.CreateObject(name, parent);
    o->SetPosition({pos.x, pos.y, 0.0f});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    return s;
}

// A closed, smooth blob of n points around the origin.
void MakeBlob(Spline& spline, int n, float rx, float ry) {
    // Starts from an empty spline, so a shape can be rebuilt with another point count; n = 0
    // leaves it empty. Points run counter-clockwise from (rx, 0).
    spline.Clear();
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * float(i) / float(n);
        spline.InsertPointAt(i, {std::cos(a) * rx, std::sin(a) * ry});
    }
    // Tangents a third of the way to the neighbours, along the circle.
    float k = 4.0f / 3.0f * std::tan(kPi / (2.0f * float(n)));
    // The tangent is the ellipse's derivative at the point, scaled by k, so it aims at the next
    // point. For n = 12, k is 4/3 * tan(7.5 degrees), about 0.176; with rx 0.75 and ry 0.6, point
    // 0 at (0.75, 0) gets the right tangent (0, 0.105). Only right tangents are written; the left
    // ones are left to the Continuous mode, which is set first.
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * float(i) / float(n);
        spline.SetTangentMode(i, TangentMode::Continuous);
        spline.SetRightTangent(i, {-std::sin(a) * rx * k, std::cos(a) * ry * k});
    }
}

// Needs a non-null anim, since the jelly, spinners and rope are registered without a check. The
// two benchmark loops at the end add nothing when their counts are zero or negative.
void BuildWorld(Engine& e, ShowcaseAnimator* anim, const ShowcaseOptions& opt) {
    SceneObject* camObj = e.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition({0.0f, 0.0f, -10.0f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    cam->backgroundColor = Color::FromRgba8(142, 214, 245);
    SceneObject* vcamObj = e.CreateObject("CM vcam");
    // Same size as the main camera above; change both together to keep the framing equal.
    vcamObj->AddComponent<VirtualCamera>()->orthographicSize = 5.0f;

    // Sky decoration and the title.
    AddSprite(e, "Cloud A", "art/cloud.svg", {-1.6f, 2.5f}, {1.8f, 0.9f}, Color{}, -10);
    AddSprite(e, "Cloud B", "art/cloud.svg", {1.5f, 2.2f}, {1.6f, 0.8f}, Color{1, 1, 1, 0.9f}, -10);
    AddSprite(e, "Sun", "emoji:☀️", {2.1f, 2.75f}, {1.0f, 1.0f}, Color{}, -11);
    SceneObject* title = e.CreateObject("Title");
    title->SetPosition({0.0f, 3.45f, 0.0f});
    auto* tm = title->AddComponent<TextMesh>();
    tm->text = "关卡 1";
    tm->fontSize = 0.9f;
    tm->bold = true;
    tm->color = Color::FromRgba8(255, 255, 255);
    tm->outlineWidth = 0.06f;
    tm->outlineColor = Color::FromRgba8(40, 70, 120);
    tm->sortingOrder = 20;

    // Ground: a static spline hill.
    SceneObject* hill = e.CreateObject("Hill");
    auto* hs = hill->AddComponent<SplineShapeRenderer>();
    hs->fillColor = Color::FromRgba8(108, 194, 74);
    hs->outlineColor = Color::FromRgba8(58, 122, 40);
    hs->outlineWidth = 0.1f;
    hs->sortingLayer = -1;
    // Listed counter-clockwise from the bottom left corner, so the surface is crossed from right
    // to left.
    const Vec2 hillPts[] = {{-3.4f, -5.6f}, {3.4f, -5.6f},  {3.4f, -2.5f}, {1.6f, -2.05f},
                            {0.0f, -2.45f}, {-1.8f, -2.0f}, {-3.4f, -2.6f}};
    for (int i = 0; i < 7; ++i) hs->spline.InsertPointAt(i, hillPts[i]);
    // Only the three inner surface points (indices 3 to 5) are smoothed; the corners keep their
    // default tangents. The right tangent leads to the next point, which lies to the left here,
    // hence the negative x.
    for (int i = 3; i < 6; ++i) {
        hs->spline.SetTangentMode(i, TangentMode::Continuous);
        hs->spline.SetRightTangent(i, {-0.6f, 0.0f});
    }

    // A wobbling jelly blob.
    SceneObject* blob = e.CreateObject("Jelly");
    blob->SetPosition({1.3f, -0.85f, 0.0f});
    auto* js = blob->AddComponent<SplineShapeRenderer>();
    js->fillColor = Color::FromRgba8(255, 120, 170);
    js->outlineColor = Color::FromRgba8(170, 40, 95);
    js->outlineWidth = 0.07f;
    MakeBlob(js->spline, 12, 0.75f, 0.6f);
    // A wobble entry holds the rest points of its shape, so the outline has to be complete before
    // the shape is registered.
    anim->AddWobble(js, 0.06f, 3.0f);
    // The eyes are a separate root object, not a child of the jelly: moving the jelly means
    // changing this position too.
    AddSprite(e, "Jelly Eyes", "emoji:👀", {1.3f, -0.75f}, {0.55f, 0.55f}, Color{}, 1);

    // A row of flat shapes.
    const float y = 1.4f;
    AddSprite(e, "Circle", "shape:circle", {-2.2f, y}, {0.8f, 0.8f}, Color::FromRgba8(235, 87, 87));
    SpriteRenderer* rb =
        AddSprite(e, "Rounded Box", "shape:roundedBox", {-1.1f, y}, {0.85f, 0.85f}, Color::FromRgba8(47, 128, 237));
    rb->cornerRadius = 0.2f;
    SpriteRenderer* cap =
        AddSprite(e, "Capsule", "shape:capsule", {0.0f, y}, {1.0f, 0.5f}, Color::FromRgba8(155, 81, 224));
    cap->GetObject().SetLocalRotation(20.0f);
    AddSprite(e, "Triangle", "shape:triangle", {1.1f, y}, {0.85f, 0.8f}, Color::FromRgba8(242, 153, 74));
    SpriteRenderer* star = AddSprite(e, "Star", "shape:polygon", {2.2f, y}, {1, 1}, Color::FromRgba8(255, 214, 0));
    // Ten corners, 36 degrees apart, alternate between radius 0.45 (even i) and 0.2 (odd i), which
    // gives five tips. The start at 90 degrees puts corner 0 at (0, 0.45), straight up; corner 1
    // follows at 126 degrees, about (-0.12, 0.16).
    for (int i = 0; i < 10; ++i) {
        float a = kPi * 0.5f + 2.0f * kPi * float(i) / 10.0f, r = i % 2 ? 0.2f : 0.45f;
        star->polygon.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    anim->AddSpinner(&star->GetObject(), 30.0f);

    // Emoji props.
    AddSprite(e, "Ball", "emoji:🏀", {-2.1f, -1.0f}, {0.9f, 0.9f}, Color{}, 2);
    SpriteRenderer* frog = AddSprite(e, "Frog", "emoji:🐸", {-0.35f, -1.15f}, {0.8f, 0.8f}, Color{}, 2);
    frog->flipX = true;
    AddSprite(e, "Balloon", "emoji:🎈", {2.2f, 0.1f}, {0.8f, 0.8f}, Color{}, 2);
    SpriteRenderer* spin = AddSprite(e, "Spinning Star", "emoji:⭐", {0.1f, 2.35f}, {0.8f, 0.8f}, Color{}, 3);
    // The sign gives the direction: this star turns against the polygon star above, one turn in 8
    // seconds instead of 12.
    anim->AddSpinner(&spin->GetObject(), -45.0f);

    // A masked sprite: a flower patch seen only through a round window with a frame.
    SceneObject* maskObj = e.CreateObject("Window Mask");
    // Mask, glass and frame share the centre (-1.4, 0.1) and must move together; the frame radius
    // 0.65 is half of the 1.3 diameter. Sorting orders 4, 5 and 6 put the glass behind the flower
    // and the frame in front of it.
    maskObj->SetPosition({-1.4f, 0.1f, 0.0f});
    auto* mask = maskObj->AddComponent<SpriteMask>();
    mask->sprite = "shape:circle";
    mask->size = {1.3f, 1.3f};
    AddSprite(e, "Window Glass", "shape:circle", {-1.4f, 0.1f}, {1.3f, 1.3f}, Color::FromRgba8(255, 250, 225), 4);
    // Larger than the window and off its centre: it reaches right to x = -0.3 while the window
    // ends at -0.75, so the mask visibly cuts it.
    SpriteRenderer* inside = AddSprite(e, "Masked Flower", "emoji:🌻", {-1.05f, -0.2f}, {1.5f, 1.5f}, Color{}, 5);
    inside->maskInteraction = MaskInteraction::VisibleInsideMask;
    SceneObject* frame = e.CreateObject("Window Frame");
    auto* fl = frame->AddComponent<LineRenderer>();
    fl->loop = true;
    fl->width = 0.08f;
    fl->color = Color::FromRgba8(120, 72, 32);
    fl->sortingOrder = 6;
    // The loop flag joins the last point, at 352.5 degrees, to the first, so the start is not
    // repeated. The frame object itself is never positioned, which is why the centre is added to
    // every point.
    for (int i = 0; i < 48; ++i) {
        float a = 2.0f * kPi * float(i) / 48.0f;
        fl->positions.push_back({-1.4f + std::cos(a) * 0.65f, 0.1f + std::sin(a) * 0.65f, 0.0f});
    }

    // A scrolling textured line (a conveyor rope).
    SceneObject* rope = e.CreateObject("Conveyor");
    auto* lr = rope->AddComponent<LineRenderer>();
    lr->width = 0.32f;
    lr->material.texture = "art/stripes.svg";
    lr->sortingOrder = 1;
    // The inclusive bound gives 17 points for 16 equal segments, from x = -2.6 to 2.6. The cosine
    // makes the rope sag: y is -1.85 in the middle and about -1.65 at the ends.
    for (int i = 0; i <= 16; ++i) {
        float x = -2.6f + 5.2f * float(i) / 16.0f;
        lr->positions.push_back({x, -1.65f - 0.2f * std::cos(x * 0.6f), 0.0f});
    }
    anim->AddScroller(lr, 0.8f);

    // Load for benchmarks: more sprites and spline shapes spread over the picture.
    const char* emoji[] = {"emoji:🏀", "emoji:⭐", "emoji:🐸", "emoji:🎈", "emoji:🌸", "emoji:🍎"};
    // Keeping only the fraction of i times a constant scatters the sprites without a random
    // generator, so each run gets the same picture. Sprite 0 lands at (-2.5, -4.5) and sprite 1 at
    // about (0.59, -0.77); x stays within 2.5 and y within 4.5 of the centre.
    for (int i = 0; i < opt.extraSprites; ++i) {
        float fx = std::fmod(float(i) * 0.618034f, 1.0f), fy = std::fmod(float(i) * 0.414214f, 1.0f);
        SpriteRenderer* s = AddSprite(e, "Extra Sprite", emoji[i % 6], {-2.5f + fx * 5.0f, -4.5f + fy * 9.0f},
                                      {0.45f, 0.45f}, Color{}, 10);
        // Speeds cycle through -60 to 60 degrees per second in steps of 20. When i % 7 is 3 the
        // speed is 0, yet the sprite is still registered and so still counts as animation load.
        anim->AddSpinner(&s->GetObject(), float((i % 7) - 3) * 20.0f);
    }
    for (int i = 0; i < opt.extraSplines; ++i) {
        SceneObject* o = e.CreateObject("Extra Jelly");
        // Three per row, with rows 2.2 apart going up: i = 4 is column 1 of row 1, at (0, -1.3).
        // The integer division has to happen before the cast to float.
        o->SetPosition({-2.0f + float(i % 3) * 2.0f, -3.5f + float(i / 3) * 2.2f, 0.0f});
        auto* sr = o->AddComponent<SplineShapeRenderer>();
        sr->fillColor = Color::FromRgba8(120, 200, 255, 220);
        MakeBlob(sr->spline, opt.extraSplinePoints, 0.7f, 0.55f);
        sr->sortingOrder = 8;
        anim->AddWobble(sr, 0.03f, 2.0f);
    }
}

// Coins and level rows are filled with sample values, and no click handler is attached here.
void BuildInterface(Engine& e, const ShowcaseOptions& opt) {
    Canvas* canvas = UiFactory::CreateCanvas(e, "Showcase Canvas", 10);
    SceneObject& root = canvas->GetObject();

    // Top bar: a settings button and a coin counter.
    Button* settings =
        UiFactory::CreateButton(root, "Settings Button", {84, 84}, "", {}, Color::FromRgba8(255, 255, 255));
    settings->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({-200, 410});
    Image* gear = UiFactory::CreateImage(settings->GetObject(), "Icon", {56, 56}, Color{}, "emoji:⚙️");
    (void)gear;
    Image* pill = UiFactory::CreateImage(root, "Coins", {170, 64}, Color::FromRgba8(0, 0, 0, 90));
    // Half of the height of 64, which turns the short sides into half circles; the play button
    // does the same with 42 for 84.
    pill->SetCornerRadius(32);
    pill->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({170, 410});
    // Icon and count are children of the pill, so their offsets are relative to it and they follow
    // when it moves.
    UiFactory::CreateImage(pill->GetObject(), "Coin", {44, 44}, Color{}, "emoji:🪙")
        ->GetObject()
        .GetComponent<RectTransform>()
        ->SetAnchoredPosition({-52, 0});
    Text* coins = UiFactory::CreateText(pill->GetObject(), "Count", {100, 56}, "120", 34, Color{1, 1, 1, 1});
    coins->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({22, 0});

    // The play button.
    Button* play = UiFactory::CreateButton(root, "Play Button", {260, 84}, "开始", {}, Color::FromRgba8(255, 196, 0));
    play->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -285});
    // The background image and the child named "Label" come from the factory. The checks let the
    // button keep its default look if either is not found.
    if (Image* img = play->GetObject().GetComponent<Image>()) img->SetCornerRadius(42);
    if (SceneObject* label = play->GetObject().FindChild("Label"))
        if (Text* t = label->GetComponent<Text>()) {
            t->SetFontSize(44);
            t->SetBold(true);
            t->SetColor(Color::FromRgba8(110, 60, 0));
        }

    // A scroll list of levels.
    UiScrollParts list = UiFactory::CreateScrollView(root, "Level List", {480, 136}, 10);
    list.scrollView->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -402});
    Image* back = list.scrollView->GetObject().AddComponent<Image>();
    back->SetColor(Color::FromRgba8(255, 255, 255, 200));
    back->SetCornerRadius(24);
    // Eight rows of 56 make at least 448 in height against a view of 136, so there is something to
    // scroll. Rows get no position here; that is left to the content object. The first one is
    // tinted green to stand out.
    for (int i = 0; i < 8; ++i) {
        Image* row = UiFactory::CreateImage(list.content->GetObject(), "Row", {440, 56},
                                            i == 0 ? Color::FromRgba8(120, 200, 90) : Color::FromRgba8(230, 236, 245));
        row->SetCornerRadius(14);
        Text* t = UiFactory::CreateText(row->GetObject(), "Row Label", {400, 50}, "关卡 " + std::to_string(i + 1), 30,
                                        Color::FromRgba8(50, 60, 80));
        (void)t;
    }

    // Load for benchmarks: a grid of small labelled buttons.
    for (int i = 0; i < opt.extraUiElements; i += 2) {
        Button* b = UiFactory::CreateButton(root, "Extra Button", {80, 40}, std::to_string(i / 2 + 1), {},
                                            Color::FromRgba8(255, 255, 255, 220));
        // Six columns 90 apart, rows going down by 50. For i = 14 the button index is 7, so column
        // 1 of row 1, at (-135, 250).
        b->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition(
            {-225.0f + float((i / 2) % 6) * 90.0f, 300.0f - float((i / 2) / 6) * 50.0f});
    }
}

} // namespace

void BuildShowcaseScene(Engine& engine, const ShowcaseOptions& options) {
    SceneObject* director = engine.CreateObject("Showcase");
    auto* anim = director->AddComponent<ShowcaseAnimator>();
    BuildWorld(engine, anim, options);
    if (options.withUi) BuildInterface(engine, options);
    // Runs after all registrations, so the scene already shows its state for time 0 before the
    // first update.
    anim->Apply(0.0);
}

} // namespace nudge
