#pragma once
// A platform module that takes part in the frame loop (physics, tweens, input, rendering, audio).
// Systems are called in the order they were added, at fixed points of each frame.

namespace nudge {

class SceneObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before any behaviour runs (input polling).
    virtual void OnFrameBegin() {}
    /// One physics step of dt game seconds, after the behaviours' fixed updates.
    virtual void OnFixedStep(float /*dt*/) {}
    /// After the behaviours' updates and the routines (tweens).
    virtual void OnUpdate() {}
    /// After the behaviours' late updates (cameras).
    virtual void OnLateUpdate() {}
    /// Draw the frame.
    virtual void OnRender() {}
    /// After destruction and scene loads of the frame.
    virtual void OnFrameEnd() {}
    /// A scene load is about to destroy the current scene's objects.
    virtual void OnSceneUnloading() {}
    /// A new stretch of play starts (Engine::RestartPlay): drop what earlier play left behind that
    /// would make the new one run differently.
    virtual void OnPlayRestart() {}
    /// An object's layer changed (colliders refilter at once).
    virtual void OnObjectLayerChanged(SceneObject& /*object*/) {}
    /// An object moved to another parent (colliders may now belong to another body).
    virtual void OnObjectParentChanged(SceneObject& /*object*/) {}
};

} // namespace nudge
