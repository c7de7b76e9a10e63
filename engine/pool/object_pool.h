#pragma once
// The object pool: spawns copies of a template (a template file or a live original) and takes
// them back. A returned object is deactivated and kept; the next spawn of the same template
// reuses that very object (so handles to it stay valid) and it gets its activation calls again.
//
//     SceneObject* drop = ObjectPool::Of(engine).Spawn(waterTemplate, pos, rot, toilet);
//     ObjectPool::Of(engine).Return(drop, 2.0f);   // back to the pool after 2 s of game time

#include <map>
#include <memory>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/content_template.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {

class ObjectPool : public EngineSystem {
public:
    /// The pool of an engine (added as a system on first use).
    static ObjectPool& Of(Engine& engine);

    /// Spawns a copy of a template file at a world position and rotation (degrees) under
    /// parent (nullptr: a scene root). nullptr for an unset template.
    SceneObject* Spawn(const TemplateRef& tmpl, Vec3 position, float rotation, SceneObject* parent = nullptr);
    SceneObject* Spawn(const std::shared_ptr<const ContentTemplate>& tmpl, Vec3 position, float rotation,
                       SceneObject* parent = nullptr);
    /// Spawns a copy of a template under parent in the parent's space: the template root's own
    /// transform becomes the local pose.
    SceneObject* SpawnLocal(const TemplateRef& tmpl, SceneObject* parent);
    /// Spawns a copy of a live original (a scene object used as template) at a world pose.
    SceneObject* Spawn(const SceneObject& original, Vec3 position, float rotation, SceneObject* parent = nullptr);

    /// Takes an object back: deactivated now and kept for reuse. Objects that did not come from
    /// the pool are destroyed instead. Returning twice does nothing.
    void Return(SceneObject* object);
    /// Takes an object back after delay seconds of game time (cancelled when the object is
    /// returned and spawned again before then).
    void Return(SceneObject* object, float delay);

    /// True when the object came from this pool (spawned or waiting for reuse).
    bool IsPooled(const SceneObject* object) const;
    /// True when the object is in the pool waiting for reuse.
    bool IsIdle(const SceneObject* object) const;
    /// Number of objects waiting for reuse across all templates (dead ones not counted).
    size_t IdleCount() const;

    void OnUpdate() override;
    void OnSceneUnloading() override;

private:
    /// What a pooled copy is a copy of: a template (by address) or a live original (by id, so a
    /// destroyed original's copies never serve a new object in its slot).
    struct SourceKey {
        const void* tmpl = nullptr;
        ObjectId original;
        bool operator<(const SourceKey& o) const { return tmpl != o.tmpl ? tmpl < o.tmpl : original < o.original; }
    };
    struct Entry {
        SourceKey key;
        bool idle = false;
        uint64_t spawnCount = 0;
    };
    struct PendingReturn {
        Handle<SceneObject> object;
        uint64_t spawnCount = 0;
        double at = 0;
    };
    SceneObject* Reuse(const SourceKey& key, Vec3 position, float rotation, bool setPose, SceneObject* parent);
    SceneObject* Track(const SourceKey& key, SceneObject* o);
    void Prune();

    std::map<ObjectId, Entry> m_entries;
    std::map<SourceKey, std::vector<Handle<SceneObject>>> m_idle;
    std::vector<PendingReturn> m_pending;
    /// Keeps templates alive while copies of them are pooled.
    std::vector<std::shared_ptr<const ContentTemplate>> m_templates;
};

} // namespace nudge
