/*
 * Looks up an operation by its content name at run time and calls it on an object's components.
 * SendObjectMessage fixes its list of targets first, then takes each through type lookup, argument
 * matching and the call; a target that fails a step is skipped and not counted.
 * AnyTypeHasOperation asks the registry alone and needs no object.
 */
#include "game/joints/object_message.h"

#include <cmath>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

int SendObjectMessage(nudge::SceneObject& obj, const std::string& operation, std::optional<float> arg) {
    // Handles first: a called operation may add or destroy components of the object.
    std::vector<nudge::Handle<nudge::Component>> targets;
    for (size_t i = 0; i < obj.ComponentCount(); ++i) targets.emplace_back(obj.ComponentAt(i));
    int called = 0;
    for (const auto& h : targets) {
        nudge::Component* c = h.Get();
        if (!c || c->IsDestroying()) continue;
        const nudge::TypeInfo* type = nudge::TypeRegistry::TypeOfComponent(*c);
        if (!type) continue;
        const nudge::OperationInfo* op = type->FindOperation(operation);
        if (!op || !op->call) continue;
        nudge::ArgValue value;
        if (op->arg == nudge::ArgKind::None) {
            // An operation without arguments is passed over when arg is given, rather than called
            // with arg dropped.
            if (arg) continue;
        } else if (op->arg == nudge::ArgKind::Float && arg) {
            value = nudge::ArgValue::Float(*arg);
        } else if (op->arg == nudge::ArgKind::Int && arg) {
            // lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
            value = nudge::ArgValue::Int(int(std::lround(*arg)));
        } else {
            // Also reached by a float or int operation when no arg was given.
            continue;
        }
        // op->call takes an untyped owner, so the type's own fromObject must first turn the
        // component pointer into the one the operation expects.
        void* owner = type->fromObject ? type->fromObject(c) : nullptr;
        if (!owner) continue;
        op->call(owner, value);
        ++called;
    }
    return called;
}

bool AnyTypeHasOperation(const std::string& operation) {
    // A match here says nothing about the argument kind, so a send may still call no component.
    for (const nudge::TypeInfo* t : nudge::TypeRegistry::All())
        if (t->category == nudge::TypeInfo::Category::Component && t->FindOperation(operation)) return true;
    return false;
}

} // namespace game
