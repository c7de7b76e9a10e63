#pragma once
// The engine system that owns and advances every tween and delayed call. Tweens update once per
// frame after the behaviours' updates; behaviours normally reach it through the Tween facade.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_target.h"

namespace nudge {

struct TweenSlot;

class TweenSystem : public EngineSystem {
public:
    /// A system of its own; add it to an engine, or drive it with Update (tests, benchmarks).
    TweenSystem();
    /// Drops every tween without callbacks; handles into it read dead from then on.
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // --- creation -------------------------------------------------------------------------
    /// Animates a value read by get and written by set to end over duration seconds. The start
    /// value is read when the tween starts (after its delay). The callables may run every frame:
    /// capture handles, not raw pointers.
    TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    /// Runs fn once after seconds (game time, or real time with ignoreTimeScale). Killing it
    /// drops the call; Complete() runs it now.
    TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);

    // --- groups ---------------------------------------------------------------------------
    /// Kills every tween with the target; returns how many. complete = true jumps them to the end first.
    int Kill(TweenTarget target, bool complete = false);
    int KillAll(bool complete = false);
    /// Jumps every tween with the target to its end (end callbacks run).
    int Complete(TweenTarget target);
    /// Every tween and delayed call goes back to its start (its delay too when includeDelay) and
    /// waits paused until Play/PlayAll.
    int RewindAll(bool includeDelay = true);
    int PlayAll();
    int PauseAll();
    int Play(TweenTarget target);
    int Pause(TweenTarget target);
    /// Number of live tweens (paused ones and finished ones kept by auto-kill off included).
    int ActiveCount() const;
    /// Live tweens with the target.
    int CountWithTarget(TweenTarget target) const;

    // --- loop -----------------------------------------------------------------------------
    /// Advances every playing tween by dt game seconds (or unscaledDt for real-time tweens).
    void Update(float dt, float unscaledDt);
    /// Engine hook: Update(Time::DeltaTime(), Time::UnscaledDeltaTime()).
    void OnUpdate() override;

    /// The live system with this serial (handles keep the serial), or nullptr.
    static TweenSystem* FromSerial(uint32_t serial);
    uint32_t Serial() const { return m_serial; }

private:
    friend class TweenHandle;

    TweenSlot* Lookup(const TweenHandle& h) const;
    TweenSlot& SlotAt(uint32_t index) const;
    TweenHandle Allocate(int dims);
    TweenHandle MakeValueTween(int dims, std::function<void(float*)> get, std::function<void(const float*)> set,
                               const float* end, float duration);
    TweenHandle HandleOf(uint32_t index) const;

    // Per-tween operations behind TweenHandle and the group calls.
    void CaptureStart(TweenSlot& s);
    void Apply(TweenSlot& s);
    void Advance(uint32_t index, float dt);
    void CompleteSlot(uint32_t index);
    void KillSlot(uint32_t index, bool runOnKill);
    void RewindSlot(uint32_t index, bool includeDelay, bool play);
    void Finish(uint32_t index, uint32_t generation);
    void Compact();
    void ReleasePending();

    uint32_t m_serial;
    std::vector<std::unique_ptr<TweenSlot[]>> m_chunks; // fixed-size chunks: slot addresses never move
    uint32_t m_slotCount = 0;
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_pendingFree; // killed slots, released when no callback can be running
    std::vector<uint32_t> m_releasing;
    std::vector<uint32_t> m_active; // slots in creation order; may hold killed ones until Compact
    bool m_activeDirty = false;
    int m_updateDepth = 0;
    int m_liveCount = 0;
};

} // namespace nudge
