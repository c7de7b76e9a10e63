#pragma once
// The hair trimmer: a trigger area that cuts every strand it touches (the strand's pin joint is
// destroyed) and counts each strand once toward the level's complete checker.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

class CompleteChecker;
class Hair;

/// On the trimmer, an object with a trigger collider.
class TongDo : public nudge::Behaviour {
public:
    /// The trimmer's buzz, started and stopped by PlaySound / StopSound.
    nudge::Handle<nudge::AudioSource> trimmerSource;
    /// The scene's CompleteChecker, found before the first frame.
    nudge::Handle<CompleteChecker> completeChecker;
    /// Strands already counted.
    std::vector<nudge::Handle<Hair>> trigEnters;
    /// Cut strands that enter the trigger (when false the trimmer only buzzes).
    bool removeOnTrigger = false;

    /// Starts the buzz.
    void PlaySound();
    /// Stops the buzz.
    void StopSound();

    void OnTriggerEnter(nudge::Collider2D& other) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<TongDo>& t);
    const char* TypeName() const override { return "TongDo"; }

protected:
    void OnStart() override;
};

} // namespace game
