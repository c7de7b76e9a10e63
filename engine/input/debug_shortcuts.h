#pragma once
// Developer keyboard shortcuts: a physics debug-draw switch and a x0.2 slow motion switch. The input
// system toggles the flags when their keys are pressed; the application decides what they do.

#include <cstdint>
#include <functional>
#include <vector>

namespace nudge {

/// Key codes are SDL keycode values (letters are their lower-case ASCII codes).
using KeyCode = int32_t;

namespace keys {
constexpr KeyCode kF1 = 58 | (1 << 30); ///< SDLK_F1
constexpr KeyCode kF2 = 59 | (1 << 30); ///< SDLK_F2
constexpr KeyCode kD = 'd';
constexpr KeyCode kS = 's';
constexpr KeyCode kEscape = 27;
} // namespace keys

class DebugShortcuts {
public:
    /// Time scale the application should use while slow motion is on.
    static constexpr float kSlowMotionScale = 0.2f;

    /// Keys that toggle the physics debug drawing (default F1 and D).
    std::vector<KeyCode> debugDrawKeys{keys::kF1, keys::kD};
    /// Keys that toggle slow motion (default F2 and S).
    std::vector<KeyCode> slowMotionKeys{keys::kF2, keys::kS};
    /// Called with the new value after each toggle (may be empty).
    std::function<void(bool)> onDebugDrawChanged;
    std::function<void(bool)> onSlowMotionChanged;
    /// When false, key presses toggle nothing (release builds can switch them off).
    bool enabled = true;

    bool PhysicsDebugDraw() const { return m_debugDraw; }
    bool SlowMotion() const { return m_slowMotion; }
    void SetPhysicsDebugDraw(bool on);
    void SetSlowMotion(bool on);

    /// Toggles whatever the key is bound to; true when the key was a shortcut.
    bool HandleKey(KeyCode key);

private:
    bool m_debugDraw = false;
    bool m_slowMotion = false;
};

} // namespace nudge
