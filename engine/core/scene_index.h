#pragma once
// Lists of the components of a few types in the loaded scenes, kept between frames: systems that
// look for the same things every frame (cameras, canvases, renderers) read them here instead of
// walking the scene tree. One walk over the whole tree refreshes every list, the first time one
// is read after the tree changed (an object created, a component added, an object moved to a new
// parent); freed components drop out on their own, as the lists hold handles.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {

class SceneIndex {
public:
    /// Ts on objects active in the hierarchy that are not being destroyed, in tree order (depth
    /// first over the roots), as Engine::FindAll<T>() lists them. The pointers are for this call.
    template <typename T>
    void Active(std::vector<T*>& out) {
        out.clear();
        for (const Handle<Component>& h : Items(&IsA<T>)) {
            Component* c = h.Get();
            if (c && !c->IsDestroying() && c->GetObject().ActiveInHierarchy()) out.push_back(static_cast<T*>(c));
        }
    }
    template <typename T>
    std::vector<T*> Active() {
        std::vector<T*> out;
        Active(out);
        return out;
    }

    /// The tree changed: the next read walks it again.
    void Invalidate() { ++m_version; }
    /// Walks of the whole tree done so far.
    uint64_t Walks() const { return m_walks; }

private:
    friend class Engine;
    using Test = bool (*)(const Component*);
    template <typename T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    struct List {
        Test test;
        std::vector<Handle<Component>> items;
    };
    const std::vector<Handle<Component>>& Items(Test test);
    void Walk(const SceneObject& o);
    void SetRoots(const std::vector<std::unique_ptr<SceneObject>>* roots) { m_roots = roots; }

    const std::vector<std::unique_ptr<SceneObject>>* m_roots = nullptr;
    std::vector<List> m_lists;
    uint64_t m_version = 1;
    uint64_t m_builtVersion = 0;
    uint64_t m_walks = 0;
};

} // namespace nudge
