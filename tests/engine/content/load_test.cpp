// Loading a template with every field kind and reference kind, then instantiating it.

#include "tests/engine/content/content_fixture.h"

namespace nudge::test {
namespace {

// Follows content from file or text through Load or LoadText to Instantiate and then inspects the
// live objects. Most of the tests share everything.json, which nests the piece template twice, so
// references can be checked within one file, into a nested template and between separate copies.
// Lookups by path supply the expected objects, and handles are compared with them by address.
// Tests of calls read the shared log, which is cleared first wherever instantiating has already
// written to it.
class LoadTest : public ContentTest {};

TEST_F(LoadTest, EveryFieldKindLoadsIntoTheLiveComponents) {
    auto t = Load("templates/everything.json");
    ASSERT_TRUE(t);
    SceneObject* root = Instantiate(*t);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Level");
    EXPECT_EQ(root->Tag(), "Finish");
    EXPECT_EQ(root->Layer(), 7);
    EXPECT_EQ(root->LocalPosition(), (Vec3{10, 0, 0}));
    EXPECT_FLOAT_EQ(root->LocalRotation(), 90.0f);
    EXPECT_EQ(root->LocalScale(), (Vec3{2, 2, 1}));

    auto* e = root->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    SceneObject* exit = root->FindChild("Exit");
    SceneObject* sliding = root->FindChild("Sliding");
    ASSERT_TRUE(exit && sliding);
    EXPECT_FALSE(e->b);
    EXPECT_EQ(e->i, -3);
    EXPECT_FLOAT_EQ(e->f, 2.25f);
    EXPECT_EQ(e->s, "hi");
    EXPECT_EQ(e->v2, (Vec2{3, 4}));
    EXPECT_EQ(e->v3, (Vec3{5, 6, 7}));
    EXPECT_FLOAT_EQ(e->color.r, 1.0f);
    // The green channel is stored as a byte value: 128 / 255 is about 0.502, hence the tolerance
    // instead of an exact one half.
    EXPECT_NEAR(e->color.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(e->color.b, 0.0f);
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_EQ(e->layer.value, 5);
    // Layers 0 and 7 give bits 1 + 128 = 129.
    EXPECT_EQ(e->mask.bits, (1u << 0) | (1u << 7));
    EXPECT_EQ(e->obj.Get(), exit);
    // A transform reference resolves to the scene object itself, so it is compared with an object,
    // not a component.
    EXPECT_EQ(e->transformRef.Get(), sliding);
    EXPECT_EQ(e->door.Get(), exit->GetComponent<Door>());
    // The field accepts any component; what it holds is the actual SlidingDoor on the object.
    EXPECT_EQ(e->anyComponent.Get(), sliding->GetComponent<SlidingDoor>());
    EXPECT_EQ(e->sprite.Path(), "sprites/box.png");
    EXPECT_EQ(e->clip.Path(), "sounds/pop.wav");
    ASSERT_TRUE(e->piece);
    EXPECT_EQ(e->piece.Get()->RootName(), "Piece");
    ASSERT_TRUE(e->table);
    EXPECT_EQ(e->table->numbers, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(e->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e->strings, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(e->objs.size(), 3u);
    EXPECT_EQ(e->objs[0].Get(), exit);
    // An empty entry keeps its place in the list. Dropping it would shift the knob from index 2 to
    // 1 and change the size.
    EXPECT_TRUE(e->objs[1].IsNone());
    // A reference may reach into a nested template, here to the knob of the first piece.
    EXPECT_EQ(e->objs[2].Get(), root->FindChild("PieceA/Knob"));
    ASSERT_EQ(e->doors.size(), 2u);
    // A list of Door handles also takes the derived SlidingDoor.
    EXPECT_EQ(e->doors[1].Get(), sliding->GetComponent<SlidingDoor>());
    EXPECT_EQ(e->moods, (std::vector<Mood>{Mood::Calm, Mood::Angry}));
    ASSERT_EQ(e->steps.size(), 1u);
    EXPECT_EQ(e->steps[0].name, "first");
    EXPECT_FLOAT_EQ(e->steps[0].delay, 1.0f);
    EXPECT_EQ(e->steps[0].who.Get(), exit);
    EXPECT_EQ(e->single.name, "one");
    EXPECT_FLOAT_EQ(e->single.delay, 0.5f); // default of the record
    EXPECT_FLOAT_EQ(e->Speed(), 10.0f);     // loaded through the clamping setter
    // The component is switched off while its object can stay active; the two states are separate.
    EXPECT_FALSE(sliding->GetComponent<SlidingDoor>()->Enabled());
    EXPECT_FLOAT_EQ(sliding->GetComponent<SlidingDoor>()->slide, 3.0f);
}

TEST_F(LoadTest, NestedTemplatesKeepTheirReferencesInsideEachCopy) {
    auto t = Load("templates/everything.json");
    ASSERT_TRUE(t);
    // Two instances of one template, each with two pieces, give four knobs that must not be mixed
    // up.
    SceneObject* first = Instantiate(*t);
    SceneObject* second = Instantiate(*t);
    ASSERT_TRUE(first && second);
    for (SceneObject* root : {first, second}) {
        SceneObject* a = root->FindChild("PieceA");
        SceneObject* b = root->FindChild("PieceB");
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->LocalPosition(), (Vec3{1, 2, 0}));
        auto* ea = a->GetComponent<Everything>();
        auto* eb = b->GetComponent<Everything>();
        EXPECT_EQ(ea->obj.Get(), a->FindChild("Knob"));
        EXPECT_EQ(eb->obj.Get(), b->FindChild("Knob"));
        EXPECT_EQ(ea->door.Get(), a->FindChild("Knob")->GetComponent<Door>());
        // Overrides belong to PieceA alone. PieceB still shows what the piece gives without them,
        // so they have not leaked into the shared template.
        EXPECT_EQ(ea->i, 99); // override
        EXPECT_EQ(eb->i, 7);  // default
        EXPECT_EQ(a->FindChild("Knob")->GetComponent<Door>()->label, "override knob");
        EXPECT_EQ(b->FindChild("Knob")->GetComponent<Door>()->label, "knob");
        // The nested callback target is the knob of the same copy.
        log.clear();
        eb->onGo.Invoke();
        EXPECT_EQ(log, (std::vector<std::string>{"Knob.Open"}));
        // All the knobs have the same name, so the log line alone would not reveal a call to the
        // wrong one. The count is 1 in the second pass as well, because that root has knobs of its
        // own.
        EXPECT_EQ(b->FindChild("Knob")->GetComponent<Door>()->openCount, 1);
        EXPECT_EQ(a->FindChild("Knob")->GetComponent<Door>()->openCount, 0);
    }
    // Equal addresses would mean that the second instance still points into the first.
    EXPECT_NE(first->GetComponent<Everything>()->obj.Get(), second->GetComponent<Everything>()->obj.Get());
}

TEST_F(LoadTest, CallbackListsFromTheFileCallInOrderWithTheirArguments) {
    auto t = Load("templates/everything.json");
    ASSERT_TRUE(t);
    SceneObject* root = Instantiate(*t);
    auto* e = root->GetComponent<Everything>();
    log.clear();
    // Added after loading, yet it is a run-time listener and so runs behind everything that came
    // from the file.
    e->onGo.AddListener([this] { log.push_back("listener"); });
    e->onGo.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"Exit.Open", "Sliding.OpenBy 1.50", "Exit.SetCount 4",
                                             "Exit.Point Sliding", "Exit.PointDoor slide", "Knob.Open", "listener"}));
    // An object's active state does not appear in Door's log, so it is read from the object.
    EXPECT_FALSE(root->FindChild("Sliding")->ActiveSelf());
    log.clear();
    e->onValue.Invoke(0.25f); // no argument of its own: gets the invoked value
    EXPECT_EQ(log, (std::vector<std::string>{"Exit.OpenBy 0.25"}));
    log.clear();
    // Callback lists inside a record in a list are bound too, with targets resolved like those of
    // top-level fields.
    e->steps[0].onDo.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"Exit.Say step"}));
}

TEST_F(LoadTest, CreationCallsRunAfterEveryFieldIsSetInTreeOrder) {
    auto t = Load("templates/piece.json");
    ASSERT_TRUE(t);
    SceneObject* root = Instantiate(*t);
    // No clearing is needed here: the log starts empty and loading a template creates no live
    // components, so these lines come from Instantiate alone.
    EXPECT_EQ(log, (std::vector<std::string>{"Knob.OnCreate", "Knob.OnEnable"}));
    // OnStart is not part of instantiating; it waits for the next frame.
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(log.back(), "Knob.OnStart");
    EXPECT_EQ(root->FindChild("Knob")->GetComponent<Door>()->label, "knob");
}

TEST_F(LoadTest, DataAssetsAndTemplatesAreLoadedOnceAndShared) {
    auto t = Load("templates/everything.json");
    ASSERT_TRUE(t);
    SceneObject* a = Instantiate(*t);
    SceneObject* b = Instantiate(*t);
    // Equal addresses, not just equal contents: both instances share one loaded asset.
    EXPECT_EQ(a->GetComponent<Everything>()->table.Get(), b->GetComponent<Everything>()->table.Get());
    EXPECT_EQ(ContentLibrary::DataAs<NumberTable>("data/numbers.json").get(),
              a->GetComponent<Everything>()->table.Get());
    // Asking the library by path yields the same object as the handle filled in from the file, so
    // both go through one cache.
    EXPECT_EQ(ContentLibrary::Template("templates/piece.json").get(), a->GetComponent<Everything>()->piece.Get());
}

TEST_F(LoadTest, ScenesInstantiateEveryRoot) {
    // Object 1 refers to id 2, which appears later in the text and under another root. Ids
    // therefore have to be resolved across the whole scene, after all objects are known.
    auto r = ContentLoader::LoadText(R"({"kind": "scene", "objects": [
        {"id": 1, "name": "A", "components": [{"type": "Everything", "fields": {"obj": {"ref": 2}}}]},
        {"id": 2, "name": "B", "active": false}]})",
                                     "scene.json");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list of errors.
    ASSERT_TRUE(r.Ok()) << r.errors.front();
    auto roots = InstantiateScene(*r.content);
    ASSERT_EQ(roots.size(), 2u);
    // The returned roots keep the order of the file, which lets them be addressed by index.
    EXPECT_EQ(roots[0]->GetComponent<Everything>()->obj.Get(), roots[1]);
    EXPECT_FALSE(roots[1]->ActiveSelf());
}

TEST_F(LoadTest, SceneFilesServeAsSceneBuilders) {
    // The file is wrapped as a builder and registered under index 0; the objects appear when that
    // scene is loaded.
    engine.RegisterScene(0, "Plain", SceneFromFile("templates/plain.json"));
    engine.LoadSceneNow(0);
    SceneObject* plain = engine.Find("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Tag(), "Player");
    EXPECT_EQ(plain->Layer(), 5);
    EXPECT_FALSE(plain->FindChild("Child")->ActiveSelf());
}

TEST_F(LoadTest, UnregisteredSubclassesAreNotTakenForTheirBase) {
    // Derives from a registered type but is never registered itself. Looking it up must give null:
    // answering Door would pass it off as a type it is not.
    struct LocalDoor : Door {};
    SceneObject* o = engine.CreateObject("O");
    auto* d = o->AddComponent<LocalDoor>();
    EXPECT_EQ(TypeRegistry::TypeOfComponent(*d), nullptr);
    // A registered subclass is found under its own name, not under that of its base.
    EXPECT_EQ(TypeRegistry::TypeOfComponent(*o->AddComponent<SlidingDoor>()), TypeRegistry::Find("SlidingDoor"));
}

} // namespace
} // namespace nudge::test
