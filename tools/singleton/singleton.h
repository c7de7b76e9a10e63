#pragma once
// Base for behaviours of which a scene should hold one instance: Ins finds the instance or
// makes one, and any later instance removes its own scene object as it is created.

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "tools/singleton/full_type_name.h"

namespace vandrel::tools {

/// Derive as `class Music : public Singleton<Music>`. A derived class that overrides OnCreate
/// or OnDestroy must call this base's version first; after OnCreate, a duplicate reads
/// IsDuplicate() and the derived class should do nothing more.
template <typename T>
class Singleton : public nudge::Behaviour {
public:
    /// When true, the registered instance's scene object survives scene loads. Set it before
    /// the behaviour's creation call (in content, or inside a lifecycle batch).
    bool isPersistent = false;

    /// The registered instance. With none (or a destroyed one), the first active T in the
    /// loaded scenes is registered; with no T at all, a new root object named after T's full
    /// type name gets a T. Null only when no engine exists.
    static T* Ins() {
        if (T* t = _instance.Get()) return t;
        if (!nudge::Engine::HasCurrent()) {
            nudge::Log::Error("Singleton<" + FullTypeName<T>() + ">::Ins: no engine is running");
            return nullptr;
        }
        nudge::Engine& engine = nudge::Engine::Current();
        for (T* found : engine.FindAll<T>()) {
            if (found->IsDuplicate() || found->GetObject().IsDestroying()) continue;
            _instance = found;
            return found;
        }
        T* made = engine.CreateObject(FullTypeName<T>())->template AddComponent<T>();
        // Outside a lifecycle batch the new T registered itself in its creation call. Inside one
        // that call comes later; it must then keep this instance rather than remove it.
        if (!_instance) {
            _instance = made;
            made->m_registeredByIns = true;
        }
        return made;
    }

    /// True once this behaviour found another instance registered at its creation and queued
    /// its own object for destruction (at the end of the frame).
    bool IsDuplicate() const { return m_duplicate; }

protected:
    /// Registers this instance, or removes this behaviour's whole object when one is registered.
    void OnCreate() override {
        if (_instance && !(m_registeredByIns && _instance.Get() == this)) {
            // Any registered instance wins, even one that Ins found before this call ran.
            m_duplicate = true;
            GetObject().Destroy();
            return;
        }
        _instance = static_cast<T*>(this);
        if (isPersistent) GetObject().DontDestroyOnLoad();
    }

    /// Clears the registration when this is the registered instance.
    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }

private:
    static inline nudge::Handle<T> _instance;
    bool m_registeredByIns = false;
    bool m_duplicate = false;
};

} // namespace vandrel::tools
