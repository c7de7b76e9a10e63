#pragma once
// A piece of data or behaviour attached to a scene object. Plain components have no lifecycle
// of their own beyond creation, activation and destruction hooks; Behaviour adds the per-frame calls.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace nudge {

class SceneObject;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// True once the component hangs on an object (always, for components made by the engine).
    bool IsAttached() const { return m_object != nullptr; }
    /// The object this component is attached to; valid as long as the component lives.
    SceneObject& GetObject() const { return *m_object; }
    Handle<SceneObject> ObjectHandle() const;
    const std::string& Name() const override;
    Engine& GetEngine() const;

    /// Switch of the component; a disabled behaviour gets no per-frame calls.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return m_destroying; }
    /// Created (its creation call ran) and not yet destroyed.
    bool IsAwake() const { return m_awake; }

    /// Destroys this component alone at the end of the frame.
    void Destroy();

    /// Keeps undo until this component stops being active and enabled, then runs it (right after
    /// OnDisable, and so also before destruction). Lets OnEnable pair each setup with its removal
    /// in one place; undo actions run newest first.
    void UntilDisabled(std::function<void()> undo);

    /// Name of the component's type as content files spell it ("" when unregistered).
    virtual const char* TypeName() const { return ""; }

protected:
    // Lifecycle hooks, called by the engine in its fixed order.
    /// Once, when the object first becomes active (every creation call of a loaded tree runs
    /// before any OnStart).
    virtual void OnCreate() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Each time it stops being active and enabled (also before destruction).
    virtual void OnDisable() {}
    /// Once, before the component is freed (only for components that were created).
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    void RunUndoActions();
    SceneObject* m_object = nullptr;
    std::vector<std::function<void()>> m_untilDisabled;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_enabledCalled = false;
    bool m_destroying = false;
};

} // namespace nudge
