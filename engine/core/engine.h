#pragma once
// The engine: owns the scene objects, the frame loop, the scenes by build index, the routine
// scheduler and the platform systems. One engine is current at a time (tests make their own).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine_system.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_index.h"
#include "engine/core/scene_object.h"

namespace nudge {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that is alive now. Only valid while one exists.
    static Engine& Current();
    static bool HasCurrent();

    // --- objects --------------------------------------------------------------------------
    /// Creates an active object as a root of the current scene or as a child of parent.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Roots of all loaded scenes (and the objects kept across loads), in creation order.
    std::vector<SceneObject*> Roots() const;
    /// First active object with the name, depth first over the roots; a path "A/B" also works.
    SceneObject* Find(const std::string& name) const;
    /// First T in the loaded scenes, depth first (active objects only unless includeInactive).
    template <typename T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& r : m_roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Lists of components kept between frames (cameras, canvases, renderers): reading one walks
    /// the tree only when it changed since the last walk.
    SceneIndex& Index() const { return m_index; }

    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : m_roots) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    /// While a batch is open, new objects and components get no lifecycle calls; closing the
    /// outermost batch runs every creation and activation call of what was built, in tree order.
    void BeginLifecycleBatch();
    void EndLifecycleBatch();
    bool InLifecycleBatch() const { return m_batchDepth > 0; }

    // --- scenes ---------------------------------------------------------------------------
    using SceneFactory = std::function<void(Engine&)>;
    /// Registers the builder of the scene at a build index (0 = the start scene).
    void RegisterScene(int buildIndex, std::string name, SceneFactory factory);
    int SceneCount() const { return int(m_scenes.size()); }
    const std::string& SceneName(int buildIndex) const;
    /// Loads the scene at the end of the frame: every object not kept across loads is destroyed.
    void LoadScene(int buildIndex);
    /// Loads now (between frames only: used at start-up).
    void LoadSceneNow(int buildIndex);
    int ActiveSceneIndex() const { return m_activeScene; }
    /// A new stretch of play starts (a scene loads, or a level within one): it must run the same
    /// whatever was played before it. Physics steps count from this frame (the part of a step the
    /// frames so far left over is dropped, and this frame's own time is not stepped, also when this
    /// comes before its steps), and each system drops what earlier play left (OnPlayRestart).
    /// Scene loads do it once the old scene's objects are gone.
    void RestartPlay();

    // --- loop -----------------------------------------------------------------------------
    /// Runs one frame of realDt real seconds (game time advances by realDt times the scale).
    void Frame(double realDt);
    /// Runs frames of a fixed dt (headless runs).
    void RunFrames(int count, double dt);
    /// Upper bound on physics steps in one frame (the rest of the accumulator is dropped).
    void SetMaxFixedStepsPerFrame(int n) { m_maxFixedSteps = n < 1 ? 1 : n; }
    /// Calls OnQuit on every behaviour, then destroys every object. Idempotent.
    void Quit();
    /// Set by code that wants the application to stop (window close); the app loop reads it.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // --- systems --------------------------------------------------------------------------
    /// Adds a system; the engine owns it and calls it every frame in the order added.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        m_systems.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    RoutineScheduler& Routines() { return m_routines; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Behaviour;

    void RefreshActivation(SceneObject* o);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void QueueStart(Behaviour* b);
    void FlushStarts();
    void QueueDestroy(ObjectId id, double delay);
    void ProcessDestroyQueue();
    void DestroyObjectNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void MarkDestroying(SceneObject* o);
    void CallOnDestroy(SceneObject* o);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void CompactBehaviours();
    void NotifyLayerChanged(SceneObject& o);
    void NotifyParentChanged(SceneObject& o);
    std::unique_ptr<SceneObject> DetachFromParent(SceneObject* o);
    void DoLoadScene(int buildIndex);

    struct SceneEntry {
        std::string name;
        SceneFactory factory;
    };
    struct PendingDestroy {
        ObjectId id;
        double at;
    };

    std::vector<std::unique_ptr<SceneObject>> m_roots;
    mutable SceneIndex m_index;
    std::vector<Behaviour*> m_behaviours;
    bool m_behaviourHoles = false;
    std::vector<Handle<Behaviour>> m_startQueue;
    std::vector<PendingDestroy> m_destroyQueue;
    std::vector<SceneObject*> m_batchObjects;
    std::vector<Handle<Component>> m_batchComponents;
    int m_batchDepth = 0;
    int m_cascadeDepth = 0;
    std::vector<SceneEntry> m_scenes;
    int m_activeScene = -1;
    int m_loadingScene = 0;
    int m_pendingScene = -1;
    double m_fixedAccumulator = 0.0;
    uint64_t m_fixedRestartFrame = 0; ///< the frame of the last RestartPlay (it steps nothing)
    int m_maxFixedSteps = 8;
    bool m_quitDone = false;
    bool m_quitRequested = false;
    RoutineScheduler m_routines;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
};

} // namespace nudge
