// Copies of live subtrees: references inside the copy are remapped, outside ones kept, the
// pose is placed as asked, and the creation calls run after every field is copied.

#include "tests/engine/content/content_fixture.h"

namespace nudge::test {
namespace {

// Checks copying of live trees, placing of copies under a parent, and copying of fields between
// two components. The reference test builds a tree with handles and callbacks pointing both into
// it and out of it, then looks up the counterparts in the copy by path and compares addresses. The
// pose test copies one object under the same moved and turned parent with different options, and
// does the same for a loaded template.
class InstantiateTest : public ContentTest {};

TEST_F(InstantiateTest, LiveCopiesRemapInsideReferencesAndKeepOutsideOnes) {
    SceneObject* external = engine.CreateObject("External");
    Door* externalDoor = external->AddComponent<Door>();
    SceneObject* root = engine.CreateObject("Root");
    SceneObject* child = engine.CreateObject("Child", root);
    SceneObject* hidden = engine.CreateObject("Hidden", child);
    hidden->SetActive(false);
    Door* childDoor = child->AddComponent<Door>();
    childDoor->label = "inner";
    auto* e = root->AddComponent<Everything>();
    e->obj = hidden;
    e->door = childDoor;
    // One handle inside the copied tree and one outside, in the same list, so remapping has to be
    // decided for each element.
    e->doors = {Handle<Door>(childDoor), Handle<Door>(externalDoor)};
    e->steps.resize(1);
    e->steps[0].who = child;
    PersistentCall inner;
    inner.target = child;
    inner.component = "Door";
    inner.operation = "Open";
    e->onGo.AddPersistent(inner);
    // Same operation, different target: the first call must move to the copied child, the second
    // must still reach External.
    PersistentCall outer = inner;
    outer.target = external;
    e->onGo.AddPersistent(outer);
    e->onGo.AddListener([] {}); // run-time listeners are not copied
    e->SetSpeed(4);

    log.clear();
    SceneObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    auto* ce = copy->GetComponent<Everything>();
    SceneObject* cchild = copy->FindChild("Child");
    ASSERT_TRUE(ce && cchild);
    EXPECT_NE(cchild, child);
    EXPECT_EQ(ce->obj.Get(), copy->FindChild("Child/Hidden"));
    EXPECT_FALSE(copy->FindChild("Child/Hidden")->ActiveSelf());
    EXPECT_EQ(ce->door.Get(), cchild->GetComponent<Door>());
    EXPECT_EQ(cchild->GetComponent<Door>()->label, "inner");
    EXPECT_EQ(ce->doors[0].Get(), cchild->GetComponent<Door>());
    EXPECT_EQ(ce->doors[1].Get(), externalDoor);
    EXPECT_EQ(ce->steps[0].who.Get(), cchild);
    EXPECT_FLOAT_EQ(ce->Speed(), 4.0f);
    EXPECT_EQ(ce->onGo.ListenerCount(), 0u);
    // Only the copied child carries a Door under the copied root; External is referenced, not
    // copied, so it logs no creation calls.
    EXPECT_EQ(log, (std::vector<std::string>{"Child.OnCreate", "Child.OnEnable"}));
    log.clear();
    ce->onGo.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"Child.Open", "External.Open"}));
    // Original and copy are both named Child, so the log cannot tell them apart. The open counts
    // show which door was called.
    EXPECT_EQ(cchild->GetComponent<Door>()->openCount, 1);
    EXPECT_EQ(childDoor->openCount, 0);
}

TEST_F(InstantiateTest, CopiesGoUnderTheParentWithOrWithoutTheirWorldPose) {
    SceneObject* parent = engine.CreateObject("Parent");
    // With the parent both moved and turned, local and world poses differ, so a mix-up of the two
    // shows in the numbers.
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(90);
    SceneObject* original = engine.CreateObject("Original");
    original->SetPosition({1, 2, 0});

    InstantiateOptions keep;
    keep.keepWorldPose = true;
    SceneObject* a = Instantiate(*original, parent, keep);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_NEAR(a->Position().x, 1, 1e-4);
    EXPECT_NEAR(a->Position().y, 2, 1e-4);

    // Without options the local pose is carried over unchanged, and the world pose follows from
    // the parent.
    SceneObject* b = Instantiate(*original, parent);
    EXPECT_EQ(b->LocalPosition(), (Vec3{1, 2, 0}));

    // The requested pose is in world space: the copy ends at 30 degrees, not at the parent's 90
    // plus 30.
    InstantiateOptions at;
    at.setPose = true;
    at.position = {5, 5, 0};
    at.rotation = 30;
    SceneObject* c = Instantiate(*original, parent, at);
    EXPECT_NEAR(c->Position().x, 5, 1e-4);
    EXPECT_NEAR(c->Rotation(), 30, 1e-4);

    auto t = Load("templates/piece.json");
    ASSERT_TRUE(t);
    SceneObject* d = Instantiate(*t, parent, keep);
    EXPECT_NEAR(d->Position().x, 0, 1e-4); // the template root's own pose taken as world pose
    // The knob sits 1 above the root in world space, so the parent's turn has not reached the
    // children either.
    EXPECT_NEAR(d->FindChild("Knob")->Position().y, 1, 1e-4);
}

TEST_F(InstantiateTest, CopyComponentFieldsCopiesValuesOnly) {
    SceneObject* o = engine.CreateObject("O");
    auto* a = o->AddComponent<Everything>();
    auto* b = o->AddComponent<Everything>();
    a->s = "copied";
    a->obj = o;
    EXPECT_TRUE(CopyComponentFields(*a, *b));
    EXPECT_EQ(b->s, "copied");
    // The reference is copied as it stands, with no remapping, because no new object is made here.
    EXPECT_EQ(b->obj.Get(), o);
    Door* d = o->AddComponent<Door>();
    // Everything and Door are unrelated types, so the copy is refused and reported by the return
    // value.
    EXPECT_FALSE(CopyComponentFields(*a, *d));
}

} // namespace
} // namespace nudge::test
