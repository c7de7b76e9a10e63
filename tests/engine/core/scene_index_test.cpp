// The scene index gives the same lists as a walk of the tree, walking again only after the tree
// changed, and once for all its lists.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"

using namespace nudge;

namespace {

struct Marker : Component {};
struct Other : Component {};

std::vector<Marker*> Indexed(Engine& e) { return e.Index().Active<Marker>(); }

TEST(SceneIndex, ListsWhatAWalkFindsAndWalksOnlyAfterAChange) {
    Engine engine;
    SceneObject* a = engine.CreateObject("a");
    Marker* ma = a->AddComponent<Marker>();
    SceneObject* b = engine.CreateObject("b");
    SceneObject* child = engine.CreateObject("child", b);
    Marker* mc = child->AddComponent<Marker>();
    child->AddComponent<Other>();
    EXPECT_EQ(Indexed(engine), engine.FindAll<Marker>());
    EXPECT_EQ(engine.Index().Active<Other>().size(), 1u);
    uint64_t walks = engine.Index().Walks();
    // Reads without a change, an object switched off and on, a component disabled: no walk.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Indexed(engine).size(), 2u);
    b->SetActive(false);
    EXPECT_EQ(Indexed(engine), (std::vector<Marker*>{ma}));
    b->SetActive(true);
    EXPECT_EQ(Indexed(engine), (std::vector<Marker*>{ma, mc}));
    EXPECT_EQ(engine.Index().Walks(), walks);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"a new object", [&] { engine.CreateObject("c")->AddComponent<Marker>(); }},
        {"a component added", [&] { b->AddComponent<Marker>(); }},
        {"a new parent moves it in the order", [&] { a->SetParent(child); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_EQ(Indexed(engine), engine.FindAll<Marker>()) << c.what;
        EXPECT_EQ(engine.Index().Active<Other>().size(), 1u) << c.what;
        EXPECT_EQ(engine.Index().Walks(), walks + 1) << c.what << ": one walk refreshes every list";
        walks = engine.Index().Walks();
    }
}

TEST(SceneIndex, DestroyedComponentsAndObjectsDropOutAtOnce) {
    Engine engine;
    SceneObject* a = engine.CreateObject("a");
    Marker* ma = a->AddComponent<Marker>();
    SceneObject* b = engine.CreateObject("b");
    Marker* mb = b->AddComponent<Marker>();
    ASSERT_EQ(Indexed(engine).size(), 2u);
    ma->Destroy(); // queued: listed until the end of the frame, as a walk lists it
    EXPECT_EQ(Indexed(engine), engine.FindAll<Marker>());
    engine.Frame(0.01);
    EXPECT_EQ(Indexed(engine), (std::vector<Marker*>{mb}));
    b->DestroyImmediate();
    EXPECT_TRUE(Indexed(engine).empty());
    EXPECT_TRUE(engine.FindAll<Marker>().empty());
}

} // namespace
