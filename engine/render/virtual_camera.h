#pragma once
// A virtual camera: a framing (its object's position and an orthographic size) that drives the
// main camera while it is the active virtual camera with the highest priority.

#include "engine/core/component.h"

namespace nudge {

template <typename T>
class TypeBuilder;
class Engine;
class Camera;

class VirtualCamera : public Component {
public:
    const char* TypeName() const override { return "VirtualCamera"; }
    /// Content fields: priority, orthographicSize.
    static void Describe(TypeBuilder<VirtualCamera>& t);

    /// Higher wins among active virtual cameras; ties go to the one activated last.
    int priority = 10;
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;

    /// True while its object is active and the component enabled.
    bool IsLive() const { return IsActiveAndEnabled(); }
    /// Activation sequence number (ties in priority).
    uint64_t ActivationOrder() const { return m_activationOrder; }

    /// The live virtual camera with the highest priority (ties: the one activated last), or nullptr.
    static VirtualCamera* Active(const Engine& engine);
    /// Moves the main camera to the active virtual camera's framing (x, y and orthographic size;
    /// the camera keeps its z). Nothing without a main camera or a live virtual camera.
    static void DriveMainCamera(const Engine& engine);
    /// The same with the main camera already found (nullptr: nothing to drive).
    static void DriveMainCamera(const Engine& engine, Camera* mainCamera);

protected:
    void OnEnable() override;

private:
    uint64_t m_activationOrder = 0;
};

} // namespace nudge
