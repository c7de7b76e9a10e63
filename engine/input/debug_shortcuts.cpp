/*
 * Keeps two developer switches, flipped by HandleKey or set directly, and tells a listener only on
 * a real change.
 */
#include "engine/input/debug_shortcuts.h"

#include <algorithm>

namespace nudge {

void DebugShortcuts::SetPhysicsDebugDraw(bool on) {
    if (m_debugDraw == on) return;
    // Stored before the callback runs, so a listener that asks for the flag sees the new value.
    m_debugDraw = on;
    if (onDebugDrawChanged) onDebugDrawChanged(on);
}

void DebugShortcuts::SetSlowMotion(bool on) {
    if (m_slowMotion == on) return;
    m_slowMotion = on;
    if (onSlowMotionChanged) onSlowMotionChanged(on);
}

bool DebugShortcuts::HandleKey(KeyCode key) {
    if (!enabled) return false;
    auto has = [key](const std::vector<KeyCode>& list) {
        return std::find(list.begin(), list.end(), key) != list.end();
    };
    // Checked first: a key in both lists toggles only debug drawing.
    if (has(debugDrawKeys)) {
        SetPhysicsDebugDraw(!m_debugDraw);
        return true;
    }
    if (has(slowMotionKeys)) {
        SetSlowMotion(!m_slowMotion);
        return true;
    }
    return false;
}

} // namespace nudge
