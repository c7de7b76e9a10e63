#pragma once
// Run-time description of a registered type: its serialized fields (with kinds and defaults)
// and its operations callable by name. The loader, saver, instantiation, the validation tool,
// the docs and the fuzzer all work from these descriptions. Built by TypeBuilder (type_builder.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/arg_value.h"
#include "engine/content/enum_table.h"
#include "engine/content/field_kind.h"
#include "engine/core/object.h"

namespace nudge {

using Json = nlohmann::ordered_json; // keeps keys in file order (errors, saved files)

class Component;
class ContentTemplate;
class TypeInfo;

/// What a reference value must point at.
struct RefFilter {
    /// True: the value is the scene object; false: a component on it (or a component id).
    bool wantObject = true;
    /// For component references: the registered type the target must be (nullptr: any).
    /// For callback targets: a type the object must carry.
    const TypeInfo* componentType = nullptr;
    /// Exact check of a candidate component (dynamic_cast to the field's C++ type).
    bool (*accept)(const Object*) = nullptr;
    /// Text of what is expected, for error lines ("reference to RigidBody2D").
    std::string expected;
};

/// Reading a value from a content file: reports errors at the current JSON path and resolves
/// references and assets. Implemented by the loader and by instantiation.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// Reports one error at the current path (message says what was expected and what was found).
    virtual void Error(const std::string& message) = 0;
    /// Resolves a reference value (null, or {"ref": id, "path"?, "component"?, "index"?}).
    /// False after reporting an error; out is none for null.
    virtual bool ResolveRef(const Json& v, const RefFilter& filter, ObjectId& out) = 0;
    /// Checks an asset path (inside the content folder, usable); false after reporting.
    virtual bool CheckAsset(AssetKind kind, const std::string& path);
    /// Loads a template by content path (cached); nullptr after reporting.
    virtual std::shared_ptr<const ContentTemplate> LoadTemplate(const std::string& path);
    /// Loads a data asset of a type by content path (shared); nullptr after reporting.
    virtual std::shared_ptr<void> LoadDataAsset(const std::string& path, const TypeInfo& type);

    void Push(const std::string& key) {
        std::string part(1, '.');
        part += key;
        m_path.push_back(std::move(part));
    }
    void Push(size_t index) {
        std::string part(1, '[');
        part += std::to_string(index);
        part += ']';
        m_path.push_back(std::move(part));
    }
    void Pop() {
        if (!m_path.empty()) m_path.pop_back();
    }
    /// Reports one error at the key below the current path (an unknown key, a bad "type").
    void ErrorAt(const std::string& key, const std::string& message) {
        Push(key);
        Error(message);
        Pop();
    }
    /// The JSON path of the value being read, like "root.components[1].fields.mass".
    std::string Path() const;
    void SetPathRoot(std::string root) { m_root = std::move(root); }

private:
    std::string m_root;
    std::vector<std::string> m_path;
};

/// One step of a reading context's JSON path for as long as it lives, so the step is taken back
/// however the scope is left:  `PathStep at(ctx, "fields");`  `PathStep item(ctx, i);`
class PathStep {
public:
    PathStep(ReadContext& ctx, const std::string& key) : m_ctx(ctx) { ctx.Push(key); }
    PathStep(ReadContext& ctx, size_t index) : m_ctx(ctx) { ctx.Push(index); }
    ~PathStep() { m_ctx.Pop(); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    ReadContext& m_ctx;
};

/// Writing a value to a content file: turns live references into file-local ones.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    /// The file form of a reference to an object or component (null when none or outside).
    virtual Json WriteRef(ObjectId id) = 0;
};

/// Copying a value from one instance to another: references into the copied tree are remapped.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    /// The copy of id when it is inside the copied tree, else id itself.
    virtual ObjectId Remap(ObjectId id) const = 0;
};

/// A field's shape: its kind and what the kind needs (enum table, asset kind, element, record).
struct ValueShape {
    FieldKind kind = FieldKind::Int;
    const EnumTable* enumTable = nullptr;
    AssetKind assetKind = AssetKind::File;
    /// Record, data asset or component type (for Record, Asset of DataAsset, ComponentRef);
    /// nullptr for "any component".
    const TypeInfo* type = nullptr;
    /// For List: the element shape.
    std::shared_ptr<const ValueShape> element;
    /// For Callbacks: the argument handed to dynamic targets.
    ArgKind dynamicArg = ArgKind::None;

    /// Text for error lines and docs: "float", "list of int", "reference to RigidBody2D".
    std::string Describe() const;
};

/// Reads, writes and copies one field of an instance of its owner type (void* = owner*).
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual bool Read(void* owner, const Json& v, ReadContext& ctx) const = 0;
    virtual Json Write(const void* owner, WriteContext& ctx) const = 0;
    virtual void Copy(const void* src, void* dst, CopyContext& ctx) const = 0;
};

/// One serialized field.
struct FieldInfo {
    std::string name;
    ValueShape shape;
    std::shared_ptr<const FieldAccess> access;
};

/// One operation callable by name, with none or one argument.
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// For component arguments: the C++ check of a candidate, and its registered type if any.
    bool (*acceptArg)(const Object*) = nullptr;
    const TypeInfo* argType = nullptr;
    /// Calls the operation on an owner instance (void* = owner*).
    std::function<void(void* owner, const ArgValue& arg)> call;
};

/// The description of one registered type.
class TypeInfo {
public:
    enum class Category { Component, Record, DataAsset, SceneObject };

    /// Name in content files (the class name); "" until registered.
    std::string name;
    Category category = Category::Record;
    /// The registered base whose fields and operations this type inherited (or nullptr).
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    /// Components: makes a default instance (nullptr for abstract types).
    std::function<std::unique_ptr<Component>()> createComponent;
    /// Records and data assets: makes a default instance as a shared pointer.
    std::function<std::shared_ptr<void>()> createShared;
    /// Components and scene objects: the owner pointer of an object of this type (nullptr when
    /// it is not one).
    void* (*fromObject)(Object*) = nullptr;
    /// Components: true when obj's most derived class is exactly this type.
    bool (*isExactly)(const Object*) = nullptr;
    /// Extra copying after the fields (state the fields do not cover); may be empty.
    std::function<void(void* dst, const void* src)> copyHook;
    /// Components: remarks on a loaded instance's values that are not errors (an operation name
    /// that no registered type has, ...); `nudge-tool check` prints them. May be empty.
    std::function<void(const void* owner, std::vector<std::string>& notes)> contentNotes;

    const FieldInfo* FindField(const std::string& n) const;
    const OperationInfo* FindOperation(const std::string& n) const;
    /// True when this is t or inherits from it.
    bool IsA(const TypeInfo& t) const;
    /// True when obj is an instance of this type (components and scene objects only).
    bool IsInstance(const Object* obj) const { return fromObject && fromObject(const_cast<Object*>(obj)); }
    /// The value each field has on a default-constructed instance ("defaults" object, keyed by
    /// field name; references and callback lists are null / empty). Built on first use.
    const Json& Defaults() const;

private:
    mutable std::unique_ptr<Json> m_defaults;
};

} // namespace nudge
