// Saving live trees: load -> save -> load gives the same tree, defaults are left out, and
// references become file-local ids.

#include "engine/content/content_saver.h"
#include "tests/engine/content/content_fixture.h"

namespace nudge::test {
namespace {

// Saves live trees and data assets to JSON, loads the result back and compares. The main test goes
// from file to live tree to JSON twice and requires both JSON documents to match, then inspects
// the second tree directly. The others build small inputs in code, so that it is known exactly
// which values differ from the defaults and must appear in the output.
class RoundTripTest : public ContentTest {};

TEST_F(RoundTripTest, LoadSaveLoadGivesTheSameTree) {
    auto t = Load("templates/everything.json");
    ASSERT_TRUE(t);
    SceneObject* first = Instantiate(*t);
    Json saved = ContentSaver::SaveTemplate(*first);

    LoadResult again = ContentLoader::LoadText(saved.dump(), "saved.json");
    ASSERT_TRUE(again.Ok()) << again.errors.front() << "\n" << saved.dump(2);
    SceneObject* second = Instantiate(*again.content);
    Json savedAgain = ContentSaver::SaveTemplate(*second);
    // Equal documents show that saving is stable, but a value dropped in the first save would be
    // missing from both. The checks on the reloaded tree below cover that gap.
    EXPECT_EQ(saved, savedAgain);

    // Spot checks on the reloaded tree: values, references into the copy, callbacks.
    auto* e = second->GetComponent<Everything>();
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_EQ(e->mask.bits, (1u << 0) | (1u << 7));
    EXPECT_EQ(e->obj.Get(), second->FindChild("Exit"));
    EXPECT_EQ(e->anyComponent.Get(), second->FindChild("Sliding")->GetComponent<SlidingDoor>());
    EXPECT_EQ(e->objs[2].Get(), second->FindChild("PieceA/Knob"));
    // at() throws if the list came back empty, where plain indexing would read past its end.
    EXPECT_EQ(e->steps.at(0).who.Get(), second->FindChild("Exit"));
    EXPECT_EQ(e->table->label, "nums");
    EXPECT_FALSE(second->FindChild("Sliding")->GetComponent<SlidingDoor>()->Enabled());
    EXPECT_EQ(second->FindChild("PieceA")->GetComponent<Everything>()->obj.Get(), second->FindChild("PieceA/Knob"));
    log.clear();
    e->onGo.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"Exit.Open", "Sliding.OpenBy 1.50", "Exit.SetCount 4",
                                             "Exit.Point Sliding", "Exit.PointDoor slide", "Knob.Open"}));
    // A switched-off call is saved with its state instead of being left out, so later calls keep
    // their indexes.
    EXPECT_FALSE(e->onGo.PersistentCalls()[3].enabled);
}

TEST_F(RoundTripTest, DefaultsAreLeftOutAndOutsideReferencesBecomeNull) {
    SceneObject* outside = engine.CreateObject("Outside");
    SceneObject* root = engine.CreateObject("Root");
    SceneObject* child = engine.CreateObject("Child", root);
    auto* e = root->AddComponent<Everything>();
    // The default is 7, so 8 has to be written.
    e->i = 8;
    // The target lies outside the saved tree and becomes null. Null is also the default, so the
    // field disappears, leaving i and transformRef as the two fields counted below.
    e->obj = outside;
    e->transformRef = child;
    Json j = ContentSaver::SaveTemplate(*root);
    const Json& fields = j["root"]["components"][0]["fields"];
    EXPECT_EQ(fields.size(), 2u) << fields.dump();
    EXPECT_EQ(fields["i"], 8);
    // The child is the second object of the tree and has file-local id 2.
    EXPECT_EQ(fields["transformRef"], (Json{{"ref", 2}}));
    EXPECT_EQ(j["root"]["children"][0]["name"], "Child");
    // The root was never moved, so its pose is left out like other defaults.
    EXPECT_FALSE(j["root"].contains("transform"));
}

TEST_F(RoundTripTest, DataAssetsSaveAndLoadBack) {
    NumberTable table;
    table.numbers = {9, 8};
    // The description and the bare pointer are passed separately and have to agree, since the
    // fields are read through the description.
    Json j = ContentSaver::SaveData(TypeOf<NumberTable>(), &table);
    EXPECT_FALSE(j["fields"].contains("label")); // still the default
    auto r = ContentLoader::LoadDataText(j.dump(), "data/saved.json");
    ASSERT_TRUE(r.Ok()) << r.errors.front();
    // The cast is not checked at run time; it relies on the saved text naming NumberTable as its
    // type.
    EXPECT_EQ(static_cast<NumberTable*>(r.asset.get())->numbers, (std::vector<int>{9, 8}));
}

} // namespace
} // namespace nudge::test
