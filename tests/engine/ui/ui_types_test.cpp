// The interface components as content sees them: registered names, camelCase fields read from
// file values through the components' own setters, and the click list as a callback field.

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"

namespace nudge {
namespace {

// Stands in for the loader's context: messages are collected in errors instead of failing the
// test, and a reference request succeeds with an empty id. Errors pile up over successive reads
// that share one instance.
class NoRefs : public ReadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& message) override { errors.push_back(message); }
    bool ResolveRef(const Json&, const RefFilter&, ObjectId& out) override {
        out = {};
        return true;
    }
};

// Reads one field of a live component from a file value.
template <typename T>
bool ReadField(T& component, const char* type, const char* field, const Json& value, NoRefs& ctx) {
    // A missing type or field returns false without adding a message to ctx, while a refused value
    // is expected to leave one. That is how a misspelt name in a test can be told from a value the
    // component turned down.
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return false;
    const FieldInfo* f = info->FindField(field);
    if (!f) return false;
    // The result is the reader's own verdict on the value. The name in type has to belong to the
    // class T, because nothing here compares the two.
    return f->access->Read(info->fromObject(&component), value, ctx);
}

TEST(UiTypesTest, FileValuesGoThroughTheSetters) {
    RegisterUiTypes();
    Engine engine;
    SceneObject* o = engine.CreateObject("Bar");
    auto* image = o->AddComponent<Image>();
    auto* label = engine.CreateObject("Label")->AddComponent<Text>();
    NoRefs ctx;
    EXPECT_TRUE(ReadField(*image, "Image", "fillMethod", "Radial360", ctx));
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Radial360);
    // An out-of-range number is not a read error: 2.5 is accepted and then stored as 1.0.
    EXPECT_TRUE(ReadField(*image, "Image", "fillAmount", 2.5, ctx));
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f); // clamped like in code
    EXPECT_TRUE(ReadField(*image, "Image", "sprite", "emoji:⭐", ctx));
    EXPECT_EQ(image->Sprite(), "emoji:⭐");
    EXPECT_TRUE(ReadField(*label, "Text", "alignment", "MiddleCenter", ctx));
    EXPECT_EQ(label->Alignment(), TextAlignment::MiddleCenter);
    EXPECT_TRUE(ReadField(*label, "Text", "text", "关卡 {0}", ctx));
    EXPECT_EQ(label->GetText(), "关卡 {0}");
    // The test added an Image and nothing else, so a non-null result shows that the object gets
    // its RectTransform without asking for one.
    auto* rt = o->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // The array is read as x, then y. The two values differ, so swapped axes would show up here.
    EXPECT_TRUE(ReadField(*rt, "RectTransform", "anchorMin", Json::array({0.0, 1.0}), ctx));
    EXPECT_EQ(rt->AnchorMin(), (Vec2{0.0f, 1.0f}));
    // An unknown enum name is refused: the read returns false and a message reaches the context.
    // The earlier reads are expected to succeed, so this one accounts for the non-empty list.
    EXPECT_FALSE(ReadField(*image, "Image", "fillMethod", "Sideways", ctx));
    EXPECT_FALSE(ctx.errors.empty());
}

TEST(UiTypesTest, ClickListFromContentAndCodeBothRun) {
    RegisterUiTypes();
    Engine engine;
    SceneObject* o = engine.CreateObject("Play");
    auto* button = o->AddComponent<Button>();
    // A persistent target set as content would: deactivate the button's own object.
    PersistentCall call;
    call.target = Handle<SceneObject>(o);
    call.component = "SceneObject";
    call.operation = "SetActive";
    call.arg = ArgValue::Bool(false);
    // The component and operation are given as strings, so acceptance is asserted before the
    // click; otherwise a rejected call would look like a click that did nothing.
    ASSERT_TRUE(button->OnClick().AddPersistent(call));
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    // Click runs the list directly, with no event system or pointer involved. The persistent call
    // deactivates the button's own object during the click, and the code listener must still get
    // its one call whichever of the two runs first.
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(o->ActiveSelf());
}

// A screen written as a content file: a button whose click list hides a panel, a label, a list.
constexpr const char* kScreen = R"({
  "kind": "template", "version": 1,
  "root": {"id": 1, "name": "Screen", "layer": 5, "components": [
      {"type": "Canvas", "fields": {"sortingOrder": 3}}, {"type": "RectTransform"}],
    "children": [
      {"id": 2, "name": "Panel", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0, 0, 0, 0.5], "raycastTarget": false}}]},
      {"id": 3, "name": "Close", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 200], "sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"color": [1, 0, 0, 1], "cornerRadius": 12}},
        {"type": "Button", "fields": {"onClick": [
          {"target": 2, "component": "SceneObject", "operation": "SetActive", "arg": false}]}}],
       "children": [
        {"id": 4, "name": "Label", "layer": 5, "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "关卡 <color=green>{0}</color>", "fontSize": 40,
                                     "alignment": "MiddleCenter", "raycastTarget": false}}]}]}]}
})";

TEST(UiTypesTest, ScreenFromAContentFileWorksLikeOneBuiltInCode) {
    RegisterUiTypes();
    LoadResult r = ContentLoader::LoadText(kScreen, "screen.json");
    // Every load error becomes its own failure before the assertion below ends the test, so a
    // broken screen text shows its whole list of problems at once.
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.Ok());
    Engine engine;
    UiEventSystem* events = engine.AddSystem(std::make_unique<UiEventSystem>(engine));
    SceneObject* screen = Instantiate(*r.content);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(screen->GetComponent<Canvas>()->SortingOrder(), 3);
    SceneObject* panel = screen->FindChild("Panel");
    SceneObject* close = screen->FindChild("Close");
    ASSERT_TRUE(panel && close);
    // The file gives no anchors for the button, so it sits around the canvas middle (270, 480).
    // The offset (0, 200) moves its centre to (270, 680), and taking off half of 200 by 100 gives
    // the corner (170, 630).
    EXPECT_EQ(close->GetComponent<RectTransform>()->LayoutRect(), (UiRect{170, 630, 200, 100}));
    EXPECT_EQ(close->FindChild("Label")->GetComponent<Text>()->Alignment(), TextAlignment::MiddleCenter);

    // The label and the panel are not raycast targets: the top hit is the button's image.
    auto hits = events->RaycastAll({270, 680});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object.Get(), close);
    // The layer written in the file travels through the created object into the hit.
    EXPECT_EQ(hits[0].layer, 5);
    // The click needs both calls: this one carries the press and the next one the release at the
    // same point, which is the centre of the button.
    events->Process({{270, 680}, true, true, false});
    events->Process({{270, 680}, false, false, true});
    // The click list names its target by the file id 2. The panel can only go inactive if
    // instantiation turned that id into the object it created for it.
    EXPECT_FALSE(panel->ActiveSelf());
}

} // namespace
} // namespace nudge
