// Registry descriptions: names, kinds, defaults, inheritance, operations and callback lists.

#include <gtest/gtest.h>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "tests/engine/content/test_types.h"

namespace nudge::test {
namespace {

// Checks what the type registry reports about the test types, mostly without creating any objects.
// Registration runs before each test, and the tests then look types up by name and read their
// fields, defaults and operations. Content files and the call log play no part, so the plain test
// base is enough. One lookup goes the other way, from a live component back to its description,
// and needs an engine.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(RegistryTest, FieldKindsAreDeducedAndDefaultsComeFromTheConstructor) {
    const TypeInfo* t = TypeRegistry::Find("Everything");
    ASSERT_NE(t, nullptr);
    // One expected field: its name, its kind and the text that Describe gives for it.
    struct Row {
        const char* field;
        FieldKind kind;
        const char* text;
    };
    const Row rows[] = {
        {"b", FieldKind::Bool, "bool"},
        {"i", FieldKind::Int, "int"},
        {"f", FieldKind::Float, "float"},
        {"s", FieldKind::String, "string"},
        {"v2", FieldKind::Vec2, "2D vector"},
        {"v3", FieldKind::Vec3, "3D vector"},
        {"color", FieldKind::Color, "colour"},
        {"mood", FieldKind::Enum, "enum Mood"},
        {"layer", FieldKind::Layer, "layer"},
        {"mask", FieldKind::LayerMask, "layer mask"},
        {"obj", FieldKind::ObjectRef, "reference to a scene object"},
        {"door", FieldKind::ComponentRef, "reference to Door"},
        {"anyComponent", FieldKind::ComponentRef, "reference to a component"},
        {"sprite", FieldKind::Asset, "sprite path"},
        {"piece", FieldKind::Asset, "object template path"},
        {"table", FieldKind::Asset, "data asset NumberTable"},
        {"doors", FieldKind::List, "list of reference to Door"},
        {"steps", FieldKind::List, "list of record DelayedStep"},
        {"single", FieldKind::Record, "record DelayedStep"},
        {"onGo", FieldKind::Callbacks, "callback list"},
        {"speed", FieldKind::Float, "float"},
    };
    // The field name is streamed into each check, because otherwise a failure in the loop would
    // not tell which row it came from.
    for (const Row& r : rows) {
        const FieldInfo* f = t->FindField(r.field);
        ASSERT_NE(f, nullptr) << r.field;
        EXPECT_EQ(f->shape.kind, r.kind) << r.field;
        EXPECT_EQ(f->shape.Describe(), r.text) << r.field;
    }
    // Defaults are kept in the JSON form used by content files: an enum by name, a vector as an
    // array, an unset reference as null.
    const Json& d = t->Defaults();
    EXPECT_EQ(d["i"], 7);
    EXPECT_EQ(d["s"], "hello");
    EXPECT_EQ(d["mood"], "Happy");
    EXPECT_EQ(d["v3"], Json::array({1.0, 2.0, 3.0}));
    // All 32 bits are set, so the default mask takes in every layer.
    EXPECT_EQ(d["mask"], 0xffffffffu);
    EXPECT_TRUE(d["obj"].is_null());
    EXPECT_EQ(d["speed"], 1.0);
    // The dynamic argument kind tells which invoked value a call may receive: a float for onValue,
    // nothing for onEvent.
    EXPECT_EQ(t->FindField("onValue")->shape.dynamicArg, ArgKind::Float);
    EXPECT_EQ(t->FindField("onEvent")->shape.dynamicArg, ArgKind::None);
}

TEST_F(RegistryTest, InheritedTypesCarryBaseFieldsAndOperations) {
    const TypeInfo* door = TypeRegistry::Find("Door");
    const TypeInfo* sliding = TypeRegistry::Find("SlidingDoor");
    ASSERT_TRUE(door && sliding);
    // The relation goes one way: a sliding door is a door, but a door is not a sliding door.
    EXPECT_TRUE(sliding->IsA(*door));
    EXPECT_FALSE(door->IsA(*sliding));
    EXPECT_NE(sliding->FindField("label"), nullptr);
    EXPECT_NE(sliding->FindField("slide"), nullptr);
    // Operations are found through the derived type as well, which lets a call name SlidingDoor
    // and still use what Door offers.
    ASSERT_NE(sliding->FindOperation("OpenBy"), nullptr);
    EXPECT_EQ(sliding->FindOperation("OpenBy")->arg, ArgKind::Float);
    EXPECT_EQ(door->FindOperation("Point")->arg, ArgKind::Object);
    EXPECT_EQ(door->FindOperation("PointDoor")->arg, ArgKind::Component);
    // A component argument also records which type it accepts, here Door itself.
    EXPECT_EQ(door->FindOperation("PointDoor")->argType, door);
    EXPECT_NE(door->FindOperation("SetEnabled"), nullptr);
    // The scene object has an entry of its own, so callbacks can address the object as well as its
    // components.
    EXPECT_NE(TypeRegistry::Find("SceneObject")->FindOperation("SetActive"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);

    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    auto* s = o->AddComponent<SlidingDoor>();
    // The handle is typed as the derived class, and the lookup must return the very description
    // that Find gives for that name.
    EXPECT_EQ(TypeRegistry::TypeOfComponent(*s), sliding);
}

} // namespace
} // namespace nudge::test
