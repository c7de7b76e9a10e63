// Instantiating a level-sized template: 200 objects with 300 components (fields, references
// inside the tree and callback lists), as a level load does. Goal: at most 1 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/bench_report.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"

namespace {

using namespace nudge;

/// A body-like component: a few tuning values and a reference.
class BenchBody : public Behaviour {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    Vec2 velocity;
    int layerIndex = 0;
    bool kinematic = false;
    Handle<SceneObject> anchor;
    // The text keys are what the JSON in LevelText uses. Fields it leaves out, such as drag and
    // layerIndex, keep the initializers above, and "Wake" is the operation the triggers' onEnter
    // entries name.
    static void Describe(TypeBuilder<BenchBody>& t) {
        t.Field("mass", &BenchBody::mass);
        t.Field("drag", &BenchBody::drag);
        t.Field("velocity", &BenchBody::velocity);
        t.Field("layerIndex", &BenchBody::layerIndex);
        t.Field("kinematic", &BenchBody::kinematic);
        t.Field("anchor", &BenchBody::anchor);
        t.Operation("Wake", &BenchBody::Wake);
    }
    void Wake() { kinematic = false; }
};

/// A trigger-like component: a tag, a count and a callback list wired to a body.
class BenchTrigger : public Behaviour {
public:
    std::string tagToCompare = "Quadeo";
    int collectAmount = 0;
    Handle<BenchBody> body;
    CallbackList<> onEnter;
    // The body and onEnter fields make the loader's references and callback wiring part of the
    // measured work, beside plain values.
    static void Describe(TypeBuilder<BenchTrigger>& t) {
        t.Field("tagToCompare", &BenchTrigger::tagToCompare);
        t.Field("collectAmount", &BenchTrigger::collectAmount);
        t.Field("body", &BenchTrigger::body);
        t.Field("onEnter", &BenchTrigger::onEnter);
    }
};

// Registration ties the class to the "type" strings in LevelText, so renaming a class means
// changing the JSON too.
NUDGE_REGISTER_COMPONENT(BenchBody)
NUDGE_REGISTER_COMPONENT(BenchTrigger)

/// Root + 19 groups of 10 objects + 9 more = 200 objects; 100 of them carry two components.
std::string LevelText() {
    Json root = {{"id", 1}, {"name", "Level"}, {"children", Json::array()}};
    int id = 1;
    int objects = 1, components = 0;
    // Builds one object and counts it and its components. Ids start at 2, because the root holds
    // 1. For n = 2 the object id is 4 and its body's id 100004; the offset of 100000 keeps
    // component ids clear of the object ids, which end at 200.
    auto makeObject = [&](int n) {
        int oid = ++id;
        Json o = {{"id", oid},
                  {"name", "Object " + std::to_string(n)},
                  {"transform", {{"position", {n * 0.1, n * 0.2, 0}}, {"rotation", n}}}};
        Json comps = Json::array();
        // The anchor refers to id 1, the root, so each of these bodies holds a reference up the
        // tree.
        comps.push_back({{"type", "BenchBody"},
                         {"id", oid + 100000},
                         {"fields", {{"mass", 1.5}, {"velocity", {1, 2}}, {"anchor", {{"ref", 1}}}}}});
        ++components;
        if (n % 2 == 0) {
            // The trigger refers to the body on its own object by component id, while its callback
            // names the object id plus the component type and operation.
            comps.push_back({{"type", "BenchTrigger"},
                             {"fields",
                              {{"collectAmount", 3},
                               {"body", {{"ref", oid + 100000}}},
                               {"onEnter", {{{"target", oid}, {"component", "BenchBody"}, {"operation", "Wake"}}}}}}});
            ++components;
        }
        o["components"] = comps;
        ++objects;
        return o;
    };
    int n = 0;
    for (int g = 0; g < 19; ++g) {
        Json group = makeObject(n++);
        group["children"] = Json::array();
        for (int k = 0; k < 9; ++k) group["children"].push_back(makeObject(n++));
        root["children"].push_back(group);
    }
    while (objects < 200) root["children"].push_back(makeObject(n++));
    // Top up to 300 components on the root.
    Json rootComps = Json::array();
    // The 199 objects made above have n from 0 to 198, of which 100 are even, giving 199 + 100 =
    // 299 components. The root therefore gets one body here.
    while (components < 300) {
        rootComps.push_back({{"type", "BenchBody"}});
        ++components;
    }
    root["components"] = rootComps;
    return Json{{"kind", "template"}, {"root", root}}.dump();
}

// The text is parsed once, outside the loop, so the figure covers Instantiate alone and not the
// JSON loading.
void BM_Instantiate200Objects(benchmark::State& state) {
    Engine engine;
    LoadResult r = ContentLoader::LoadText(LevelText(), "bench_level.json");
    if (!r.Ok()) {
        state.SkipWithError(r.errors.front().c_str());
        return;
    }
    const ContentTemplate& tmpl = *r.content;
    // Guards the meaning of the figure: a change to LevelText that alters the size stops the
    // benchmark instead of quietly measuring another load.
    if (tmpl.Objects().size() != 200 || tmpl.ComponentCount() != 300) {
        state.SkipWithError("the bench template is not 200 objects / 300 components");
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SceneObject* level = Instantiate(tmpl);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(level);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Destroying the level falls outside the two clock readings, so it isn't counted, and it
        // keeps earlier copies from piling up in the scene.
        level->DestroyImmediate();
    }
}
// Manual time makes the library use the values given to SetIterationTime. It also adds
// "/manual_time" to the benchmark's name, which the row in main has to match.
BENCHMARK(BM_Instantiate200Objects)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    return nudge::bench::RunAndReport(
        argc, argv, {{"BM_Instantiate200Objects/manual_time", "instantiate_200_objects", "ms", "1", 1}});
}
