/*
 * Hands out copies of templates or live objects and recycles the returned ones. A spawn first
 * looks for an idle copy under its source key and otherwise instantiates and records a new one.
 * Returning deactivates the copy and files its handle under that key. The spawn count of each copy
 * ties a delayed return to the use it was requested for. Handles are checked when used, so copies
 * destroyed elsewhere are skipped, and pruning clears their records.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/time.h"

namespace nudge {

ObjectPool& ObjectPool::Of(Engine& engine) {
    if (auto* p = engine.GetSystem<ObjectPool>()) return *p;
    return *engine.AddSystem(std::make_unique<ObjectPool>());
}

SceneObject* ObjectPool::Spawn(const TemplateRef& tmpl, Vec3 position, float rotation, SceneObject* parent) {
    return Spawn(tmpl.Shared(), position, rotation, parent);
}

SceneObject* ObjectPool::Spawn(const std::shared_ptr<const ContentTemplate>& tmpl, Vec3 position, float rotation,
                               SceneObject* parent) {
    if (!tmpl) return nullptr;
    if (SceneObject* o = Reuse({tmpl.get(), {}}, position, rotation, true, parent)) return o;
    InstantiateOptions opt;
    opt.setPose = true;
    opt.position = position;
    opt.rotation = rotation;
    SceneObject* o = Instantiate(*tmpl, parent, opt);
    if (!o) return nullptr;
    // Keys hold the bare template address. Keeping the template alive stops a later template from
    // getting the same address and being served these copies; the search keeps each one listed
    // once.
    if (std::find(m_templates.begin(), m_templates.end(), tmpl) == m_templates.end()) m_templates.push_back(tmpl);
    return Track({tmpl.get(), {}}, o);
}

SceneObject* ObjectPool::SpawnLocal(const TemplateRef& tmpl, SceneObject* parent) {
    auto t = tmpl.Shared();
    if (!t) return nullptr;
    // Passing false for the pose makes Reuse hand the copy back still inactive, so it can be
    // activated below once its local transform is set.
    if (SceneObject* o = Reuse({t.get(), {}}, {}, 0.0f, false, parent)) {
        // Reused copies take the template root's own transform as their local pose again.
        const auto& root = t->Objects().front();
        o->SetLocalPosition(root.position);
        o->SetLocalRotation(root.rotation);
        o->SetLocalScale(root.scale);
        o->SetActive(true);
        return o;
    }
    SceneObject* o = Instantiate(*t, parent);
    if (!o) return nullptr;
    if (std::find(m_templates.begin(), m_templates.end(), t) == m_templates.end()) m_templates.push_back(t);
    return Track({t.get(), {}}, o);
}

SceneObject* ObjectPool::Spawn(const SceneObject& original, Vec3 position, float rotation, SceneObject* parent) {
    // The null template pointer separates these keys from template keys, so only the id identifies
    // the source.
    const SourceKey key{nullptr, original.Id()};
    if (SceneObject* o = Reuse(key, position, rotation, true, parent)) return o;
    InstantiateOptions opt;
    opt.setPose = true;
    opt.position = position;
    opt.rotation = rotation;
    SceneObject* o = Instantiate(original, parent, opt);
    if (!o) return nullptr;
    return Track(key, o);
}

SceneObject* ObjectPool::Reuse(const SourceKey& key, Vec3 position, float rotation, bool setPose, SceneObject* parent) {
    auto it = m_idle.find(key);
    if (it == m_idle.end()) return nullptr;
    auto& list = it->second;
    // Takes the most recently returned copy first. Handles that are dead, being destroyed or
    // without an entry are dropped on the way, and nullptr tells the caller to instantiate.
    while (!list.empty()) {
        Handle<SceneObject> h = list.back();
        list.pop_back();
        SceneObject* o = h.Get();
        if (!o || o->IsDestroying()) continue;
        auto e = m_entries.find(o->Id());
        if (e == m_entries.end()) continue;
        e->second.idle = false;
        ++e->second.spawnCount;
        // The parent is set before the world pose, which would otherwise shift with the new
        // parent, and activation comes last so that activation calls see the final place.
        o->SetParent(parent, false);
        if (setPose) {
            o->SetPosition(position);
            o->SetRotation(rotation);
            o->SetActive(true);
        }
        return o;
    }
    return nullptr;
}

SceneObject* ObjectPool::Track(const SourceKey& key, SceneObject* o) {
    Entry e;
    e.key = key;
    // Counting starts at 1, which leaves 0 for objects the pool does not know.
    e.spawnCount = 1;
    m_entries[o->Id()] = e;
    return o;
}

void ObjectPool::Return(SceneObject* object) {
    if (!object || object->IsDestroying()) return;
    auto e = m_entries.find(object->Id());
    if (e == m_entries.end()) {
        object->Destroy();
        return;
    }
    if (e->second.idle) return;
    // Marked idle before deactivation, so a Return of the same object from a deactivation callback
    // ends at the check above and cannot file it twice.
    e->second.idle = true;
    object->SetActive(false);
    m_idle[e->second.key].push_back(Handle<SceneObject>(object));
}

void ObjectPool::Return(SceneObject* object, float delay) {
    if (!object) return;
    if (delay <= 0.0f) {
        Return(object);
        return;
    }
    auto e = m_entries.find(object->Id());
    // Remembers which use the return is meant for. If a copy with count 1 is returned early and
    // spawned again, its count becomes 2 and this request is dropped when due. Objects unknown to
    // the pool store 0 and are destroyed when the time comes.
    uint64_t count = e == m_entries.end() ? 0 : e->second.spawnCount;
    m_pending.push_back({Handle<SceneObject>(object), count, Time::GameTime() + delay});
}

bool ObjectPool::IsPooled(const SceneObject* object) const { return object && m_entries.count(object->Id()) > 0; }

bool ObjectPool::IsIdle(const SceneObject* object) const {
    if (!object) return false;
    auto e = m_entries.find(object->Id());
    return e != m_entries.end() && e->second.idle;
}

size_t ObjectPool::IdleCount() const {
    size_t n = 0;
    for (const auto& [key, list] : m_idle)
        for (const auto& h : list)
            if (h.Get() && !h->IsDestroying()) ++n;
    return n;
}

void ObjectPool::OnUpdate() {
    if (!m_pending.empty()) {
        double now = Time::GameTime();
        // Due returns are moved out first, because Return can run callbacks that add to m_pending
        // and would invalidate the iterator.
        std::vector<PendingReturn> due;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->at <= now) {
                due.push_back(*it);
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& p : due) {
            SceneObject* o = p.object.Get();
            if (!o) continue;
            auto e = m_entries.find(o->Id());
            // Spawned again since the delayed return was asked for: that return is stale.
            if (e != m_entries.end() && (e->second.idle || e->second.spawnCount != p.spawnCount)) continue;
            Return(o);
        }
    }
    // True on every 64th frame, such as 0, 64 and 128.
    if ((Time::FrameCount() & 63) == 0) Prune();
}

void ObjectPool::OnSceneUnloading() { Prune(); }

// Only tidies memory: Reuse and IdleCount skip dead handles themselves, so the moment of pruning
// does not change their results. Emptied lists and the held templates stay.
void ObjectPool::Prune() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!Handle<SceneObject>::FromId(it->first))
            it = m_entries.erase(it);
        else
            ++it;
    }
    for (auto& [key, list] : m_idle)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<SceneObject>& h) { return !h.Get(); }),
                   list.end());
}

} // namespace nudge
