/*
 * Runs one authoring operation on an object inside a template file and writes the result back to
 * the same file. Table() ties each command's name and help text to an action, SoftCommands()
 * exposes the names and texts alone, and RunSoftCommand() looks the action up by name. It loads
 * the file, builds the object tree in a private engine, runs the action and saves the whole tree.
 * Saving comes last, so each earlier failure leaves the file untouched.
 */
#include "apps/nudge-tool/soft_commands.h"

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/content/content_loader.h"
#include "engine/content/content_saver.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "game/softbody/circle_generator.h"
#include "game/softbody/soft_body.h"
#include "game/softbody/soft_surface.h"
#include "game/softbody/ssc_colliders.h"
#include "game/softbody/ssc_height_handler.h"

namespace nudge::tool {

namespace {

// A command runs on the first behaviour of its kinds on the object; the text names them for errors.
struct Action {
    // Text for the error message only. The lookup itself is done by the types inside run, so the
    // two have to be kept in step by hand.
    const char* kinds;
    std::function<bool(SceneObject&)> run; // false: no behaviour of the kinds on the object
};

// Wraps an operation on a T so that it can be run on an object. The first component that is a T,
// or derives from it, gets the call and the search ends; further ones on the same object are left
// alone. The result tells whether one was found, not whether the operation went well.
template <typename T>
std::function<bool(SceneObject&)> On(std::function<void(T&)> fn) {
    return [fn](SceneObject& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* b = dynamic_cast<T*>(o.ComponentAt(i))) {
                fn(*b);
                return true;
            }
        return false;
    };
}

// Built on first use and kept for the whole run, so pointers to its entries, and to the texts in
// them, stay valid. The order of the rows is the order in which the subcommands are registered.
const std::vector<std::pair<SoftCommand, Action>>& Table() {
    static const std::vector<std::pair<SoftCommand, Action>> table = {
        {{"build-soft-body",
          "SoftSurface / SoftSurfaceObj / SSC_Colliders: make the capsule segments along the "
          "spline and hinge them into a ring"},
         {"SoftSurface, SoftSurfaceObj or SSC_Colliders",
          [](SceneObject& o) {
              // Two unrelated lookups are joined here: || tries SSC_Colliders only when the object
              // has no SoftSurface, so at most one of them builds.
              return On<game::SoftSurface>([](game::SoftSurface& s) { s.BuildSoftBody(); })(o) ||
                     On<game::SSC_Colliders>([](game::SSC_Colliders& s) { s.BuildSoftBody(); })(o);
          }}},
        {{"generate-anchors",
          "SoftSurface / SoftSurfaceObj: add the \"Anchors\" object with a zero-length spring "
          "to every anchored segment"},
         {"SoftSurface or SoftSurfaceObj", On<game::SoftSurface>([](game::SoftSurface& s) { s.GenerateAnchors(); })}},
        {{"cache-values",
          "SoftSurface / SoftSurfaceObj: find the spline shape, \"joints\" and the segment "
          "colliders among the children"},
         {"SoftSurface or SoftSurfaceObj", On<game::SoftSurface>([](game::SoftSurface& s) { s.CacheValues(); })}},
        {{"set-height", "SSC_HeightHandler: set every spline point's height to heightSpline"},
         {"SSC_HeightHandler", On<game::SSC_HeightHandler>([](game::SSC_HeightHandler& s) { s.SetHeight(); })}},
        {{"generate-circle", "CircleGenerator: lay out numberOfPoints spline points on a circle of radius"},
         {"CircleGenerator", On<game::CircleGenerator>([](game::CircleGenerator& s) { s.GenerateCircle(); })}},
        {{"make-nodes",
          "SoftBody: lay out the spline points of its node ring (the nodes are made when the level "
          "plays)"},
         {"SoftBody", On<game::SoftBody>([](game::SoftBody& s) { s.PreviewRing(); })}},
    };
    return table;
}

} // namespace

const std::vector<SoftCommand>& SoftCommands() {
    // Copied out of Table() once, which keeps the Action type private to this file.
    static const std::vector<SoftCommand> list = [] {
        std::vector<SoftCommand> l;
        for (const auto& [c, a] : Table()) l.push_back(c);
        return l;
    }();
    return list;
}

int RunSoftCommand(const std::string& command, const std::string& file, const std::string& objectPath,
                   std::ostream& out, std::ostream& err) {
    // Points into the static table, so it remains valid through the rest of the function. Null
    // means that no row has this name.
    const Action* action = nullptr;
    for (const auto& [c, a] : Table())
        if (command == c.name) action = &a;
    if (!action) {
        err << command << ": not an authoring command\n";
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadResult loaded = ContentLoader::LoadText(text.str(), file);
    // Two different failures meet here. A load error has lines of its own to print, whereas a
    // scene loads well but has no error line, so the message about the kind is added for it.
    if (!loaded.Ok() || loaded.content->GetKind() != ContentTemplate::Kind::Template) {
        for (const auto& e : loaded.errors) err << e << "\n";
        if (loaded.Ok()) err << file << ": not a template file (kind \"template\")\n";
        return 1;
    }

    // The template is built below an inactive holder, so none of its behaviours runs: the
    // commands edit the tree as the file describes it.
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    SceneObject* holder = engine.CreateObject("authoring");
    // Must happen before Instantiate() puts the tree below it, or the behaviours could start and
    // change what is to be saved.
    holder->SetActive(false);
    SceneObject* root = Instantiate(*loaded.content, holder);
    if (!root) {
        err << file << ": the template is empty\n";
        return 1;
    }
    // The path starts below the root, so the root's own name is not part of it. An empty path
    // means the root, just like ".".
    SceneObject* target = objectPath.empty() || objectPath == "." ? root : root->FindChild(objectPath);
    if (!target) {
        err << file << ": no object \"" << objectPath << "\" below the root \"" << root->Name()
            << "\" (give a path of child names such as \"Jelly/Outline\", or \".\" for the root)\n";
        return 1;
    }
    // The operations return nothing, so the log is the only sign that one failed. Capturing begins
    // after the tree is built, just before the command.
    LogCapture log;
    if (!action->run(*target)) {
        err << file << ": object \"" << objectPath << "\" has no " << action->kinds << " (" << command
            << " works on those)\n";
        return 1;
    }
    int errors = 0;
    // Only error lines block the save; lines of other levels are passed over without being
    // printed.
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) {
            err << file << ": " << line.text << "\n";
            ++errors;
        }
    if (errors > 0) {
        err << file << ": not saved\n";
        return 1;
    }
    // Saves from root and not from target, since the file holds the whole template even when the
    // command changed one child.
    if (!ContentSaver::WriteFile(ContentSaver::SaveTemplate(*root), file)) {
        err << file << ": cannot be written\n";
        return 1;
    }
    // Shows the root's name where the path was "." or empty, as neither would tell the reader
    // much.
    out << file << ": " << command << " on \"" << (target == root ? root->Name() : objectPath) << "\", saved\n";
    return 0;
}

} // namespace nudge::tool
