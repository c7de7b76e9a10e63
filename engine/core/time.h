#pragma once
// The clock every behaviour reads: frame time, game time (scaled) and real time (unscaled).
// The engine advances it once per frame; in headless runs every frame advances by a fixed dt.

#include <cstdint>

namespace nudge {

class Time {
public:
    /// Game seconds of this frame (real frame time times the time scale).
    static float DeltaTime() { return s.deltaTime; }
    /// Real seconds of this frame.
    static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
    /// Game seconds since start (scaled).
    static double GameTime() { return s.gameTime; }
    /// Real seconds since start (unscaled; advances by the fixed dt in headless runs).
    static double RealTime() { return s.realTime; }
    /// Global time scale: 1 normal, 0.0001 while paused. Negative values are treated as 0.
    static float TimeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0.0f ? 0.0f : scale; }
    /// A developer slow motion on top of the time scale (1 = off): game time runs at TimeScale()
    /// times this, while TimeScale() keeps what the game set (a pause stays a pause).
    static float SlowMotion() { return s.slowMotion; }
    static void SetSlowMotion(float factor) { s.slowMotion = factor > 0.0f ? factor : 1.0f; }
    /// Length of one physics step in game seconds (default 0.02).
    static float FixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s.fixedDeltaTime = dt > 1e-4f ? dt : 1e-4f; }
    /// Frames per second the loop aims for (60 by default; the window loop honours it).
    static int TargetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }
    /// Number of frames run so far.
    static uint64_t FrameCount() { return s.frameCount; }
    /// True while the engine runs fixed physics steps (DeltaTime() then reads the fixed step).
    static bool InFixedStep() { return s.inFixedStep; }

    /// Back to the start values (time 0, scale 1, no slow motion, fixed step 0.02, 60 fps).
    static void Reset();

private:
    friend class Engine;
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double gameTime = 0.0;
        double realTime = 0.0;
        float timeScale = 1.0f;
        float slowMotion = 1.0f;
        float fixedDeltaTime = 0.02f;
        int targetFrameRate = 60;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State s;
};

inline Time::State Time::s{};
inline void Time::Reset() { s = State{}; }

} // namespace nudge
