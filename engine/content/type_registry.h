#pragma once
// The registry of component, record and data-asset types by content name.
//
// Registering a component: give the class `static void Describe(TypeBuilder<T>& t)` (see
// type_builder.h) and put one line in its .cpp, at namespace scope:
//
//     NUDGE_REGISTER_COMPONENT(RigidBody2D)          // name = the class name
//     NUDGE_REGISTER_COMPONENT_AS(Quadeo, "QUADEO")  // a different content name
//     NUDGE_REGISTER_DATA_ASSET(GameEvent)           // a record loaded from its own file
//     NUDGE_REGISTER_RECORD(vEventWithDelayObject)   // a nested record (only names it for docs)
//
// LINKING RULE: types live in static libraries, and the linker drops an object file that
// nothing references, together with its registration. Every module that registers types
// therefore also has one function that names them, e.g. in engine/physics/physics_types.cpp:
//
//     NUDGE_USE_TYPE(RigidBody2D)                    // one line per registered type
//     NUDGE_USE_TYPE(CircleCollider2D)
//     void RegisterPhysicsTypes() { NUDGE_CALL_TYPE(RigidBody2D); NUDGE_CALL_TYPE(CircleCollider2D); }
//
// and programs that load content call it at start-up (registering twice is harmless). The
// validation tool and tests do the same. Alternatively a program may link a module's archive
// whole with nudge_link_whole_archive(target lib...) from engine/content/CMakeLists.txt.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/type_info.h"

namespace nudge {

class TypeRegistry {
public:
    /// Adds a named type; a second type with the same name is refused with an error line.
    static void Add(TypeInfo& info);
    /// The type of a content name, nullptr when none is registered.
    static const TypeInfo* Find(const std::string& name);
    /// Every registered type, sorted by name.
    static std::vector<const TypeInfo*> All();
    /// The built-in pseudo type "SceneObject" (operations SetActive, Destroy, ... on the object).
    static const TypeInfo& SceneObjectType();
    /// The registered type of a live component's exact class, or nullptr (an unregistered
    /// subclass of a registered type gives nullptr).
    static const TypeInfo* TypeOfComponent(const Component& c);
};

template <typename T>
class TypeBuilder;

namespace detail {
template <typename T>
void BuildTypeInfo(TypeInfo& info);
} // namespace detail

/// The description of T, built from T::Describe on first use. A type may refer to itself (a
/// Handle<T> field, an operation taking T*): while it is being built, the same (still
/// incomplete) description is returned.
template <typename T>
const TypeInfo& TypeOf() {
    static TypeInfo info;
    static bool started = false;
    if (!started) {
        started = true;
        detail::BuildTypeInfo<T>(info);
    }
    return info;
}

/// Registers component type T under name (once; later calls return the same description).
template <typename T>
const TypeInfo& RegisterComponent(const char* name);
/// Registers a data-asset record type T under name.
template <typename T>
const TypeInfo& RegisterDataAsset(const char* name);
/// Names a nested record type (for the docs and error lines).
template <typename T>
const TypeInfo& RegisterRecord(const char* name);

} // namespace nudge

#define NUDGE_DETAIL_REGISTER(T, NAME, FN)                                             \
    void NudgeRegisterType_##T() { ::nudge::FN<T>(NAME); }                             \
    namespace {                                                                        \
    [[maybe_unused]] const bool nudgeRegistered_##T = (NudgeRegisterType_##T(), true); \
    }

/// Registers component class T (in the namespace of T, in its .cpp).
#define NUDGE_REGISTER_COMPONENT(T) NUDGE_DETAIL_REGISTER(T, #T, RegisterComponent)
#define NUDGE_REGISTER_COMPONENT_AS(T, NAME) NUDGE_DETAIL_REGISTER(T, NAME, RegisterComponent)
#define NUDGE_REGISTER_DATA_ASSET(T) NUDGE_DETAIL_REGISTER(T, #T, RegisterDataAsset)
#define NUDGE_REGISTER_DATA_ASSET_AS(T, NAME) NUDGE_DETAIL_REGISTER(T, NAME, RegisterDataAsset)
#define NUDGE_REGISTER_RECORD(T) NUDGE_DETAIL_REGISTER(T, #T, RegisterRecord)
/// Declares the registration function of T (in T's namespace) for a module's RegisterXxxTypes().
#define NUDGE_USE_TYPE(T) void NudgeRegisterType_##T();
/// Calls it (forces the linker to keep T's object file).
#define NUDGE_CALL_TYPE(T) NudgeRegisterType_##T()

#include "engine/content/type_builder.h"
