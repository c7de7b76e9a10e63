/*
 * Runs the persistent half of callback lists and moves it between content and memory.
 * ReadCallbacks turns JSON into PersistentCall entries, resolving type and operation names through
 * TypeRegistry as it goes, while AddPersistent does the same lookup through Bind for calls made in
 * code. InvokePersistent relies on those resolved pointers and finds the target object and
 * component anew on each run. WriteCallbacks stores names and references, not the pointers, and
 * CopyCallbacks redirects references to the copied objects.
 */
#include "engine/content/callback_list.h"

#include "engine/content/field_codec.h"
#include "engine/content/type_registry.h"
#include "engine/core/component.h"

namespace nudge {

bool PersistentCall::Bind() {
    type = TypeRegistry::Find(component);
    op = type ? type->FindOperation(operation) : nullptr;
    // A known type with an unknown operation is cleared too, so a call is either fully bound or
    // not bound at all.
    if (!op) type = nullptr;
    return op != nullptr;
}

bool CallbackListBase::AddPersistent(PersistentCall call) {
    bool ok = call.Bind();
    // The call is stored even when binding failed: InvokePersistent skips it, but it keeps its
    // place in the list and is still written back with its names.
    m_persistent.push_back(std::move(call));
    return ok;
}

void CallbackListBase::SetPersistentEnabled(size_t index, bool enabled) {
    // An index past the end is ignored.
    if (index < m_persistent.size()) m_persistent[index].enabled = enabled;
}

void CallbackListBase::SetAllPersistentEnabled(bool enabled) {
    for (auto& c : m_persistent) c.enabled = enabled;
}

void CallbackListBase::InvokePersistent(const ArgValue* dynamicArg) const {
    // Index loop with locals: a target may change this list (or destroy its owner's object).
    for (size_t i = 0; i < m_persistent.size(); ++i) {
        // This reference is good only until op->call, since the target may grow or clear the list;
        // that is why type, op and the argument are copied out first.
        const PersistentCall& pc = m_persistent[i];
        if (!pc.enabled || !pc.op || !pc.type) continue;
        SceneObject* obj = pc.target.Get();
        if (!obj || obj->IsDestroying()) continue;
        const TypeInfo* type = pc.type;
        const OperationInfo* op = pc.op;
        // A dynamic call falls back to its stored argument when the list passes none.
        ArgValue arg = pc.dynamic && dynamicArg ? *dynamicArg : pc.arg;
        void* owner = nullptr;
        if (type->category == TypeInfo::Category::SceneObject) {
            owner = obj;
        } else {
            for (size_t k = 0; k < obj->ComponentCount(); ++k) {
                Component* c = obj->ComponentAt(k);
                // Components already on their way out are passed over, so a live one further along
                // can still take the call.
                if (c->IsDestroying()) continue;
                // The first component that fromObject accepts gets the call; with two matching
                // components on the object, the second is not called. With no match the target is
                // skipped silently.
                if (void* p = type->fromObject ? type->fromObject(c) : nullptr) {
                    owner = p;
                    break;
                }
            }
        }
        if (owner) op->call(owner, arg);
    }
}

namespace detail {

namespace {

std::string OperationList(const TypeInfo& t) {
    std::string s;
    for (size_t i = 0; i < t.operations.size(); ++i) s += (i ? ", " : "") + t.operations[i].name;
    return s.empty() ? "none" : s;
}

// The operation's declared kind, not the JSON type, decides how v is read. On failure out is left
// untouched.
bool ReadArg(const OperationInfo& op, const Json& v, ArgValue& out, ReadContext& ctx) {
    auto bad = [&](const char* what) {
        ctx.Error(std::string("expected ") + what + " for " + op.name + ", got " + JsonTypeName(v));
        return false;
    };
    switch (op.arg) {
        // Even a null "arg" ends up here, because ReadCall tests for the key and not for its
        // value.
        case ArgKind::None: ctx.Error("operation " + op.name + " takes no argument"); return false;
        case ArgKind::Bool:
            if (!v.is_boolean()) return bad("true or false");
            out = ArgValue::Bool(v.get<bool>());
            return true;
        case ArgKind::Int: {
            int x = 0;
            if (!FieldCodec<int>::Read(x, v, ctx)) return false;
            out = ArgValue::Int(x);
            return true;
        }
        case ArgKind::Float: {
            float x = 0;
            if (!FieldCodec<float>::Read(x, v, ctx)) return false;
            out = ArgValue::Float(x);
            return true;
        }
        case ArgKind::String:
            if (!v.is_string()) return bad("a string");
            out = ArgValue::String(v.get<std::string>());
            return true;
        case ArgKind::Object:
        case ArgKind::Component: {
            RefFilter f;
            // The filter narrows the reference to what the operation accepts: its kind, its
            // component type and its own acceptArg check.
            f.wantObject = op.arg == ArgKind::Object;
            f.componentType = op.argType;
            f.accept = op.acceptArg;
            f.expected = f.wantObject ? "reference to a scene object"
                                      : "reference to " + (op.argType ? op.argType->name : std::string("a component"));
            ObjectId id;
            if (!ctx.ResolveRef(v, f, id)) return false;
            out = f.wantObject ? ArgValue::ObjectRef(id) : ArgValue::ComponentRef(id);
            return true;
        }
    }
    return false;
}

// Errors that leave no type or operation to check against return at once; the others clear ok and
// reading goes on, so one load can report several mistakes in the same entry.
bool ReadCall(const CallbackListBase& list, const Json& e, PersistentCall& call, ReadContext& ctx) {
    if (!e.is_object()) {
        ctx.Error("expected a callback {\"target\", \"component\", \"operation\", \"arg\"?, \"enabled\"?}, got " +
                  JsonTypeName(e));
        return false;
    }
    bool ok = true;
    // Unknown keys are errors, so a misspelt "enabeld" is reported and does not leave the call
    // silently switched on.
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "component" && k != "operation" && k != "arg" && k != "enabled") {
            ctx.ErrorAt(k, "unknown callback key \"" + k + "\" (keys: target, component, operation, arg, enabled)");
            ok = false;
        }
    }
    auto comp = e.find("component");
    auto opName = e.find("operation");
    auto target = e.find("target");
    if (comp == e.end() || !comp->is_string()) {
        ctx.Error("callback needs \"component\": the name of a component type (or \"SceneObject\")");
        return false;
    }
    if (opName == e.end() || !opName->is_string()) {
        ctx.Error("callback needs \"operation\": the name of an operation");
        return false;
    }
    call.component = comp->get<std::string>();
    call.operation = opName->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(call.component);
    // A registered name of another category is reported as unknown too, since callbacks can only
    // address objects and components.
    if (!type ||
        (type->category != TypeInfo::Category::Component && type->category != TypeInfo::Category::SceneObject)) {
        ctx.ErrorAt("component", "unknown component \"" + call.component + "\"");
        return false;
    }
    const OperationInfo* op = type->FindOperation(call.operation);
    if (!op) {
        ctx.ErrorAt("operation", "unknown operation \"" + call.operation + "\" of " + type->name +
                                     " (operations: " + OperationList(*type) + ")");
        return false;
    }
    // Both pointers are set here, so loaded calls need no Bind.
    call.type = type;
    call.op = op;
    if (target == e.end()) {
        ctx.Error("callback needs \"target\": the id of the object to call");
        ok = false;
    } else {
        PathStep at(ctx, "target");
        // A bare id is shorthand: 7 is read as {"ref": 7}.
        Json ref = target->is_number_integer() ? Json{{"ref", *target}} : *target;
        RefFilter f;
        f.wantObject = true;
        // For a component operation the filter also carries the component type; for "SceneObject"
        // it stays null.
        f.componentType = type->category == TypeInfo::Category::Component ? type : nullptr;
        f.expected = "the object to call";
        ObjectId id;
        // Null is refused before ResolveRef sees it, because a call must have a target.
        if (ref.is_null()) {
            ctx.Error("expected the id of the object to call, got null");
            ok = false;
        } else if (ctx.ResolveRef(ref, f, id)) {
            call.target = Handle<SceneObject>::FromId(id);
        } else {
            ok = false;
        }
    }
    auto arg = e.find("arg");
    if (arg != e.end()) {
        PathStep at(ctx, "arg");
        // ReadArg stands first so that its errors are reported even when ok is already false.
        ok = ReadArg(*op, *arg, call.arg, ctx) && ok;
    } else if (op->arg != ArgKind::None) {
        // A missing "arg" makes the call dynamic if the kinds match exactly: a Float operation on
        // CallbackList<float> gets the invoked value, while an Int operation there is an error.
        if (list.DynamicArgKind() == op->arg) {
            call.dynamic = true;
        } else {
            ctx.Error("operation " + op->name + " takes an argument (" + ArgKindName(op->arg) + "): give \"arg\"");
            ok = false;
        }
    }
    auto en = e.find("enabled");
    if (en != e.end()) {
        if (!en->is_boolean()) {
            ctx.ErrorAt("enabled", "expected true or false, got " + JsonTypeName(*en));
            ok = false;
        } else {
            call.enabled = en->get<bool>();
        }
    }
    return ok;
}

} // namespace

// Entries are collected in a local vector and replace the list only if all of them were read, so a
// failed load keeps the previous calls. Null empties the list.
bool ReadCallbacks(CallbackListBase& list, const Json& v, ReadContext& ctx) {
    if (v.is_null()) {
        list.MutablePersistentCalls().clear();
        return true;
    }
    if (!v.is_array()) {
        ctx.Error("expected a list of callbacks, got " + JsonTypeName(v));
        return false;
    }
    std::vector<PersistentCall> calls;
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        PathStep item(ctx, i);
        PersistentCall call;
        if (ReadCall(list, v[i], call, ctx))
            calls.push_back(std::move(call));
        else
            ok = false;
    }
    if (ok) list.MutablePersistentCalls() = std::move(calls);
    return ok;
}

Json WriteCallbacks(const CallbackListBase& list, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& c : list.PersistentCalls()) {
        Json e = Json::object();
        e["target"] = ctx.WriteRef(c.target.Id());
        e["component"] = c.component;
        e["operation"] = c.operation;
        // A dynamic call is written without "arg", which is what makes ReadCall mark it dynamic
        // again.
        if (!c.dynamic) switch (c.arg.kind) {
                case ArgKind::None: break;
                case ArgKind::Bool: e["arg"] = c.arg.b; break;
                case ArgKind::Int: e["arg"] = c.arg.i; break;
                case ArgKind::Float: e["arg"] = c.arg.f; break;
                case ArgKind::String: e["arg"] = c.arg.s; break;
                case ArgKind::Object:
                case ArgKind::Component: e["arg"] = ctx.WriteRef(c.arg.ref); break;
            }
        // Enabled is the default on reading, so only the off state is stored.
        if (!c.enabled) e["enabled"] = false;
        a.push_back(std::move(e));
    }
    return a;
}

void CopyCallbacks(const CallbackListBase& src, CallbackListBase& dst, CopyContext& ctx) {
    std::vector<PersistentCall> calls = src.PersistentCalls();
    for (auto& c : calls) {
        // Remaps the local copy, leaving src as it was. The type and op pointers carry over
        // unchanged, as they do not depend on the object.
        c.target = Handle<SceneObject>::FromId(ctx.Remap(c.target.Id()));
        if (c.arg.kind == ArgKind::Object || c.arg.kind == ArgKind::Component) c.arg.ref = ctx.Remap(c.arg.ref);
    }
    dst.MutablePersistentCalls() = std::move(calls);
}

} // namespace detail
} // namespace nudge
