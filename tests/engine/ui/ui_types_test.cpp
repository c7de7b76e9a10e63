// The interface components as content sees them: registered names, camelCase fields read from
// file values through the components' own setters, and the click list as a callback field.

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"

namespace nudge {
namespace {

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
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return false;
    const FieldInfo* f = info->FindField(field);
    if (!f) return false;
    return f->access->Read(info->fromObject(&component), value, ctx);
}

TEST(UiTypesTest, ComponentsAreRegisteredWithTheirFields) {
    RegisterUiTypes();
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"Canvas", {"sortingOrder", "referenceResolution"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Image", {"color", "raycastTarget", "sprite", "type", "fillMethod", "fillAmount", "fillClockwise",
                   "cornerRadius", "preserveAspect"}},
        {"Text", {"color", "raycastTarget", "text", "fontSize", "alignment", "bold", "richText", "wrap"}},
        {"Button", {"interactable", "onClick"}},
        {"ScrollView", {"content", "viewport", "movementType", "inertia", "decelerationRate",
                        "verticalNormalizedPosition"}},
        {"VerticalLayout", {"paddingTop", "spacing", "controlChildWidth", "fitHeight"}},
        {"RectMask", {}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeInfo* info = TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_EQ(info->category, TypeInfo::Category::Component) << type;
        for (const char* f : fields) EXPECT_NE(info->FindField(f), nullptr) << type << "." << f;
    }
    EXPECT_EQ(TypeRegistry::Find("Button")->FindField("onClick")->shape.kind, FieldKind::Callbacks);
    EXPECT_EQ(TypeRegistry::Find("Image")->Defaults()["fillAmount"], Json(1.0));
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
    EXPECT_TRUE(ReadField(*image, "Image", "fillAmount", 2.5, ctx));
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);  // clamped like in code
    EXPECT_TRUE(ReadField(*image, "Image", "sprite", "emoji:⭐", ctx));
    EXPECT_EQ(image->Sprite(), "emoji:⭐");
    EXPECT_TRUE(ReadField(*label, "Text", "alignment", "MiddleCenter", ctx));
    EXPECT_EQ(label->Alignment(), TextAlignment::MiddleCenter);
    EXPECT_TRUE(ReadField(*label, "Text", "text", "关卡 {0}", ctx));
    EXPECT_EQ(label->GetText(), "关卡 {0}");
    auto* rt = o->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(ReadField(*rt, "RectTransform", "anchorMin", Json::array({0.0, 1.0}), ctx));
    EXPECT_EQ(rt->AnchorMin(), (Vec2{0.0f, 1.0f}));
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
    ASSERT_TRUE(button->OnClick().AddPersistent(call));
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(o->ActiveSelf());
}

} // namespace
} // namespace nudge
