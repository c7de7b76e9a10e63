/*
 * Carries scene objects and their components through creation, activation, per-frame calls and
 * destruction. The tree is owned through m_roots and the child lists; RefreshActivation walks it
 * and turns changes of activity into component calls, and a behaviour's first enabling queues a
 * start that FlushStarts runs later. Frame sets the order: starts, fixed steps, updates, routines,
 * late updates, rendering, then queued destruction and a pending scene load. Handlers may add or
 * free things in the middle of a walk, so loops go by index and targets are held as handles.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/main_thread_queue.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace nudge {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() {
    if (g_current) Log::Warning("a second engine was created; the newest one is current");
    g_current = this;
    Time::Reset();
    m_index.SetRoots(&m_roots);
}

Engine::~Engine() {
    Quit();
    m_routines.Clear();
    // Objects go before the systems: components may still talk to their system while freed.
    m_systems.clear();
    // Destroying an older engine must leave a newer one current, so the pointer is cleared only by
    // the engine it names.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine exists");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// --- objects ------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
    SceneObject* raw = o.get();
    m_index.Invalidate();
    if (parent) {
        raw->m_parent = parent;
        // A child takes its parent's scene. Scene loads test the index of roots only, so a child
        // goes or stays with its root.
        raw->m_sceneIndex = parent->m_sceneIndex;
        parent->m_children.push_back(std::move(o));
    } else {
        raw->m_sceneIndex = m_loadingScene;
        m_roots.push_back(std::move(o));
    }
    // In a batch the object stays inactive, since RefreshActivation needs m_lifecycleStarted.
    // Outside one it is activated here, before the caller can add components to it.
    if (m_batchDepth > 0) {
        m_batchObjects.push_back(raw);
    } else {
        raw->m_lifecycleStarted = true;
        RefreshActivation(raw);
    }
    return raw;
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots) out.push_back(r.get());
    return out;
}

SceneObject* Engine::Find(const std::string& name) const {
    size_t slash = name.find('/');
    if (slash != std::string::npos) {
        std::string head = name.substr(0, slash);
        // For "A/B/C" the head is "A" and FindChild gets "B/C". A root "A" without an active match
        // does not end the search: later roots of the same name are tried too.
        for (const auto& r : m_roots)
            if (r->Name() == head && r->ActiveInHierarchy())
                if (SceneObject* o = r->FindChild(name.substr(slash + 1)); o && o->ActiveInHierarchy()) return o;
        return nullptr;
    }
    // Roots and children are pushed in reverse so that they pop in list order. Skipping an
    // inactive object skips its whole subtree.
    std::vector<SceneObject*> stack;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (o->Name() == name) return o;
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

void Engine::BeginLifecycleBatch() { ++m_batchDepth; }

void Engine::EndLifecycleBatch() {
    if (m_batchDepth <= 0) return;
    if (--m_batchDepth > 0) return;
    // The lists are emptied before any handler runs, so a batch opened by a handler collects only
    // its own objects and components.
    std::vector<SceneObject*> objects;
    objects.swap(m_batchObjects);
    std::vector<Handle<Component>> components;
    components.swap(m_batchComponents);
    // Objects created in the batch can be freed by the calls below; keep handles to them.
    std::vector<Handle<SceneObject>> handles(objects.begin(), objects.end());
    // All flags are set before the first refresh, because refreshing a parent walks into its
    // children, and a child without the flag would be passed over and activated out of tree order.
    for (SceneObject* o : objects) o->m_lifecycleStarted = true;
    for (auto& h : handles)
        if (SceneObject* o = h.Get()) RefreshActivation(o);
    // A refresh that finds no change returns before reaching the components, so those added to an
    // object that was already active are woken here.
    for (auto& h : components)
        if (Component* c = h.Get(); c && !c->m_awake && c->m_object->m_activeInHierarchy) ActivateComponent(c);
}

// --- activation ---------------------------------------------------------------------------

void Engine::RefreshActivation(SceneObject* o) {
    bool parentActive = o->m_parent ? o->m_parent->m_activeInHierarchy : true;
    bool want = o->m_activeSelf && parentActive && o->m_lifecycleStarted && !o->m_destroying;
    // An unchanged state ends the walk here, so a child that is switched off itself keeps its
    // subtree untouched when its parent changes.
    if (want == o->m_activeInHierarchy) return;
    Handle<SceneObject> self(o);
    ++m_cascadeDepth;
    // Stored before the calls, so handlers read the new state and a nested refresh of this object
    // compares against it.
    o->m_activeInHierarchy = want;
    // Index loops: handlers may add components or children while we walk.
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        if (c->m_destroying) continue;
        if (want)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
        if (!self || o->m_activeInHierarchy != want) break;
    }
    if (self && o->m_activeInHierarchy == want)
        for (size_t i = 0; i < o->m_children.size(); ++i) RefreshActivation(o->m_children[i].get());
    --m_cascadeDepth;
}

void Engine::ActivateComponent(Component* c) {
    SceneObject* o = c->m_object;
    if (!o->m_activeInHierarchy || c->m_destroying) return;
    ++m_cascadeDepth;
    // Creation does not depend on the component's own switch: a disabled component on an active
    // object still gets OnCreate. The flag is set first so that a nested activation cannot run it
    // twice.
    if (!c->m_awake) {
        c->m_awake = true;
        c->OnCreate();
    }
    // Tested again because OnCreate may have switched the component or its object off, or already
    // enabled it through SetEnabled.
    if (c->m_enabled && !c->m_enabledCalled && o->m_activeInHierarchy && !c->m_destroying) {
        c->m_enabledCalled = true;
        c->OnEnable();
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->m_started) QueueStart(b);
    }
    --m_cascadeDepth;
}

void Engine::DeactivateComponent(Component* c) {
    // OnDisable is paired with an earlier OnEnable. A component switched off before its object
    // gets no second call, but its routines outlived the switch and must stop with the object.
    if (!c->m_enabledCalled) {
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !c->m_object->m_activeInHierarchy) m_routines.StopAll(b);
        return;
    }
    ++m_cascadeDepth;
    c->m_enabledCalled = false;
    c->OnDisable();
    c->RunUndoActions();
    // Routines stop with the object's deactivation, not with the component's switch.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && (!c->m_object->m_activeInHierarchy || c->m_destroying))
        m_routines.StopAll(b);
    --m_cascadeDepth;
}

void Engine::QueueStart(Behaviour* b) {
    // One entry is enough: a behaviour disabled and enabled again before the flush would otherwise
    // be queued twice.
    if (b->m_startQueued) return;
    b->m_startQueued = true;
    m_startQueue.push_back(b);
}

void Engine::FlushStarts() {
    // Starts can create objects whose starts run in the same flush.
    while (!m_startQueue.empty()) {
        std::vector<Handle<Behaviour>> batch;
        batch.swap(m_startQueue);
        for (auto& h : batch) {
            Behaviour* b = h.Get();
            if (!b) continue;
            // Cleared even when the start is skipped below, so a behaviour that is disabled now
            // can be queued again by its next enabling.
            b->m_startQueued = false;
            if (b->m_started || !b->m_enabledCalled) continue;
            b->m_started = true;
            b->OnStart();
        }
    }
}

void Engine::RegisterBehaviour(Behaviour* b) { m_behaviours.push_back(b); }

void Engine::UnregisterBehaviour(Behaviour* b) {
    // The slot is emptied rather than erased, because Frame may be looping over this list by index
    // and a shift would make it miss a behaviour.
    auto it = std::find(m_behaviours.begin(), m_behaviours.end(), b);
    if (it != m_behaviours.end()) {
        *it = nullptr;
        m_behaviourHoles = true;
    }
}

void Engine::CompactBehaviours() {
    if (!m_behaviourHoles) return;
    // Erasing moves the later entries, so Frame calls this only after its last behaviour loop.
    m_behaviours.erase(std::remove(m_behaviours.begin(), m_behaviours.end(), nullptr), m_behaviours.end());
    m_behaviourHoles = false;
}

void Engine::NotifyLayerChanged(SceneObject& o) {
    for (auto& s : m_systems) s->OnObjectLayerChanged(o);
}

void Engine::NotifyParentChanged(SceneObject& o) {
    m_index.Invalidate();
    for (auto& s : m_systems) s->OnObjectParentChanged(o);
}

// --- destruction --------------------------------------------------------------------------

void Engine::QueueDestroy(ObjectId id, double delay) {
    // At game time 12.5 a delay of 2 is due at 14.5. A delay of zero or less stores -1, which is
    // due at the next processing whatever the clock says.
    m_destroyQueue.push_back({id, delay > 0.0 ? Time::GameTime() + delay : -1.0});
}

void Engine::ProcessDestroyQueue() {
    // Destruction handlers can queue more; keep going until nothing due is left.
    for (int round = 0; round < 64; ++round) {
        std::vector<PendingDestroy> due, later;
        for (auto& p : m_destroyQueue) (p.at <= Time::GameTime() + 1e-7 ? due : later).push_back(p);
        if (due.empty()) break;
        // Entries not yet due return to the member before anything is destroyed, so requests made
        // by handlers join them instead of being overwritten.
        m_destroyQueue.swap(later);
        for (auto& p : due) {
            // An id queued twice, or one freed along with its parent, resolves to null; both casts
            // then fail and the entry is skipped.
            Object* obj = ObjectRegistry::Resolve(p.id);
            if (auto* so = dynamic_cast<SceneObject*>(obj))
                DestroyObjectNow(so);
            else if (auto* c = dynamic_cast<Component*>(obj))
                DestroyComponentNow(c);
        }
        if (!m_destroyQueue.empty() && m_destroyQueue.size() == later.size()) break;
    }
}

// RefreshActivation never makes a marked object active, so handlers running during the teardown
// cannot switch the descendants back on.
void Engine::MarkDestroying(SceneObject* o) {
    o->m_destroying = true;
    for (auto& ch : o->m_children) MarkDestroying(ch.get());
}

void Engine::CallOnDestroy(SceneObject* o) {
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        // Marked before the call so that each component gets OnDestroy at most once; those that
        // were never created get none.
        if (!c->m_destroying) {
            c->m_destroying = true;
            if (c->m_awake) c->OnDestroy();
        }
    }
    for (size_t i = 0; i < o->m_children.size(); ++i) CallOnDestroy(o->m_children[i].get());
}

std::unique_ptr<SceneObject> Engine::DetachFromParent(SceneObject* o) {
    auto& list = o->m_parent ? o->m_parent->m_children : m_roots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == o) {
            // Ownership leaves the list before the entry is erased, so the caller decides when the
            // destructor runs and the list is already consistent by then.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    return nullptr;
}

// Works in passes: OnDisable through the subtree, then OnDestroy, then freeing. Related objects
// therefore still exist while the handlers look at each other.
void Engine::DestroyObjectNow(SceneObject* o) {
    if (o->m_destroying && !o->m_activeInHierarchy && o->m_components.empty() && o->m_children.empty()) return;
    Handle<SceneObject> self(o);
    MarkDestroying(o);
    if (o->m_activeInHierarchy) {
        // Deactivation calls first (OnDisable), as if the object were switched off.
        o->m_destroying = false;
        bool wasActive = o->m_activeSelf;
        o->m_activeSelf = false;
        RefreshActivation(o);
        o->m_activeSelf = wasActive;
        o->m_destroying = true;
    }
    if (!self) return;
    ++m_cascadeDepth;
    CallOnDestroy(o);
    --m_cascadeDepth;
    if (!self) return;
    std::unique_ptr<SceneObject> owned = DetachFromParent(o);
    owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->m_destroying && !c->m_awake) return;
    Handle<Component> self(c);
    DeactivateComponent(c);
    if (!self) return;
    if (!c->m_destroying) {
        c->m_destroying = true;
        if (c->m_awake) c->OnDestroy();
    }
    // DeactivateComponent leaves routines running while the object is active and the component
    // unmarked, which is the usual case when a component is destroyed alone.
    if (auto* b = dynamic_cast<Behaviour*>(c)) m_routines.StopAll(b);
    SceneObject* o = c->m_object;
    for (auto it = o->m_components.begin(); it != o->m_components.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> owned = std::move(*it);
            o->m_components.erase(it);
            break;
        }
}

// --- scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneFactory factory) {
    if (buildIndex < 0) return;
    // Indexes may come in any order. Registering 3 when two scenes exist grows the table to 4 and
    // leaves entry 2 without a factory, which LoadScene rejects.
    if (size_t(buildIndex) >= m_scenes.size()) m_scenes.resize(size_t(buildIndex) + 1);
    m_scenes[size_t(buildIndex)] = {std::move(name), std::move(factory)};
}

const std::string& Engine::SceneName(int buildIndex) const {
    static const std::string none;
    return buildIndex >= 0 && size_t(buildIndex) < m_scenes.size() ? m_scenes[size_t(buildIndex)].name : none;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount() || !m_scenes[size_t(buildIndex)].factory) {
        Log::Error("LoadScene: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    // Only noted here; a later call in the same frame replaces it, so the last valid request wins.
    m_pendingScene = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
    LoadScene(buildIndex);
    if (m_pendingScene >= 0) {
        int i = m_pendingScene;
        m_pendingScene = -1;
        DoLoadScene(i);
    }
}

void Engine::RestartPlay() {
    m_fixedAccumulator = 0.0;
    // Frame adds no time to the accumulator when its number matches. The next frame has a higher
    // number, so stepping resumes by itself.
    m_fixedRestartFrame = Time::FrameCount();
    for (auto& s : m_systems) s->OnPlayRestart();
}

void Engine::DoLoadScene(int buildIndex) {
    for (auto& s : m_systems) s->OnSceneUnloading();
    // Handles, because destroying one root runs handlers that may affect the others. Roots with
    // scene index -1 are kept across loads.
    std::vector<Handle<SceneObject>> doomed;
    for (auto& r : m_roots)
        if (r->m_sceneIndex != -1) doomed.push_back(r.get());
    for (auto& h : doomed)
        if (SceneObject* o = h.Get()) DestroyObjectNow(o);
    // Carries out requests the old scene's handlers queued, before the new scene is built.
    ProcessDestroyQueue();
    m_activeScene = buildIndex;
    // CreateObject stamps new roots with this index, also those made long after the load.
    m_loadingScene = buildIndex;
    // The new scene's cameras frame the world clear of what covers the screen now.
    Screen::SettleViewRoom();
    // Time the old scene's physics steps had not used yet would shift every step of the new one,
    // and the physics world keeps traces of what it held: the new scene starts afresh.
    RestartPlay();
    BeginLifecycleBatch();
    m_scenes[size_t(buildIndex)].factory(*this);
    EndLifecycleBatch();
}

// --- loop ---------------------------------------------------------------------------------

void Engine::Frame(double realDt) {
    if (realDt < 0.0) realDt = 0.0;
    Time::State& t = Time::s;
    t.unscaledDeltaTime = float(realDt);
    // With realDt 0.02, timeScale 1 and slowMotion 0.5, game time advances by 0.01 while real time
    // advances by the full 0.02.
    const double scale = double(t.timeScale) * double(t.slowMotion);
    t.deltaTime = float(realDt * scale);
    t.realTime += realDt;
    t.gameTime += realDt * scale;
    ++t.frameCount;
    uint64_t frame = t.frameCount;

    for (auto& s : m_systems) s->OnFrameBegin();
    // Results of work done on other threads (web requests) continue here, on the main thread.
    MainThreadQueue::Drain();
    FlushStarts();

    // Fixed physics steps from the accumulated game time.
    if (m_fixedRestartFrame != frame) m_fixedAccumulator += t.deltaTime;
    int steps = 0;
    // With 0.05 accumulated and a step of 0.02, two steps run and 0.01 stays for the next frame.
    while (m_fixedAccumulator >= t.fixedDeltaTime && steps < m_maxFixedSteps) {
        m_fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        float saved = t.deltaTime;
        // Code that reads deltaTime during a step gets the step's length; the frame's value
        // returns afterwards.
        t.deltaTime = t.fixedDeltaTime;
        // The count is taken once, so behaviours registered during the pass wait for the next one.
        // Entries are read by index because adding may reallocate the list, and null marks a freed
        // behaviour.
        for (size_t i = 0, n = m_behaviours.size(); i < n; ++i) {
            Behaviour* b = m_behaviours[i];
            if (b && (b->m_wants & Behaviour::kWantsFixedUpdate) && b->m_started && b->m_enabledCalled)
                b->OnFixedUpdate();
        }
        for (auto& s : m_systems) s->OnFixedStep(t.fixedDeltaTime);
        t.deltaTime = saved;
        t.inFixedStep = false;
        // Behaviours enabled during this step get OnStart now and can take part in the next step.
        FlushStarts();
    }
    // A backlog beyond the limit is dropped so that later frames need not catch up. With 8 steps
    // of 0.02 and 0.5 accumulated, 0.16 is stepped and 0.34 discarded; a remainder shorter than
    // one step is kept.
    if (steps == m_maxFixedSteps && m_fixedAccumulator >= t.fixedDeltaTime) m_fixedAccumulator = 0.0;

    for (size_t i = 0, n = m_behaviours.size(); i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && (b->m_wants & Behaviour::kWantsUpdate) && b->m_started && b->m_enabledCalled) b->OnUpdate();
    }
    m_routines.TickUpdate(frame);
    for (auto& s : m_systems) s->OnUpdate();
    // No starts are flushed after the updates, so a behaviour created in OnUpdate gets OnStart and
    // its first late update in the next frame.
    for (size_t i = 0, n = m_behaviours.size(); i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && (b->m_wants & Behaviour::kWantsLateUpdate) && b->m_started && b->m_enabledCalled) b->OnLateUpdate();
    }
    for (auto& s : m_systems) s->OnLateUpdate();
    for (auto& s : m_systems) s->OnRender();
    m_routines.TickEndOfFrame(frame);
    ProcessDestroyQueue();
    if (m_pendingScene >= 0) {
        int i = m_pendingScene;
        // Cleared before loading, so a scene requested while this one is being built stays pending
        // for the next frame's end.
        m_pendingScene = -1;
        DoLoadScene(i);
    }
    CompactBehaviours();
    for (auto& s : m_systems) s->OnFrameEnd();
}

void Engine::RunFrames(int count, double dt) {
    for (int i = 0; i < count && !m_quitRequested; ++i) Frame(dt);
}

void Engine::Quit() {
    if (m_quitDone) return;
    // Set first, so a handler calling Quit again returns at once, as does the destructor after an
    // explicit Quit.
    m_quitDone = true;
    // OnQuit runs for all created behaviours before anything is destroyed, so handlers still find
    // the whole scene.
    for (size_t i = 0; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]; b && b->m_awake) b->OnQuit();
    std::vector<Handle<SceneObject>> all;
    for (auto& r : m_roots) all.push_back(r.get());
    // Roots go newest first, the reverse of their creation.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (SceneObject* o = it->Get()) DestroyObjectNow(o);
    m_roots.clear();
    m_destroyQueue.clear();
    m_startQueue.clear();
}

} // namespace nudge
