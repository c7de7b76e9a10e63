// Programs and tests that load the game's content call RegisterAllContentTypes; this binary
// references nothing else of the game, so every type it knows came in through that function. It
// must know every type nudge-tool (which links every module whole, as the game does) knows.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/core/game_types.h"

namespace {

TEST(Registration, RegisterAllContentTypesNamesEveryTypeTheToolKnows) {
    game::RegisterAllContentTypes();
    std::set<std::string> registered;
    for (const nudge::TypeInfo* t : nudge::TypeRegistry::All()) registered.insert(t->name);

    std::string cmd = std::string("'") + NUDGE_BIN_DIR + "/nudge-tool' types 2>/dev/null";
    std::FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::set<std::string> tool;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        std::string s = line;
        if (s.empty() || s[0] == ' ') continue; // fields and operations are indented
        tool.insert(s.substr(0, s.find(' ')));
    }
    EXPECT_EQ(pclose(out), 0);
    ASSERT_GT(tool.size(), 10u);
    for (const std::string& name : tool)
        EXPECT_TRUE(registered.count(name))
            << name << " is linked into the game but no module's registration function names it "
            << "(add NUDGE_USE_TYPE / NUDGE_CALL_TYPE lines to the module's *_types.cpp)";
}

// Reads every value a file may hold without a content folder: references resolve to none, asset
// paths are taken as given and nothing is loaded.
class DetachedRead : public nudge::ReadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& message) override { errors.push_back(Path() + ": " + message); }
    bool ResolveRef(const nudge::Json&, const nudge::RefFilter&, nudge::ObjectId& out) override {
        out = {};
        return true;
    }
    bool CheckAsset(nudge::AssetKind, const std::string&) override { return true; }
    std::shared_ptr<const nudge::ContentTemplate> LoadTemplate(const std::string&) override { return nullptr; }
    std::shared_ptr<void> LoadDataAsset(const std::string&, const nudge::TypeInfo&) override { return nullptr; }
};

class NoRefsWrite : public nudge::WriteContext {
public:
    nudge::Json WriteRef(nudge::ObjectId) override { return nullptr; }
};

TEST(Registration, EveryComponentFieldReadsBackTheValueItWrites) {
    // What the content saver writes for a field must load as the same value: a field whose file
    // form its own reader refuses or changes would corrupt a template on load, command, save.
    game::RegisterAllContentTypes();
    nudge::Engine engine;
    NoRefsWrite write;
    int fields = 0;
    for (const nudge::TypeInfo* t : nudge::TypeRegistry::All()) {
        if (!t->createComponent || !t->fromObject) continue;
        // Components sit on inactive objects, as the loader holds them while it reads their fields.
        auto make = [&](const char* name) {
            nudge::SceneObject* holder = engine.CreateObject(t->name + name);
            holder->SetActive(false);
            return holder->Attach(t->createComponent());
        };
        nudge::Component* source = make(" source");
        nudge::Component* target = make(" target");
        ASSERT_NE(source, nullptr) << t->name;
        ASSERT_NE(target, nullptr) << t->name;
        for (const nudge::FieldInfo& f : t->fields) {
            const nudge::Json written = f.access->Write(t->fromObject(source), write);
            DetachedRead read;
            read.SetPathRoot(t->name + "." + f.name);
            EXPECT_TRUE(f.access->Read(t->fromObject(target), written, read))
                << t->name << "." << f.name << " refuses its own value " << written.dump();
            for (const std::string& e : read.errors) ADD_FAILURE() << e;
            EXPECT_EQ(f.access->Write(t->fromObject(target), write), written)
                << t->name << "." << f.name << " reads " << written.dump() << " as another value";
            ++fields;
        }
    }
    EXPECT_GT(fields, 200);
}

} // namespace
