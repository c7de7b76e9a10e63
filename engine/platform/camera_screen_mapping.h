#pragma once
// The input's screen/world conversion played by the main camera of an engine.

#include "engine/input/screen_mapping.h"

namespace nudge {

class Engine;

class CameraScreenMapping final : public ScreenMapping {
public:
    explicit CameraScreenMapping(const Engine& engine) : m_engine(engine) {}
    /// False when the engine has no active camera now (conversions then use the default view).
    bool HasCamera() const;
    Vec2 ScreenToWorld(Vec2 screen) const override;
    Vec2 WorldToScreen(Vec2 world) const override;

private:
    const Engine& m_engine;
};

} // namespace nudge
