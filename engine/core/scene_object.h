#pragma once
// A node of the scene tree: name, tag, layer, activation, parent and children, a 2D transform
// (with z for ordering) and the components attached to it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace nudge {

class Component;
class Engine;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // --- identity -------------------------------------------------------------------------
    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    /// Layer 0..31; out-of-range values are clamped.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    /// Scene this object belongs to (its build index); -1 for objects kept across loads.
    int SceneIndex() const { return m_sceneIndex; }

    // --- activation -----------------------------------------------------------------------
    bool ActiveSelf() const { return m_activeSelf; }
    /// True when this object and all its parents are active (and its lifecycle has started).
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activates or deactivates; the change cascades to the children's activation calls.
    void SetActive(bool active);
    /// True from Destroy() until the object is freed at the end of the frame.
    bool IsDestroying() const { return m_destroying || m_destroyQueued; }

    // --- hierarchy ------------------------------------------------------------------------
    SceneObject* Parent() const { return m_parent; }
    size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    /// Index among the parent's children (or among the scene roots).
    int SiblingIndex() const;
    /// Moves under a new parent (nullptr: a root of its scene). Keeps the world pose when asked.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    /// First child with the name, or a path "A/B/C" below this object.
    SceneObject* FindChild(const std::string& pathOrName) const;
    /// True when this is other or below it.
    bool IsDescendantOf(const SceneObject* other) const;
    SceneObject* Root();

    // --- transform ------------------------------------------------------------------------
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    /// Rotation about z in degrees, relative to the parent.
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    /// World rotation about z in degrees.
    float Rotation() const;
    void SetRotation(float degrees);
    /// World scale (product of the local scales up the chain).
    Vec3 LossyScale() const;
    /// Local +y axis in world space; setting it rotates the object so +y points along v.
    Vec2 Up() const;
    void SetUp(Vec2 v);
    /// Local +x axis in world space.
    Vec2 Right() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 InverseTransformDirection(Vec2 world) const;
    /// Bumped on every transform write of this object; physics uses it to see teleports.
    uint64_t TransformVersion() const { return m_transformVersion; }
    /// Sum of the transform versions of this object and all its parents.
    uint64_t HierarchyTransformVersion() const;

    // --- components -----------------------------------------------------------------------
    /// Creates and attaches a component; its creation and activation calls run now when the
    /// object is active (unless a lifecycle batch is open).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Attaches an already created component (the content loader uses this).
    Component* Attach(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(size_t i) const { return i < m_components.size() ? m_components[i].get() : nullptr; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) out.push_back(t);
        return out;
    }
    /// Calls fn(T*) for each live T on this object without building a list (fn returns true to stop).
    template <typename T, typename F>
    bool ForEachComponent(F&& fn) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get()))
                if (fn(t)) return true;
        return false;
    }
    /// Calls fn(T*) for each T on this object and its descendants, depth first, without building a
    /// list (active only unless includeInactive). fn must not change the hierarchy.
    template <typename T, typename F>
    void ForEachComponentInChildren(F&& fn, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        ForEachComponent<T>([&](T* t) {
            fn(t);
            return false;
        });
        for (const auto& ch : m_children) ch->ForEachComponentInChildren<T>(fn, includeInactive);
    }
    /// First T on this object or its parents (active objects only unless includeInactive).
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (includeInactive || o->m_activeInHierarchy)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// First T on this object or its descendants, depth first (active only unless includeInactive).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // --- lifetime -------------------------------------------------------------------------
    /// Destroys the object and its subtree at the end of the frame (after delay seconds of game time).
    void Destroy(float delay = 0.0f);
    /// Destroys at once; falls back to the end of the frame while a cascade is running.
    void DestroyImmediate();
    /// Keeps the object (a root) alive across scene loads.
    void DontDestroyOnLoad();

    Engine& GetEngine() const { return *m_engine; }

private:
    friend class Engine;
    friend class Component;
    SceneObject(Engine& engine, std::string name);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) out.push_back(t);
        for (const auto& ch : m_children) ch->CollectInChildren(out, includeInactive);
    }
    static bool IsComponentDestroyed(const Component* c);
    void MarkTransformChanged() { ++m_transformVersion; }

    Engine* m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_sceneIndex = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    bool m_destroyQueued = false;
    bool m_lifecycleStarted = false;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_localPosition;
    float m_localRotation = 0.0f;
    Vec3 m_localScale{1.0f, 1.0f, 1.0f};
    uint64_t m_transformVersion = 0;
};

} // namespace nudge
